// Posts to a program's window what the shell tells a version-4 tray icon
// when the user works it with the keyboard: "select" (Win+B, the arrows,
// then Enter: NIN_KEYSELECT) or "menu" (the menu key or Shift+F10:
// WM_CONTEXTMENU), with the icon's screen point. Wine's own tray window
// takes no keyboard, so the scripts stand in for it.
//
//   send_tray_key.exe <window title> select|menu <x> <y>
//
// 0 once posted; a nonzero status when the window is not there.
#include <windows.h>

#include <cstdlib>
#include <cwchar>

#include "shell/tray/icon_win.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 5) return 2;
  const bool menu = std::wcscmp(argv[2], L"menu") == 0;
  if (!menu && std::wcscmp(argv[2], L"select") != 0) return 2;
  HWND window = FindWindowW(nullptr, argv[1]);
  if (!window) return 3;
  const WPARAM anchor = MAKEWPARAM(_wtoi(argv[3]), _wtoi(argv[4]));
  const UINT notification = menu ? WM_CONTEXTMENU : NIN_KEYSELECT;
  return PostMessageW(window, tessaro::kTrayCallbackMessage, anchor, MAKELPARAM(notification, tessaro::kTrayIconId))
             ? 0
             : 4;
}
