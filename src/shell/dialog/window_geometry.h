// The main window's size and place. At start, from the work area of the
// monitor under the cursor: 60 % of its width at a 3:2 aspect (never
// taller than the work area less 40 pixels), held between 800 x 640 and
// 2400 x 2000, and centred; a size that still does not fit (the largest
// window on a wide but low work area, the smallest on a tiny one) shrinks,
// width and height alike, until it does. UiScale is the width over 2400,
// the factor every layout length of the window is multiplied by.
//
// Later the window follows the display: a change of the display scale
// (RescaleForDpi) and a change of the monitors or their resolution
// (RefitToWorkArea) keep its proportions and keep it whole inside the work
// area of its monitor, title bar included.
#pragma once

#include "ui/pictures/pixel_rect.h"

namespace tessaro {

inline constexpr int kDesignWidth = 2400;

struct WorkArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct MainWindowGeometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  float ui_scale = 1.0f;
  // The factor the fit into the work area shrank the window by (1: none);
  // the interface font, chosen from the work area's width, shrinks with it.
  float fit = 1.0f;
};

MainWindowGeometry MainWindowGeometryFor(const WorkArea& work_area);

// The window's new rectangle, its UiScale and interface font size.
struct RescaledWindow {
  MainWindowGeometry window;
  float font_size = 0.0f;
};

// A change of the display scale (the window went to a monitor of another
// DPI, or the monitor's scale changed). The system suggests the window's
// rectangle grown or shrunk with the DPI; the window takes it within the
// limits of a start (800 to 2400 wide, its proportions kept) and within
// `work_area`, the work area of the monitor the suggestion lies on, and
// the interface font follows the DPI and the same limits, never below a
// start's 14 pixels. A DPI that is not known (0 or less) counts as no
// change of it.
RescaledWindow RescaleForDpi(const PixelRect& suggested, float font_size, int old_dpi, int new_dpi,
                             const WorkArea& work_area);

// A change of the displays (a resolution changed, a monitor went): the
// window as it is when it lies whole within `work_area` (that of the
// monitor nearest to it); otherwise shrunk, proportions kept, to fit, and
// moved onto it. The font shrinks as the window does.
RescaledWindow RefitToWorkArea(const PixelRect& window, float font_size, const WorkArea& work_area);

// A popup list opened on a monitor other than the window's is drawn as
// the window would be there: this factor, the ratio of the UiScales a
// start gives on `list_area` and on `window_area`, multiplies its scale
// and width (1 on the window's own monitor).
float ListScaleFactor(const WorkArea& window_area, const WorkArea& list_area);

}  // namespace tessaro
