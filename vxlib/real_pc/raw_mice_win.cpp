/*
 * Lists the mice Raw Input knows, each with the USB ids parsed from its device interface name when
 * that name can be read.
 */
#include "vxlib/real_pc/raw_mice_win.h"

#include <string>

namespace vxlib {

namespace {

std::optional<UsbIds> IdsOf(HANDLE device) {
  UINT chars = 0;
  // The first call only asks for the length, in characters; it returns 0 on success, and an empty
  // name counts as no ids.
  if (GetRawInputDeviceInfoW(device, RIDI_DEVICENAME, nullptr, &chars) != 0 || chars == 0) return std::nullopt;
  std::wstring name(chars, L'\0');
  if (GetRawInputDeviceInfoW(device, RIDI_DEVICENAME, name.data(), &chars) == static_cast<UINT>(-1)) {
    return std::nullopt;
  }
  return UsbIdsFromDeviceName(std::u16string_view(reinterpret_cast<const char16_t*>(name.c_str())));
}

}  // namespace

std::vector<RawMouse> EnumerateMice() {
  std::vector<RAWINPUTDEVICELIST> list;
  for (;;) {
    UINT count = 0;
    // If the count itself cannot be read, the whole list is given up as empty.
    if (GetRawInputDeviceList(nullptr, &count, sizeof(RAWINPUTDEVICELIST)) != 0) return {};
    list.resize(count);
    if (count == 0) break;
    const UINT got = GetRawInputDeviceList(list.data(), &count, sizeof(RAWINPUTDEVICELIST));
    if (got != static_cast<UINT>(-1)) {
      list.resize(got);
      break;
    }
    // A device arrived between the two calls: ask again.
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return {};
  }
  std::vector<RawMouse> mice;
  for (const auto& d : list) {
    // Keyboards and other HID devices are skipped; a mouse whose name yields no ids is still
    // listed, with empty ids.
    if (d.dwType == RIM_TYPEMOUSE) mice.push_back({d.hDevice, IdsOf(d.hDevice)});
  }
  return mice;
}

}  // namespace vxlib
