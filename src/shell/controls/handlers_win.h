// The handlers of the main window's controls and of the tray menu, each in
// the file of its concern; widgets_win.cpp hands them to the dialog.
#pragma once

#include "ui/panel/panel.h"

namespace tessaro {

// User-interface thread, as the panel calls its widgets' handlers.
void OpenModelMenu(PanelWidget& widget);           // model_list_win.cpp
void AskAndResetModel(PanelWidget& widget);        // reset_win.cpp
void SwapButtonsForLeftHand(PanelWidget& widget);  // left_hand_win.cpp
void OpenLanguageMenu(PanelWidget& widget);        // language_win.cpp
void OpenProfileMenu(PanelWidget& widget);         // shell/profiles/profile_list_win.cpp
void SwitchSlowdown(PanelWidget& widget);          // slowdown_win.cpp
void CaptureSlowdownKeys(PanelWidget& widget);     // slowdown_win.cpp
void OpenUpdatePage(PanelWidget& widget);          // update_page_win.cpp

// shell/tray/menu_win.cpp. The tray icon's click opens the menu at the
// cursor, its context menu key at the icon: (x, y) on the screen.
void OpenTrayMenu(int32_t x, int32_t y);
// The tray menu's rows, at start and again in each new language; any
// thread.
void RebuildTrayMenu();

}  // namespace tessaro
