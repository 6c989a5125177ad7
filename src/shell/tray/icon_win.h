// The program's icon in the taskbar's notification area, from a successful
// Add until its owner goes. Clicks and keyboard selections arrive at the
// window as the callback message with the notification (WM_LBUTTONUP,
// NIN_KEYSELECT, ...) in lparam's low word.
#pragma once

// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include "ui/dialog/icon_raii_win.h"

namespace tessaro {

inline constexpr UINT kTrayIconId = 60001;
inline constexpr UINT kTrayCallbackMessage = 60000;

class TrayIcon {
 public:
  // The icon's record, not yet added; the picture is the icon resource at
  // 64 x 64 pixels.
  TrayIcon(HWND window, HINSTANCE instance, int icon_resource, const wchar_t* tip);
  ~TrayIcon();
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  // Adds the icon (again, after a restarted taskbar has forgotten it);
  // false when the shell refused it or did not answer in time.
  bool Add();

 private:
  UniqueIcon icon_;
  NOTIFYICONDATAW data_{};
};

}  // namespace tessaro
