/*
 * Draws the bottom bar with GDI+. It builds the two fonts from the caption style's font name and
 * the bar layout, measures each text, lets the pure functions of bottom_bar.h choose the boxes,
 * and draws each text twice for a shadow. The version and device texts go first. The profile text
 * comes last, because its room depends on where the device text and the update link ended up. The
 * update link widget is positioned here only while it is not yet visible, which is when
 * DrawBottomBar asks for another paint.
 */
#include "ui/main_window/bottom_bar_win.h"

#include <string>

#include "catalog/catalogues/language_table.h"
#include "catalog/common/utf.h"
#include "ui/main_window/bottom_bar.h"
#include "ui/panel/layout.h"
#include "ui/panel/render_win.h"

namespace tessaro {
namespace {

constexpr uint32_t kTextShadow = 0x280C0C0C;
// Wide enough that a measured bar text never wraps.
const Gdiplus::SizeF kMeasureLayout{2024.0f, 400.0f};

// One line, never wrapped, centred vertically.
class LineFormat {
 public:
  // GenericTypographic leaves out the default padding, so measured widths follow the glyphs.
  // TextAlign is cast straight to StringAlignment, so the two enums must keep matching values.
  LineFormat(TextAlign align, bool measure_trailing_spaces) : format_(Gdiplus::StringFormat::GenericTypographic()) {
    format_.SetAlignment(static_cast<Gdiplus::StringAlignment>(align));
    format_.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    INT flags = format_.GetFormatFlags() | Gdiplus::StringFormatFlagsNoWrap;
    // Trailing spaces count only when asked. The version format asks, so a version ending in
    // spaces measures with them.
    if (measure_trailing_spaces) flags |= Gdiplus::StringFormatFlagsMeasureTrailingSpaces;
    format_.SetFormatFlags(flags);
  }
  const Gdiplus::StringFormat& get() const { return format_; }

 private:
  Gdiplus::StringFormat format_;
};

float Width(Gdiplus::Graphics& g, std::u16string_view text, const Gdiplus::Font* font, const LineFormat& format) {
  // A missing font or an empty text measures 0 without calling GDI+.
  if (!font || text.empty()) return 0.0f;
  return MeasureText(g, text, *font, kMeasureLayout, format.get()).Width;
}

// The text one pixel right and down in the shadow colour, then in place.
void DrawShadowed(Gdiplus::Graphics& g, std::u16string_view text, const Gdiplus::Font* font, const RectF& box,
                  uint32_t color, const LineFormat& format) {
  if (!font || text.empty()) return;
  // The char16_t units are passed as WCHAR, both 16-bit on Windows, with an explicit length, so no
  // terminator is needed.
  const auto* chars = reinterpret_cast<const WCHAR*>(text.data());
  const auto length = static_cast<INT>(text.size());
  const Gdiplus::SolidBrush shadow{Gdiplus::Color(kTextShadow)};
  // The shadow is drawn first, so the coloured text lands on top of it.
  g.DrawString(chars, length, font, Gdiplus::RectF(box.x + 1, box.y + 1, box.width, box.height), &format.get(),
               &shadow);
  const Gdiplus::SolidBrush brush{Gdiplus::Color(color)};
  g.DrawString(chars, length, font, Gdiplus::RectF(box.x, box.y, box.width, box.height), &format.get(), &brush);
}

bool PlaceUpdateLinkWidget(Gdiplus::Graphics& g, PanelWidget& link, const RectF& version_box, float version_width,
                           const Gdiplus::Font* small, const LineFormat& format) {
  // A visible link is left where it is and asks for no repaint, so placement happens only once.
  if (link.visible) return false;
  const float text_width = Width(g, FieldText(link.text), small, format);
  // Only the width comes from the measured text; the widget keeps its existing height.
  link.rect = PlaceUpdateLink(version_box, version_width, text_width, link.rect.height);
  link.visible = true;
  return true;
}

}  // namespace

// Every text uses the status style's colour. The caption style only supplies the font name, mapped
// to a family for the current language.
bool DrawBottomBar(Gdiplus::Graphics& g, const MainWindowView& view) {
  const SkinPanel& panel = *view.panel;
  const BottomBarLayout bar = LayoutBottomBar(panel.bottom_bar, panel.scale);
  const std::u16string_view family = FamilyFor(FieldText(panel.caption_style.font_name), LanguageId, FontUse::kWidget);
  const auto font = MakeFont(family, bar.font_size, Gdiplus::FontStyleRegular);
  const auto small = MakeFont(family, bar.small_font_size, Gdiplus::FontStyleRegular);
  const uint32_t color = panel.status_style.text;

  const std::u16string version = VersionText(LanguageText(u"software version"), view.catalogue_version);
  const LineFormat version_format(TextAlign::kFar, true);
  DrawShadowed(g, version, small.get(), bar.version_box, color, version_format);

  // Without a model the bar shows the translated "device not found" text instead of a connection
  // kind.
  const std::u16string device =
      view.model ? std::u16string(ConnectionKind(view.model->model_name)) : LanguageText(u"device not found");
  const LineFormat measure(TextAlign::kNear, false);
  // The model list button pushes the device text aside only when several devices are present and
  // the button exists.
  const RectF* model_list = view.multiple_devices && view.model_list ? &view.model_list->rect : nullptr;
  // The text is measured near-aligned without trailing spaces, and that width also feeds
  // ProfileTextRoom.
  const float device_width = Width(g, device, font.get(), measure);
  const PlacedText placed = PlaceDeviceText(bar, device_width, model_list);
  DrawShadowed(g, device, font.get(), placed.box, color, LineFormat(placed.align, false));

  // The version is measured with the same format it was drawn with, so the link and the profile
  // line up with the drawn text.
  const float version_width = Width(g, version, small.get(), version_format);
  bool again = false;
  if (view.check_for_updates) {
    again =
        PlaceUpdateLinkWidget(g, *view.check_for_updates, bar.version_box, version_width, small.get(), version_format);
  }
  if (!view.profile.empty()) {
    std::u16string profile = LanguageText(u"profile shown");
    profile.append(u" ").append(view.profile);
    float right = bar.version_box.x + bar.version_box.width - version_width;
    // The link was placed just above, so even the first draw uses its new rectangle when it
    // becomes visible.
    if (view.check_for_updates && view.check_for_updates->visible) right = view.check_for_updates->rect.x;
    right -= bar.font_size;
    // A long program name ends with "…" before the device text.
    profile = FitWithEllipsis(profile, ProfileTextRoom(bar, placed, device_width, right),
                              [&](std::u16string_view text) { return Width(g, text, small.get(), measure); });
    // The width is measured again after fitting, because the ellipsis may have shortened the text.
    const PlacedText profile_placed = PlaceProfileText(bar, Width(g, profile, small.get(), measure), right);
    DrawShadowed(g, profile, small.get(), profile_placed.box, color, LineFormat(profile_placed.align, false));
  }
  return again;
}

}  // namespace tessaro
