// The tray icon: added until the shell takes it (at sign-in the shell may
// not be ready), and its clicks: a double click shows the window at once;
// a single click opens the tray menu, half a second later so that a double
// click can still cancel it. From the keyboard, selecting the icon shows
// the window, and its context menu (the menu key, Shift+F10) opens the
// tray menu at the icon at once, on its first row.
#include <windowsx.h>

#include <utility>

#include "shell/dialog/tessaro_dlg_win.h"

namespace tessaro {
namespace {

constexpr UINT kTrayClickDelayMs = 500;

}  // namespace

void CTessaroDlg::AddTrayIcon() {
  HWND w = window();
  KillTimer(w, kTrayAddTimer);
  if (!tray_) return;  // the window is ending
  if (const unsigned delay = tray_retry_.AfterAttempt(tray_->Add())) SetTimer(w, kTrayAddTimer, delay, nullptr);
}

void CTessaroDlg::OnTrayNotify(UINT notification, WPARAM anchor) {
  HWND w = window();
  switch (notification) {
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      KillTimer(w, kTrayClickTimer);
      // The release that ends a double click opens nothing.
      if (!tray_double_click_) SetTimer(w, kTrayClickTimer, kTrayClickDelayMs, nullptr);
      tray_double_click_ = false;
      tray_right_release_ = notification == WM_RBUTTONUP;
      break;
    case WM_LBUTTONDBLCLK:
      KillTimer(w, kTrayClickTimer);
      ShowMainWindow();
      tray_double_click_ = true;
      break;
    case NIN_KEYSELECT:
      // Enter may report the selection twice; showing is done once.
      ShowMainWindow();
      break;
    case WM_CONTEXTMENU:
      // A right click reports itself again as a context menu; its timer
      // opens the menu.
      if (std::exchange(tray_right_release_, false)) break;
      KillTimer(w, kTrayClickTimer);
      if (parts_.open_tray_menu)
        OpenListsByKeyboard([this, anchor] { parts_.open_tray_menu(GET_X_LPARAM(anchor), GET_Y_LPARAM(anchor)); });
      break;
    default:
      break;
  }
}

}  // namespace tessaro
