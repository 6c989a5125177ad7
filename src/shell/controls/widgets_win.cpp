/*
 * Connects each main window widget and the tray menu to its handler by filling the function
 * pointers in the dialog's parts.
 */
#include "shell/controls/widgets_win.h"

#include "shell/controls/handlers_win.h"

namespace tessaro {

// The tasks_ member is built before this body runs, so its message-only window already exists on
// this thread when any handler is wired up.
MainControls::MainControls(MainDialogParts& parts) {
  MainWidgetHandlers& widgets = parts.widgets;
  widgets.open_model_menu = &OpenModelMenu;
  widgets.reset = &AskAndResetModel;
  widgets.left_hand = &SwapButtonsForLeftHand;
  widgets.open_language_menu = &OpenLanguageMenu;
  widgets.open_profile_menu = &OpenProfileMenu;
  widgets.slowdown = &SwitchSlowdown;
  widgets.capture_modifier = &CaptureSlowdownKeys;
  widgets.open_update_page = &OpenUpdatePage;
  parts.build_tray_menu = &RebuildTrayMenu;
  parts.open_tray_menu = &OpenTrayMenu;
}

}  // namespace tessaro
