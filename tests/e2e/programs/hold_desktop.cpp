// Stays on the prefix's desktop until it is ended, with a message-only
// window that no window list shows.
//
//   hold_desktop.exe
//
// Prints "held" once its window exists. Wine closes a desktop a second
// after its last program left and starts a new desktop process for the
// next one; a program that starts while the old one is still going away
// finds no display driver, and its windows cannot be made. A script that
// starts Tessaro again and again keeps the desktop with this program.
#include <windows.h>

#include <cstdio>

int wmain() {
  const HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  if (!window) return 1;
  std::puts("held");
  std::fflush(stdout);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return 0;
}
