// Which mouse a Raw Input report puts in hand, for the hook's next button
// event. Precision touchpads, pens and touch screens report mouse input
// without a device: they act as a mouse outside the catalogue.
#pragma once

#include <cstdint>
#include <optional>

#include "vxlib/actions/input.h"

namespace vxlib {

// The device word of a report that named no device: the low word of
// INVALID_HANDLE_VALUE, which is no device's handle.
inline constexpr uint32_t kDevicelessReport = 0xFFFFFFFF;

// device: the report's device handle as DeviceHandle gives it, 0 for none;
// extra_info: the report's extra information. nullopt for the library's
// own input, which names no device and leaves the mouse in hand as it was.
inline std::optional<uint32_t> ReportingDevice(uint32_t device, uint64_t extra_info) {
  if (device != 0) return device;
  if (extra_info == kOwnInputTag) return std::nullopt;
  return kDevicelessReport;
}

}  // namespace vxlib
