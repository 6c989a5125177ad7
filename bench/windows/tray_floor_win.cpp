// The footprint benchmark's second yardstick: what every Tessaro start does
// before any of its own work, so that what Tessaro holds beyond it is the
// program's own. With the same manifest (common controls 6, per-monitor
// DPI awareness) it initialises the common controls and Windows Sockets,
// runs a piece of start-up work on a thread of its own that ends, reads the
// application GUID and writes it to the registry, starts GDI+, makes a
// visible dialog from a template with the two hidden stock buttons, puts an
// icon in the tray and keeps one thread waiting on two named events, as
// Tessaro's watcher does. Its window, titled "Floor window", is the bare
// window's size and paint. Started with "/hide" it hides its window at the
// first tick of a 10 ms timer, as Tessaro does, and stays in the tray.
// "/close" ends the running one, which takes its tray icon with it.
// clang-format off
#include <winsock2.h>
#include <windows.h>
#include <objbase.h>
#include <commctrl.h>
#include <gdiplus.h>
#include <shellapi.h>
// clang-format on

#include <thread>

namespace {

constexpr UINT kTrayMessage = WM_APP + 1;
constexpr UINT_PTR kHideTimer = 1;
bool start_hidden = false;

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowTextW(dialog, L"Floor window");
      SetWindowPos(dialog, nullptr, 384, 156, 1152, 768, SWP_NOZORDER | SWP_NOACTIVATE);
      if (start_hidden) SetTimer(dialog, kHideTimer, 10, nullptr);
      return TRUE;
    case WM_TIMER:
      KillTimer(dialog, kHideTimer);
      ShowWindow(dialog, SW_HIDE);
      return TRUE;
    case WM_ERASEBKGND:
      return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(dialog, &paint);
      FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH)));
      EndPaint(dialog, &paint);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wparam) == IDCANCEL) DestroyWindow(dialog);
      return TRUE;
    case WM_DESTROY:
      PostQuitMessage(0);
      return TRUE;
    default:
      return FALSE;
  }
}

void RecordGuid() {
  CLSID guid;
  if (FAILED(CLSIDFromString(L"{6B1F7C52-3D4E-4A8B-9C21-5E7D0F3A9B64}", &guid))) return;
  HKEY key;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Tray floor", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return;
  wchar_t text[39];
  StringFromGUID2(guid, text, 39);
  RegSetValueExW(key, L"AppGUID", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
  RegCloseKey(key);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR command_line, int) {
  start_hidden = command_line && lstrcmpiW(command_line, L"/hide") == 0;
  if (command_line && lstrcmpiW(command_line, L"/close") == 0) {
    HANDLE running = OpenEventW(EVENT_MODIFY_STATE, FALSE, L"Local\\TrayFloorClose");
    if (!running) return 1;
    SetEvent(running);
    CloseHandle(running);
    return 0;
  }
  INITCOMMONCONTROLSEX controls{sizeof controls, 0xFF};
  InitCommonControlsEx(&controls);
  WSADATA sockets;
  if (WSAStartup(MAKEWORD(2, 2), &sockets) != 0) return 1;

  // Tessaro reads its catalogues and its settings on threads that end;
  // under Wine the stack of the last thread that ended stays until the
  // next one ends.
  std::thread([] {}).join();

  HANDLE show = CreateEventW(nullptr, TRUE, FALSE, L"Local\\TrayFloorShow");
  HANDLE close = CreateEventW(nullptr, TRUE, FALSE, L"Local\\TrayFloorClose");

  Gdiplus::GdiplusStartupInput gdiplus_input;
  ULONG_PTR gdiplus = 0;
  Gdiplus::GdiplusStartup(&gdiplus, &gdiplus_input, nullptr);
  RecordGuid();

  HWND dialog = CreateDialogParamW(instance, L"FLOOR", nullptr, DialogProc, 0);
  std::thread watcher([show, close, dialog] {
    const HANDLE events[] = {show, close};
    if (WaitForMultipleObjects(2, events, FALSE, INFINITE) == WAIT_OBJECT_0 + 1)
      PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  NOTIFYICONDATAW tray{};
  tray.cbSize = sizeof tray;
  tray.hWnd = dialog;
  tray.uID = 1;
  tray.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  tray.uCallbackMessage = kTrayMessage;
  tray.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  lstrcpynW(tray.szTip, L"Tray floor", ARRAYSIZE(tray.szTip));
  Shell_NotifyIconW(NIM_ADD, &tray);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (IsDialogMessageW(dialog, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  Shell_NotifyIconW(NIM_DELETE, &tray);
  watcher.join();
  Gdiplus::GdiplusShutdown(gdiplus);
  CloseHandle(show);
  CloseHandle(close);
  WSACleanup();
  return 0;
}
