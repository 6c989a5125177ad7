// High contrast: while the system's high-contrast mode is on, a panel and
// its lists take the system's colours instead of the skin's for text,
// fills (a gradient's two ends alike), borders and the keyboard's focus
// ring. Pictures (the mouse, the markers, the logo) stay as they are. The
// skin's colours are kept aside and come back when the mode goes off.
#pragma once

#include <cstdint>

#include "ui/panel/panel.h"

namespace tessaro {

// A system colour (0x00BBGGRR) as opaque ARGB.
uint32_t ArgbOfColorref(uint32_t colorref);

// The colours of a panel's style blocks; fonts are not part of them.
struct PanelColors {
  WidgetStyle status;
  WidgetStyle caption;
  WidgetStyle panel;
  WidgetStyle button;
  WidgetStyle button_hover;
  WidgetStyle button3;
  WidgetStyle text;
  WidgetStyle menu;
};

PanelColors ColorsOf(const SkinPanel& panel);

// Gives the style blocks these colours back and leaves high contrast; the
// widgets and labels keep theirs until their owner copies the blocks again.
void RestoreColors(SkinPanel& panel, const PanelColors& colors);

// Gives the style blocks, every widget in each of its states and every
// label the system's colours, and marks the panel as high contrast. The
// background is drawn again at the next paint.
void ApplyHighContrast(SkinPanel& panel, const SystemColors& system);

// The text of a marker whose function is inherited, from the colour it
// would have: that colour at half its opacity; in high contrast the
// system's colour of what is unavailable, or on the highlight (`hot`) the
// colour itself.
uint32_t InheritedTextColor(const SkinPanel& panel, uint32_t color, bool hot);

// The colours of a popup list.
struct MenuColors {
  uint32_t icon_column = 0xFF000000;
  uint32_t text_column = 0xFF000000;
  uint32_t hover = 0xFF000000;  // the hot row
  uint32_t text = 0xFF000000;
  uint32_t hover_text = 0xFF000000;  // the hot row's text
  uint32_t outline = 0;              // round the list; none when transparent
  uint32_t separator_light = 0x7A7A7A7A;
  uint32_t separator_dark = 0x7A202020;
};

// The skin's menu style, or the system's colours in high contrast.
MenuColors MenuColorsOf(const SkinPanel& panel);

}  // namespace tessaro
