/*
 * Lists the executable paths behind the visible top-level program windows by enumerating windows
 * and asking each window's process for its image name. A window of the app frame host is traced to
 * the process of the app it hosts. The same path lookup gives this program's own path.
 */
#include "shell/profiles/program_windows_win.h"

#include <windows.h>

#include <iterator>

#include "catalog/common/unique_handle_win.h"
#include "hosted_app_win.h"
#include "program_name.h"

namespace tessaro {
namespace {

std::u16string ProcessPath(DWORD process_id) {
  const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id));
  // A process that cannot be opened gives an empty path, which CollectWindow leaves out.
  if (!process) return {};
  wchar_t path[MAX_PATH * 4];
  DWORD length = static_cast<DWORD>(std::size(path));
  // length goes in as the buffer's capacity in characters. It comes back as the count written
  // without the closing zero, which is the length the string takes.
  if (!QueryFullProcessImageNameW(process.get(), 0, path, &length)) return {};
  return {reinterpret_cast<const char16_t*>(path), length};
}

bool IsProgramWindow(HWND window) {
  return IsWindowVisible(window) && !GetWindow(window, GW_OWNER) &&
         (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) == 0 && GetWindowTextLengthW(window) > 0;
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM programs) {
  if (!IsProgramWindow(window)) return TRUE;
  DWORD process_id = 0;
  GetWindowThreadProcessId(window, &process_id);
  std::u16string path = ProcessPath(process_id);
  // A Store app's window belongs to its frame host: the app is listed by
  // its own process, as the driver library names it in front.
  if (IsAppFrameHost(ProgramFileName(path)))
    if (const DWORD app = HostedAppProcess(window, process_id)) path = ProcessPath(app);
  if (!path.empty()) reinterpret_cast<std::vector<std::u16string>*>(programs)->push_back(std::move(path));
  // Returning TRUE continues the enumeration over every window, listed or not.
  return TRUE;
}

}  // namespace

std::vector<std::u16string> VisibleWindowPrograms() {
  std::vector<std::u16string> programs;
  EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&programs));
  return programs;
}

std::u16string OwnProgramPath() { return ProcessPath(GetCurrentProcessId()); }

}  // namespace tessaro
