#include "vxlib/real_pc/processes_ahead_win.h"

#include <windows.h>

#include <optional>

#include "vxlib/win32/unique_handle_win.h"

namespace vxlib {

namespace {

// The integrity level of the process's token; nullopt when it cannot be
// read (a process of another user or of higher integrity refuses it).
std::optional<uint32_t> IntegrityLevel(HANDLE process) {
  HANDLE token_handle = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token_handle)) return std::nullopt;
  const UniqueHandle token(token_handle);
  // The label and its SID: a SID has at most 15 sub-authorities.
  alignas(TOKEN_MANDATORY_LABEL) BYTE buffer[sizeof(TOKEN_MANDATORY_LABEL) + SECURITY_MAX_SID_SIZE];
  DWORD size = 0;
  if (!GetTokenInformation(token.get(), TokenIntegrityLevel, buffer, sizeof buffer, &size)) return std::nullopt;
  const PSID sid = reinterpret_cast<const TOKEN_MANDATORY_LABEL*>(buffer)->Label.Sid;
  const UCHAR count = *GetSidSubAuthorityCount(sid);
  if (count == 0) return std::nullopt;
  return *GetSidSubAuthority(sid, count - 1u);
}

uint32_t WindowProcess(HWND window) {
  DWORD pid = 0;
  if (window) GetWindowThreadProcessId(window, &pid);
  return pid;
}

}  // namespace

SystemProcessesAhead::SystemProcessesAhead()
    : own_level_(IntegrityLevel(GetCurrentProcess()).value_or(SECURITY_MANDATORY_MEDIUM_RID)) {}

ProcessesAhead::Pids SystemProcessesAhead::Current() {
  POINT cursor{};
  // No cursor (the secure desktop): only the window in front counts.
  const HWND under = GetCursorPos(&cursor) ? WindowFromPoint(cursor) : nullptr;
  return {WindowProcess(under), WindowProcess(GetForegroundWindow())};
}

bool SystemProcessesAhead::Hidden(uint32_t pid) {
  if (pid == GetCurrentProcessId()) return false;
  const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
  if (!process) return true;
  const auto level = IntegrityLevel(process.get());
  return !level || *level > own_level_;
}

}  // namespace vxlib
