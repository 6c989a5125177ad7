/*
 * Reads vendor and product ids out of device interface names, turns each mouse into an item record
 * and finds the model a record matches in the program's filters. Names are scanned
 * case-insensitively for a key, then for hex digits after it. DeviceList keeps the served devices
 * in arrival order and counts what an enumeration added or dropped.
 */
#include "vxlib/real_pc/device_items.h"

#include <algorithm>

namespace vxlib {

namespace {

// ASCII letters only; other characters pass through unchanged.
char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// Position just after the first case-insensitive occurrence of key.
std::optional<size_t> After(std::u16string_view text, std::u16string_view key) {
  // Only text is upper-cased, so key must be given in upper case.
  for (size_t i = 0; i + key.size() <= text.size(); ++i) {
    bool same = true;
    for (size_t j = 0; j < key.size() && same; ++j) same = Upper(text[i + j]) == key[j];
    if (same) return i + key.size();
  }
  return std::nullopt;
}

// 4 to 8 hexadecimal digits at text[at], up to the first other
// character; the value's low 16 bits.
std::optional<uint16_t> Hex(std::u16string_view text, size_t at) {
  uint32_t value = 0;
  size_t digits = 0;
  // Example: "046D&..." gives 0x046D and stops at '&'; "0002046d" reads eight digits, 0x0002046D,
  // whose low 16 bits are 0x046D.
  for (; at + digits < text.size() && digits < 8; ++digits) {
    const char16_t c = Upper(text[at + digits]);
    const int d = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'A' && c <= u'F' ? c - u'A' + 10 : -1;
    if (d < 0) break;
    value = value << 4 | static_cast<uint32_t>(d);
  }
  if (digits < 4) return std::nullopt;
  return static_cast<uint16_t>(value);
}

std::optional<UsbIds> Read(std::u16string_view name, std::u16string_view vid_key, std::u16string_view pid_key) {
  const auto v = After(name, vid_key);
  if (!v) return std::nullopt;
  const auto vid = Hex(name, *v);
  // The product key is looked for only after the vendor key; p is relative to that tail, hence the
  // offset *v + *p.
  const auto p = After(name.substr(*v), pid_key);
  if (!vid || !p) return std::nullopt;
  const auto pid = Hex(name, *v + *p);
  if (!pid) return std::nullopt;
  return UsbIds{*vid, *pid};
}

bool Matches(const VX_ITEM_DEF& d, const VX_FILTER_DEF& f) {
  return d.type() == f.type && d.usb_vid() == f.usb_vid && d.usb_pid() == f.usb_pid && d.sub_id() == f.model_id &&
         d.vendor_code() == f.vid;
}

bool Listed(const std::vector<VX_ITEM_DEF>& items, uint32_t handle) {
  return std::any_of(items.begin(), items.end(), [&](const VX_ITEM_DEF& d) { return d.handle() == handle; });
}

}  // namespace

std::optional<UsbIds> UsbIdsFromDeviceName(std::u16string_view name) {
  // USB form first, then the Bluetooth form.
  if (auto usb = Read(name, u"VID_", u"PID_")) return usb;
  return Read(name, u"VID&", u"PID&");
}

VX_ITEM_DEF DeviceItem(uint32_t handle, std::optional<UsbIds> ids, std::span<const VX_FILTER_DEF> filters) {
  VX_ITEM_DEF item{};
  item.set_handle(handle);
  const auto model = std::find_if(filters.begin(), filters.end(), [&](const VX_FILTER_DEF& f) {
    // No ids or a vendor id of 0 never matches, nor does a filter of type 0; the first matching
    // filter wins.
    return ids && ids->vid != 0 && f.type != 0 && f.usb_vid == ids->vid && f.usb_pid == ids->pid;
  });
  // The generic record keeps USB ids of zero from the value-initialised item.
  if (model == filters.end()) {
    item.set_type(kGenericModelType);
    item.set_sub_id(static_cast<uint8_t>(kGenericModelId));
    item.set_vendor_code(static_cast<uint8_t>(kGenericModelVid));
    return item;
  }
  item.set_type(model->type);
  item.set_sub_id(static_cast<uint8_t>(model->model_id));
  item.set_vendor_code(static_cast<uint8_t>(model->vid));
  item.set_usb_vid(ids->vid);
  item.set_usb_pid(ids->pid);
  return item;
}

std::optional<size_t> ModelOf(std::span<const VX_FILTER_DEF> filters, const VX_ITEM_DEF& device) {
  for (size_t i = 0; i < filters.size(); ++i) {
    // Every field is compared, so a generic record matches only a filter that carries the generic
    // values.
    if (filters[i].type != 0 && Matches(device, filters[i])) return i;
  }
  return std::nullopt;
}

std::optional<size_t> FirstConnectedModel(std::span<const VX_FILTER_DEF> filters,
                                          std::span<const VX_ITEM_DEF> devices) {
  for (size_t i = 0; i < filters.size(); ++i) {
    if (filters[i].type == 0) continue;
    if (std::any_of(devices.begin(), devices.end(), [&](const VX_ITEM_DEF& d) { return Matches(d, filters[i]); })) {
      return i;
    }
  }
  return std::nullopt;
}

DeviceList::Change DeviceList::Update(const std::vector<VX_ITEM_DEF>& present) {
  Change change;
  std::vector<VX_ITEM_DEF> kept;
  for (const auto& d : items_) {
    const auto now =
        std::find_if(present.begin(), present.end(), [&](const VX_ITEM_DEF& p) { return p.handle() == d.handle(); });
    if (now != present.end()) {
      // The fresh record replaces the old one at the old position.
      kept.push_back(*now);
    } else {
      ++change.removed;
    }
  }
  for (const auto& d : present) {
    // Example: items A, B and present B, C give B, C with one removed and one arrived; a handle
    // repeated in present is added once.
    if (!Listed(kept, d.handle())) {
      kept.push_back(d);
      ++change.arrived;
    }
  }
  items_ = std::move(kept);
  return change;
}

bool DeviceList::Remove(uint32_t handle) {
  const auto it =
      std::find_if(items_.begin(), items_.end(), [&](const VX_ITEM_DEF& d) { return d.handle() == handle; });
  if (it == items_.end()) return false;
  items_.erase(it);
  return true;
}

}  // namespace vxlib
