// The keyboard focus of a panel, apart from the window: its widgets in Tab
// order, neighbours the arrow keys move between (a column of like rows),
// and whether the focus shows. As in the system's dialogs the ring stays
// hidden until the keyboard first moves the focus, so a window used with
// the mouse looks as it always did. Each stop is a widget, whose kind and
// text say what it is and what it is called.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/panel/panel.h"

namespace tessaro {

enum class FocusMove : int32_t { kNext, kPrevious, kUp, kDown };

struct FocusStop {
  PanelWidget* widget = nullptr;  // the owner's; never moves
  // Neighbours with the same nonzero group are one Tab stop, within which
  // the arrow keys move.
  int32_t group = 0;
};

struct PanelFocus {
  std::vector<FocusStop> order;
  PanelWidget* focused = nullptr;
  bool shown = false;  // the ring shows
};

// Moves the focus and shows the ring; true when the focus or the ring
// changed. Tab goes round the stops that can take the focus (TakesPart),
// entering a group at its first such widget; the arrows move within the
// focused widget's group and stop at its ends, and move nothing outside a
// group. From no focus, Tab starts at the first stop and Shift+Tab at the
// last.
bool MoveFocus(PanelFocus& focus, FocusMove move);

// The widgets changed (a row hidden, a column rebuilt): a focused widget
// that can no longer take the focus hands it to the next stop that can,
// or to none. True when it moved.
bool KeepFocusValid(PanelFocus& focus);

// The widget whose ring shows, or null.
PanelWidget* ShownFocus(const PanelFocus& focus);

}  // namespace tessaro
