/*
 * Reads a skin package into a panel. The fixed-name digit, battery, tilt and direction pictures
 * load first. Then skin.json, cut at its first zero byte, supplies the update address, the named
 * pictures and the battery colours. Only when it names a caption icon does it also supply the
 * colour styles listed in kStyles. Every number passes through ReadJsonHex, which gives 0 for a
 * missing member, so a caller that must keep a default checks for the member first. The status
 * style is derived last, from panel_style as dialog_style may have set it.
 */
#include "ui/panel/skin.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "catalog/common/json_values.h"
#include "catalog/common/utf.h"
#include "vxlib.h"

namespace tessaro {
namespace {

// A function-local static made on first use; each applied document overwrites it with whatever
// ReadJsonText gives for "update_url", present or not.
std::u16string& UpdateUrlValue() {
  static std::u16string url;
  return url;
}

// Truncates toward zero through int64_t, then keeps the low 32 bits: -1.7 gives -1, and
// 4294967297.9 gives 1. The 9.2e18 bound lies below 2^63, so the int64_t conversion is always
// defined.
std::optional<int32_t> FromDouble(double value) {
  // Beyond 64 bits the low 32 bits mean nothing; treat it as unreadable.
  if (!std::isfinite(value) || std::fabs(value) >= 9.2e18) return std::nullopt;
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(value)));
}

// Drops every '0' that is followed by 'x' or 'X', together with that letter, wherever it stands: "
// 0xFF8000 " becomes "FF8000", and "10x5" becomes "15". The rest goes to VX_MISC_Hex2Dec
// unchecked.
std::optional<int32_t> FromHexText(const std::string& utf8) {
  std::u16string text = Utf8ToUtf16(utf8);
  const auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
  while (!text.empty() && blank(text.back())) text.pop_back();
  size_t start = 0;
  while (start < text.size() && blank(text[start])) ++start;
  std::u16string digits;
  for (size_t i = start; i < text.size(); ++i) {
    if (text[i] == u'0' && i + 1 < text.size() && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
      ++i;
      continue;
    }
    digits.push_back(text[i]);
  }
  return VX_MISC_Hex2Dec(digits.c_str());
}

std::u16string PictureName(const char* pattern, int d) {
  char name[32];
  std::snprintf(name, sizeof name, pattern, d);
  return Utf8ToUtf16(name);
}

// Pictures 1 to count of a fixed-name row, the normal and the highlight
// variant of one d loaded together.
void LoadPicturePairs(SkinSource& source, const char* normal, const char* highlight, int count,
                      std::array<PanelImagePtr, 10>& normals, std::array<PanelImagePtr, 10>& highlights) {
  // d runs from 1 and lands at index d - 1, so count must not exceed 10, the arrays' size.
  for (int d = 1; d <= count; ++d) {
    normals[d - 1] = source.LoadPicture(PictureName(normal, d));
    highlights[d - 1] = source.LoadPicture(PictureName(highlight, d));
  }
}

void LoadFixedPictures(SkinSource& source, SkinPictures& pictures) {
  LoadPicturePairs(source, "image/num%d.png", "image/num%dr.png", 10, pictures.num, pictures.num_highlight);
  for (int d = 1; d <= 2; ++d) pictures.battery[d - 1] = source.LoadPicture(PictureName("image/battery%d.png", d));
  LoadPicturePairs(source, "image/tiltl%d.png", "image/tiltl%dr.png", 5, pictures.tilt_left,
                   pictures.tilt_left_highlight);
  LoadPicturePairs(source, "image/tiltr%d.png", "image/tiltr%dr.png", 5, pictures.tilt_right,
                   pictures.tilt_right_highlight);
  LoadPicturePairs(source, "image/dir%d.png", "image/dirR%d.png", 10, pictures.dir, pictures.dir_highlight);
}

// A picture named by a text member; another type keeps the default.
void ReadPicture(SkinSource& source, const nlohmann::json& doc, const char* key, PanelImagePtr& slot) {
  const auto it = doc.find(key);
  if (it != doc.end() && it->is_string()) slot = source.LoadPicture(ReadJsonText(doc, key));
}

// A missing or null member writes 0, because ReadJsonHex gives 0 for it; only an unreadable type
// leaves the field alone.
void ReadHexInto(const nlohmann::json& object, const char* key, int32_t& field) {
  if (const auto value = ReadJsonHex(object, key)) field = *value;
}

void ReadColorInto(const nlohmann::json& object, const char* key, uint32_t& field) {
  if (const auto value = ReadJsonHex(object, key)) field = static_cast<uint32_t>(*value);
}

// Colour members a style reads.
enum StyleMember : unsigned {
  kText = 1,
  kTextBg = 2,
  kForeground = 4,
  kBorder = 8,
  kBackground = 16,  // both background colours
};

struct StyleEntry {
  const char* key;
  WidgetStyle SkinPanel::*style;
  unsigned members;
};

// Each entry ties a document key to one SkinPanel style and the colour keys it reads. For example,
// only the dialog, menu and two button styles read border_color, and only the dialog, caption and
// status styles read text_bg_color.
constexpr StyleEntry kStyles[] = {
    {"dialog_style", &SkinPanel::panel_style, kText | kTextBg | kForeground | kBorder | kBackground},
    {"caption_style", &SkinPanel::caption_style, kText | kTextBg | kForeground | kBackground},
    {"status_style", &SkinPanel::status_style, kText | kTextBg | kForeground | kBackground},
    {"menu_style", &SkinPanel::menu_style, kText | kForeground | kBorder | kBackground},
    {"button_style", &SkinPanel::button_style, kText | kForeground | kBorder | kBackground},
    {"button_hover_style", &SkinPanel::button_hover_style, kText | kForeground | kBorder | kBackground},
    {"text_style", &SkinPanel::text_style, kText | kForeground | kBackground},
};

// A present style object sets every colour it reads; a colour it lacks
// becomes 0. A style that is not an object is ignored.
bool ReadStyle(const nlohmann::json& doc, const StyleEntry& entry, SkinPanel& panel) {
  const auto it = doc.find(entry.key);
  if (it == doc.end() || !it->is_object()) return false;
  const nlohmann::json& object = *it;
  WidgetStyle& style = panel.*entry.style;
  if (entry.members & kText) ReadColorInto(object, "text_color", style.text);
  if (entry.members & kTextBg) ReadColorInto(object, "text_bg_color", style.text_bg);
  if (entry.members & kForeground) ReadColorInto(object, "foreground_color", style.glyph);
  if (entry.members & kBorder) ReadColorInto(object, "border_color", style.outline);
  if (entry.members & kBackground) {
    ReadColorInto(object, "background_color1", style.fill);
    ReadColorInto(object, "background_color2", style.fill2);
  }
  return true;
}

// Without a status style the bottom bar is a dark, half-transparent shade
// of the body colour.
void DeriveStatusStyle(SkinPanel& panel) {
  const uint32_t fill = panel.panel_style.fill;
  // Each RGB channel of the body fill is divided by 4 and the alpha is replaced by 0x80: fill
  // 0xFF8040C0 gives 0x80201030.
  const uint32_t shade =
      0x80000000u | (((fill >> 16) & 0xFF) / 4) << 16 | (((fill >> 8) & 0xFF) / 4) << 8 | (fill & 0xFF) / 4;
  panel.status_style.text = panel.panel_style.text;
  panel.status_style.glyph = shade;
  panel.status_style.fill = shade;
  panel.status_style.fill2 = shade;
}

void ApplySkinDocument(SkinSource& source, const nlohmann::json& doc, SkinPanel& panel) {
  UpdateUrlValue() = ReadJsonText(doc, "update_url");

  const auto logo = doc.find("logo_image");
  if (logo != doc.end() && logo->is_string()) {
    panel.logo = source.LoadPicture(ReadJsonText(doc, "logo_image"));
    // Without the contains checks, a logo with no position would move to 0,0, since ReadJsonHex
    // gives 0 for a missing member. A position is read only together with a logo.
    if (doc.contains("logo_x")) ReadHexInto(doc, "logo_x", panel.logo_x);
    if (doc.contains("logo_y")) ReadHexInto(doc, "logo_y", panel.logo_y);
  }
  ReadPicture(source, doc, "blank_image", panel.pictures.blank);
  ReadPicture(source, doc, "uncheck_image", panel.check_unchecked);
  ReadPicture(source, doc, "checked_image", panel.check_checked);
  ReadPicture(source, doc, "patten_image", panel.texture);

  // Battery colours are taken from texts only.
  for (const auto& [key, field] : {std::pair{"battery_color", &panel.pictures.battery_color},
                                   std::pair{"battery_empty_color", &panel.pictures.battery_empty_color}}) {
    // The is_string test also keeps the default when the member is missing, where ReadColorInto
    // alone would write 0.
    const auto it = doc.find(key);
    if (it != doc.end() && it->is_string()) ReadColorInto(doc, key, *field);
  }

  // The styles belong to skins that name a caption icon. "skin_name" names
  // the skin for people only and is not read.
  const auto icon = doc.find("caption_icon");
  if (icon != doc.end() && icon->is_string()) {
    panel.caption_icon = source.LoadPicture(ReadJsonText(doc, "caption_icon"));
    // The result is ignored; a style key that is not an object leaves that style as it was.
    for (const StyleEntry& entry : kStyles) ReadStyle(doc, entry, panel);
  }

  const auto status = doc.find("status_style");
  // Runs whether or not a caption icon was named. So a status_style object without a caption icon
  // is neither read nor replaced by a derived style.
  if (status == doc.end() || !status->is_object()) DeriveStatusStyle(panel);
}

}  // namespace

std::optional<int32_t> ReadJsonHex(const nlohmann::json& object, std::string_view key) {
  const auto it = object.find(key);
  // Missing and null count as 0, not as absent.
  if (it == object.end() || it->is_null()) return 0;
  // Unsigned is tested first because an unsigned number also passes is_number_integer. Taking it
  // as uint64_t keeps large values whole until the cut to 32 bits: 4294967295 gives -1, as the
  // signed -1 does.
  if (it->is_number_unsigned()) return static_cast<int32_t>(static_cast<uint32_t>(it->get<uint64_t>()));
  if (it->is_number_integer()) return static_cast<int32_t>(static_cast<uint32_t>(it->get<int64_t>()));
  if (it->is_number_float()) return FromDouble(it->get<double>());
  if (it->is_string()) return FromHexText(it->get<std::string>());
  return std::nullopt;
}

void ApplySkin(SkinSource& source, SkinPanel& panel) {
  LoadFixedPictures(source, panel.pictures);
  std::vector<uint8_t> bytes = source.ReadMember(u"skin.json");
  // A missing or empty skin.json stops here: only the fixed pictures apply, no status style is
  // derived and the update address is untouched.
  if (bytes.empty()) return;
  // The document ends at its first zero byte.
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  text = text.substr(0, text.find('\0'));
  nlohmann::json doc;
  // A document that does not parse, or is not an object, is still applied as an empty object, so
  // the update address is reset and the status style is derived.
  if (!ParseJsonDocument(text, doc) || !doc.is_object()) doc = nlohmann::json::object();
  ApplySkinDocument(source, doc, panel);
}

const std::u16string& UpdateUrl() { return UpdateUrlValue(); }

}  // namespace tessaro
