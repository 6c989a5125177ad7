/*
 * Checks how a skinned panel switches to high-contrast colours and back: ApplyHighContrast
 * repaints each style by its role from a set of system colours, and RestoreColors puts back a
 * ColorsOf snapshot. MenuColorsOf and InheritedTextColor then take their colours from whichever
 * set is in force. Most tests build a SkinnedPanel whose styles all carry distinct colours, so a
 * style that keeps a skin colour or takes the wrong system colour fails its own check. Fonts must
 * survive both switches.
 */
#include "ui/panel/high_contrast.h"

#include <gtest/gtest.h>

#include <string>

#include "catalog/common/utf.h"

namespace tessaro {
namespace {

// Seven distinct opaque values, none in the skin's 0x10000000 range, so each check shows exactly
// which system colour a field received.
constexpr SystemColors kSystem{0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005, 0xFF000006, 0xFF000007};

// Gives the six colour fields base+1 to base+6, and a size of 20 and face "Skin Face" that
// ExpectLook requires to be left alone.
WidgetStyle SkinStyle(uint32_t base) {
  WidgetStyle style;
  style.outline = base + 1;
  style.glyph = base + 2;
  style.fill = base + 3;
  style.fill2 = base + 4;
  style.text = base + 5;
  style.text_bg = base + 6;
  style.angle = 90.0f;
  style.font_size = 20.0f;
  CopyToField(u"Skin Face", style.font_name, kFontNameLength);
  return style;
}

// A skinned panel with one widget and one label, whose every colour is
// distinct.
struct SkinnedPanel {
  // Stepping base by 0x100 before each of the thirteen styles, from 0x10000100 to 0x10000D00,
  // means no two styles or fields share a colour.
  SkinnedPanel() {
    uint32_t base = 0x10000000;
    for (WidgetStyle* style :
         {&panel.status_style, &panel.caption_style, &panel.panel_style, &panel.button_style, &panel.button_hover_style,
          &panel.button3_style, &panel.text_style, &panel.menu_style, &widget.style_normal, &widget.style_hover,
          &widget.style_pressed, &widget.style_disabled, &label.style})
      *style = SkinStyle(base += 0x100);
    AddWidget(panel, widget);
    AddLabel(panel, label);
  }
  SkinPanel panel;
  PanelWidget widget;
  PanelLabel label;
};

struct ExpectedLook {
  uint32_t fill;
  uint32_t text;
  uint32_t outline;
};

// text_bg is not compared; fill2 must equal fill and glyph must equal text, so no skin gradient or
// glyph tint is left.
void ExpectLook(const WidgetStyle& style, const ExpectedLook& look, const std::string& what) {
  EXPECT_EQ(style.fill, look.fill) << what;
  EXPECT_EQ(style.fill2, look.fill) << what << ": a gradient's ends are alike";
  EXPECT_EQ(style.text, look.text) << what;
  EXPECT_EQ(style.glyph, look.text) << what;
  EXPECT_EQ(style.outline, look.outline) << what;
  EXPECT_EQ(style.font_size, 20.0f) << what << ": the font stays";
  EXPECT_EQ(std::u16string(style.font_name), u"Skin Face") << what;
}

TEST(HighContrast, SystemColoursBecomeOpaqueArgb) {
  // A COLORREF holds red in its low byte: 0x00112233 has red 0x33, green 0x22 and blue 0x11,
  // giving 0xFF332211 with alpha forced to opaque.
  EXPECT_EQ(ArgbOfColorref(0x00112233), 0xFF332211u);
  EXPECT_EQ(ArgbOfColorref(0x00FFFFFF), 0xFFFFFFFFu);
  EXPECT_EQ(ArgbOfColorref(0), 0xFF000000u);
}

TEST(HighContrast, EveryPartTakesTheSystemColoursOfItsRole) {
  SkinnedPanel skinned;
  SkinPanel& panel = skinned.panel;
  ApplyHighContrast(panel, kSystem);
  const SystemColors& c = kSystem;
  // Plain parts are outlined in their own text colour, hot parts in the highlight itself and
  // pressed parts in window_text.
  const ExpectedLook window{c.window, c.window_text, c.window_text};
  const ExpectedLook button{c.button_face, c.button_text, c.button_text};
  const ExpectedLook hot{c.highlight, c.highlight_text, c.highlight};
  const ExpectedLook pressed{c.highlight, c.highlight_text, c.window_text};
  const struct {
    const char* what;
    const WidgetStyle& style;
    ExpectedLook look;
  } cases[] = {
      {"body and window border", panel.panel_style, window},
      {"title bar", panel.caption_style, window},
      {"bottom bar", panel.status_style, window},
      {"labels' block", panel.text_style, window},
      {"lists' block", panel.menu_style, window},
      {"buttons' block", panel.button_style, button},
      {"hover block, whose outline is the focus ring", panel.button_hover_style, hot},
      {"pressed block", panel.button3_style, pressed},
      {"a widget", skinned.widget.style_normal, button},
      {"a widget under the pointer", skinned.widget.style_hover, hot},
      {"a pressed widget", skinned.widget.style_pressed, pressed},
      {"an unavailable widget", skinned.widget.style_disabled, {c.button_face, c.gray_text, c.gray_text}},
      {"a label", skinned.label.style, window},
  };
  for (const auto& k : cases) ExpectLook(k.style, k.look, k.what);
  EXPECT_EQ(panel.high_contrast, kSystem);
}

TEST(HighContrast, TheSkinsColoursComeBackWithTheFontsOfNow) {
  SkinnedPanel skinned;
  SkinPanel& panel = skinned.panel;
  const PanelColors skin = ColorsOf(panel);
  ApplyHighContrast(panel, kSystem);
  panel.caption_style.font_size = 31.0f;  // the display scale changed meanwhile
  // Only colours may come back: the 31 set after the switch must stay.
  RestoreColors(panel, skin);
  EXPECT_FALSE(panel.high_contrast);
  EXPECT_EQ(panel.caption_style.font_size, 31.0f);
  const PanelColors back = ColorsOf(panel);
  for (const auto& [restored, saved] : {std::pair{&back.status, &skin.status},
                                        {&back.caption, &skin.caption},
                                        {&back.panel, &skin.panel},
                                        {&back.button, &skin.button},
                                        {&back.button_hover, &skin.button_hover},
                                        {&back.button3, &skin.button3},
                                        {&back.text, &skin.text},
                                        {&back.menu, &skin.menu}}) {
    EXPECT_EQ(restored->outline, saved->outline);
    EXPECT_EQ(restored->glyph, saved->glyph);
    EXPECT_EQ(restored->fill, saved->fill);
    EXPECT_EQ(restored->fill2, saved->fill2);
    EXPECT_EQ(restored->text, saved->text);
    EXPECT_EQ(restored->text_bg, saved->text_bg);
  }
}

TEST(HighContrast, ListsTakeTheMenuStyleOrTheSystemColours) {
  SkinnedPanel skinned;
  const WidgetStyle& menu = skinned.panel.menu_style;
  const MenuColors skin = MenuColorsOf(skinned.panel);
  // Skin lists take the icon column from fill, the text column from fill2 and hover from glyph,
  // and use one text colour with and without hover.
  EXPECT_EQ(skin.icon_column, menu.fill);
  EXPECT_EQ(skin.text_column, menu.fill2);
  EXPECT_EQ(skin.hover, menu.glyph);
  EXPECT_EQ(skin.text, menu.text);
  EXPECT_EQ(skin.hover_text, menu.text);
  EXPECT_EQ(skin.outline >> 24, 0u) << "the skin's lists have no border";

  ApplyHighContrast(skinned.panel, kSystem);
  const MenuColors contrast = MenuColorsOf(skinned.panel);
  const SystemColors& c = kSystem;
  // Under contrast the columns take the window colour, and the border and both separator lines
  // take window_text.
  for (uint32_t color : {contrast.icon_column, contrast.text_column}) EXPECT_EQ(color, c.window);
  for (uint32_t color : {contrast.text, contrast.outline, contrast.separator_light, contrast.separator_dark})
    EXPECT_EQ(color, c.window_text);
  EXPECT_EQ(contrast.hover, c.highlight);
  EXPECT_EQ(contrast.hover_text, c.highlight_text);
}

TEST(HighContrast, InheritedMarkersAreDimmedOrUnavailable) {
  SkinnedPanel skinned;
  SkinPanel& panel = skinned.panel;
  // Without contrast a marker keeps its colour at alpha 0x7F instead of 0xFF, highlighted or not.
  EXPECT_EQ(InheritedTextColor(panel, 0xFFDEDEDE, false), 0x7FDEDEDEu);
  EXPECT_EQ(InheritedTextColor(panel, 0xFFDEDEDE, true), 0x7FDEDEDEu);
  ApplyHighContrast(panel, kSystem);
  // With contrast an ordinary row's marker takes gray_text instead.
  EXPECT_EQ(InheritedTextColor(panel, kSystem.button_text, false), kSystem.gray_text);
  EXPECT_EQ(InheritedTextColor(panel, kSystem.highlight_text, true), kSystem.highlight_text)
      << "on the highlight its own text stays readable";
}

}  // namespace
}  // namespace tessaro
