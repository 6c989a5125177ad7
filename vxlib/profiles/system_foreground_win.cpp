#include "vxlib/profiles/system_foreground_win.h"

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <string_view>

#include "hosted_app_win.h"
#include "program_name.h"

namespace vxlib {

ForegroundKey SystemForeground::Current() {
  HWND window = GetForegroundWindow();
  if (!window) return {};
  DWORD process_id = 0;
  GetWindowThreadProcessId(window, &process_id);
  const auto handle = reinterpret_cast<uintptr_t>(window);
  const ForegroundKey frame = cache_.Of(process_id, handle);
  if (!IsAppFrameHost(frame.key)) return frame;
  // A Store app's window belongs to the frame host; the app's own process
  // owns a child window of it (none while the app is suspended).
  const DWORD app = HostedAppProcess(window, process_id);
  return app ? cache_.Of(app, handle) : frame;
}

ProcessProbe::Opened SystemForeground::Open(uint32_t process_id, std::span<char16_t> name) {
  // SYNCHRONIZE: Ended waits on it. The limited query right is granted for
  // elevated processes too.
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, process_id);
  if (!process) return {};
  // The device path: only its file name is used, and it needs no look-up
  // of the drive letter. On this thread's stack: the hook allocates nothing.
  wchar_t path[MAX_PATH * 4];
  DWORD length = static_cast<DWORD>(std::size(path));
  Opened opened{reinterpret_cast<uintptr_t>(process), 0};
  if (QueryFullProcessImageNameW(process, PROCESS_NAME_NATIVE, path, &length)) {
    const std::u16string_view file = ProgramFileName({reinterpret_cast<const char16_t*>(path), length});
    opened.length = std::min(file.size(), name.size());
    std::copy_n(file.begin(), opened.length, name.begin());
  }
  return opened;
}

bool SystemForeground::Ended(uintptr_t handle) {
  return WaitForSingleObject(reinterpret_cast<HANDLE>(handle), 0) == WAIT_OBJECT_0;
}

void SystemForeground::Close(uintptr_t handle) { CloseHandle(reinterpret_cast<HANDLE>(handle)); }

}  // namespace vxlib
