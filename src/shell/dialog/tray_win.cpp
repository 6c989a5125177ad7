// The tray icon: added until the shell takes it (at sign-in the shell may
// not be ready), and its clicks: a double click shows the window at once;
// a single click opens the tray menu, half a second later so that a double
// click can still cancel it; a selection with the keyboard opens it at
// once.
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

void CTessaroDlg::OnTrayNotify(UINT notification) {
  HWND w = window();
  switch (notification) {
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      KillTimer(w, kTrayClickTimer);
      // The release that ends a double click opens nothing.
      if (!tray_double_click_) SetTimer(w, kTrayClickTimer, kTrayClickDelayMs, nullptr);
      tray_double_click_ = false;
      break;
    case WM_LBUTTONDBLCLK:
      KillTimer(w, kTrayClickTimer);
      ShowMainWindow();
      tray_double_click_ = true;
      break;
    case NIN_KEYSELECT:
      // Enter may report the selection twice; the timer opens the menu once.
      KillTimer(w, kTrayClickTimer);
      SetTimer(w, kTrayClickTimer, USER_TIMER_MINIMUM, nullptr);
      break;
    default:
      break;
  }
}

}  // namespace tessaro
