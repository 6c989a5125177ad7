/*
 * Swaps a panel's skin colours for the system's high-contrast colours and back. ColorsOf saves the
 * eight style blocks. ApplyHighContrast paints blocks, widgets and labels with a few looks and
 * records the system colours in panel.high_contrast. RestoreColors copies the saved colours back
 * and clears that record, which InheritedTextColor and MenuColorsOf test to choose their colours.
 */
#include "ui/panel/high_contrast.h"

namespace tessaro {
namespace {

// The blocks, in the order of PanelColors' members.
constexpr WidgetStyle SkinPanel::*kBlocks[] = {
    &SkinPanel::status_style,       &SkinPanel::caption_style, &SkinPanel::panel_style, &SkinPanel::button_style,
    &SkinPanel::button_hover_style, &SkinPanel::button3_style, &SkinPanel::text_style,  &SkinPanel::menu_style};
// Pairs with kBlocks by position, so the two lists must keep the same order, not just the same
// length that the assertion checks.
constexpr WidgetStyle PanelColors::*kColorBlocks[] = {
    &PanelColors::status,       &PanelColors::caption, &PanelColors::panel, &PanelColors::button,
    &PanelColors::button_hover, &PanelColors::button3, &PanelColors::text,  &PanelColors::menu};
static_assert(std::size(kBlocks) == std::size(kColorBlocks));

// One look: a plain fill with its text (also the glyph) and its border.
struct ContrastLook {
  uint32_t fill;
  uint32_t text;
  uint32_t outline;
};

void PaintLook(WidgetStyle& style, const ContrastLook& look) {
  // Both gradient ends get the fill, so gradients draw flat; the text background matches the fill
  // as well.
  style.fill = style.fill2 = look.fill;
  style.text = style.glyph = look.text;
  style.outline = look.outline;
  style.text_bg = look.fill;
}

void CopyColors(WidgetStyle& to, const WidgetStyle& from) {
  to.outline = from.outline;
  to.glyph = from.glyph;
  to.fill = from.fill;
  to.fill2 = from.fill2;
  to.text = from.text;
  to.text_bg = from.text_bg;
}

struct ContrastLooks {
  explicit ContrastLooks(const SystemColors& c)
      : window{c.window, c.window_text, c.window_text},
        button{c.button_face, c.button_text, c.button_text},
        // The hover outline is also the focus ring, which lies on the
        // window's background.
        hot{c.highlight, c.highlight_text, c.highlight},
        pressed{c.highlight, c.highlight_text, c.window_text},
        unavailable{c.button_face, c.gray_text, c.gray_text} {}
  ContrastLook window;
  ContrastLook button;
  ContrastLook hot;
  ContrastLook pressed;
  ContrastLook unavailable;
};

}  // namespace

uint32_t ArgbOfColorref(uint32_t colorref) {
  // Swaps the red and blue bytes and sets full alpha: 0x00332211 gives 0xFF112233.
  return 0xFF000000u | (colorref & 0xFFu) << 16 | (colorref & 0xFF00u) | (colorref >> 16 & 0xFFu);
}

PanelColors ColorsOf(const SkinPanel& panel) {
  PanelColors colors;
  // Copies whole styles, fonts included; RestoreColors puts back only their colour fields.
  for (size_t i = 0; i < std::size(kBlocks); ++i) colors.*kColorBlocks[i] = panel.*kBlocks[i];
  return colors;
}

void RestoreColors(SkinPanel& panel, const PanelColors& colors) {
  // Only colour fields are copied back, so font sizes and names set in the meantime, such as by
  // RescalePanel, stay.
  for (size_t i = 0; i < std::size(kBlocks); ++i) CopyColors(panel.*kBlocks[i], colors.*kColorBlocks[i]);
  panel.high_contrast.reset();
  // The background was drawn with high-contrast colours, so it is dropped to be drawn again.
  panel.background.reset();
}

void ApplyHighContrast(SkinPanel& panel, const SystemColors& system) {
  const ContrastLooks looks(system);
  for (WidgetStyle* style :
       {&panel.panel_style, &panel.caption_style, &panel.status_style, &panel.text_style, &panel.menu_style})
    PaintLook(*style, looks.window);
  PaintLook(panel.button_style, looks.button);
  PaintLook(panel.button_hover_style, looks.hot);
  PaintLook(panel.button3_style, looks.pressed);
  for (PanelWidget* widget : panel.widgets) {
    PaintLook(widget->style_normal, looks.button);
    PaintLook(widget->style_hover, looks.hot);
    PaintLook(widget->style_pressed, looks.pressed);
    PaintLook(widget->style_disabled, looks.unavailable);
  }
  for (PanelLabel* label : panel.labels) PaintLook(label->style, looks.window);
  panel.high_contrast = system;
  panel.background.reset();
}

uint32_t InheritedTextColor(const SkinPanel& panel, uint32_t color, bool hot) {
  if (panel.high_contrast) return hot ? color : panel.high_contrast->gray_text;
  // Halves the alpha byte by shifting its top seven bits down one place: 0xFF123456 gives
  // 0x7F123456.
  return (color & 0x00FFFFFFu) | ((color >> 25) << 24);
}

MenuColors MenuColorsOf(const SkinPanel& panel) {
  if (const std::optional<SystemColors>& c = panel.high_contrast)
    return {c->window,         c->window,      c->highlight,   c->window_text,
            c->highlight_text, c->window_text, c->window_text, c->window_text};
  const WidgetStyle& menu = panel.menu_style;
  MenuColors colors;
  colors.icon_column = menu.fill;
  colors.text_column = menu.fill2;
  colors.hover = menu.glyph;
  colors.text = colors.hover_text = menu.text;
  return colors;
}

}  // namespace tessaro
