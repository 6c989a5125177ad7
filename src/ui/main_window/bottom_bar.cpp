/*
 * Works out the bottom bar's texts and boxes without drawing anything: the version line, the
 * connection kind read from the model name, and the rectangles for the version, device and profile
 * texts and the update link. LayoutBottomBar runs first, and its BottomBarLayout feeds every
 * placement function. The result of PlaceDeviceText then feeds ProfileTextRoom, so the profile
 * text can only be fitted after the device text is placed. Boxes scale with the window scale, but
 * the 10-pixel gaps in PlaceDeviceText and PlaceUpdateLink do not.
 */
#include "ui/main_window/bottom_bar.h"

#include <algorithm>

namespace tessaro {
namespace {

// Design pixels at scale 1.
constexpr float kMargin = 10.0f;
constexpr float kDeviceBoxLeft = 20.0f;
constexpr float kDeviceBoxWidth = 1000.0f;

// The first occurrence of tag, when it follows a name of three characters
// or more.
bool TaggedAfterName(std::u16string_view name, std::u16string_view tag) {
  const size_t at = name.find(tag);
  // The check at >= 3 rejects a tag at the very start or after only one or two characters. For
  // example, "(BT)" alone is found at 0 and gives false, while "M1 (BT)" is found at 3 and gives
  // true.
  return at != std::u16string_view::npos && at >= 3;
}

}  // namespace

std::u16string VersionText(std::u16string_view label, std::u16string_view catalogue_version) {
  std::u16string text;
  // Reserving room for the label, both versions and the two one-character separators lets the
  // appends below run without reallocating.
  text.reserve(label.size() + kProgramVersion.size() + catalogue_version.size() + 2);
  text.append(label).append(u" ").append(kProgramVersion).append(u".").append(catalogue_version);
  return text;
}

std::u16string_view ConnectionKind(std::u16string_view model_name) {
  // BT is checked first, so a name tagged both ways counts as BT.
  if (TaggedAfterName(model_name, u"(BT)")) return u"BT";
  if (TaggedAfterName(model_name, u"(RF)")) return u"2.4G";
  return u"Wired";
}

BottomBarLayout LayoutBottomBar(const PanelRect& bar, float scale) {
  const auto top = static_cast<float>(bar.top);
  const auto height = static_cast<float>(bar.bottom - bar.top);
  BottomBarLayout out;
  // Font sizes follow the bar's height, not the scale. A 40-pixel bar gives 20 and 16.
  out.font_size = height * 0.5f;
  out.small_font_size = out.font_size * 0.8f;
  // The version box starts one scaled margin in from the bar's left and stops three margins short
  // of its right. At scale 1, a bar from 0 to 800 gives x 10 to 780.
  out.version_box = {bar.left + kMargin * scale, top, static_cast<float>(bar.right - bar.left) - 3 * kMargin * scale,
                     height};
  // The device box ignores bar.left and is placed from the origin by the scale alone. At scale 1.5
  // it spans x 30 to 1530.
  out.device_box = {kDeviceBoxLeft * scale, top, kDeviceBoxWidth * scale, height};
  return out;
}

PlacedText PlaceDeviceText(const BottomBarLayout& bar, float text_width, const RectF* model_list) {
  const RectF& box = bar.device_box;
  // Without a model list button the text stays centred in the full box.
  if (!model_list) return {box, TextAlign::kCenter};
  const float button_right = model_list->x + model_list->width;
  const float centred_left = (box.width - text_width) * 0.5f + box.x;
  // Example: a box at x 20, 1000 wide, and a text 200 wide centres the text at 420. A button
  // ending at 400 leaves the text centred; one ending at 415 moves it.
  if (button_right + 10.0f <= centred_left) return {box, TextAlign::kCenter};
  // Once near-aligned, the text starts one font size past the button's right edge.
  const float left = button_right + bar.font_size;
  // The text keeps its whole width even where the box would end first.
  const float width = std::max(box.x + box.width - left, text_width);
  return {{left, box.y, width, box.height}, TextAlign::kNear};
}

PlacedText PlaceProfileText(const BottomBarLayout& bar, float text_width, float right) {
  const RectF& device = bar.device_box;
  const float left = device.x + device.width;
  // The room is negative when right lies inside the device box. Then any text width takes the
  // first branch.
  const float room = right - left;
  // Too wide: it ends where the room does and reaches into the device
  // text's box, whose text is short and centred, never into the link.
  if (text_width > room) return {{right - text_width, device.y, text_width, device.height}, TextAlign::kNear};
  return {{left, device.y, room, device.height}, TextAlign::kCenter};
}

float ProfileTextRoom(const BottomBarLayout& bar, const PlacedText& device, float device_text_width, float right) {
  // A centred text ends half the leftover width past the box's start. A box at 20, 1000 wide, with
  // a 200 text ends at 20 + 600 = 620. A near-aligned text ends at its start plus its width.
  const float device_end = device.align == TextAlign::kCenter
                               ? device.box.x + (device.box.width + device_text_width) * 0.5f
                               : device.box.x + device_text_width;
  // One font size of gap is kept after the device text. A right edge nearer than that gives 0.
  return std::max(0.0f, right - device_end - bar.font_size);
}

RectF PlaceUpdateLink(const RectF& version_box, float version_width, float link_text_width, float link_height) {
  // The link starts its text width plus 10 left of the version text. It is 5 wider than its text,
  // so it ends 5 pixels before the version text. Its top centres link_height within the version
  // box.
  const float right = version_box.x + version_box.width;
  return {right - version_width - link_text_width - 10.0f, version_box.y + (version_box.height - link_height) / 2,
          link_text_width + 5.0f, link_height};
}

}  // namespace tessaro
