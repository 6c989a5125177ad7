// The process of a Store app whose window its frame host owns: the app's
// own process owns a child window of the frame's window (none while the
// app is suspended). The library names the program in front this way, and
// the program lists the programs with windows the same way.
#pragma once

#include <windows.h>

namespace hosted_app_detail {
struct Search {
  DWORD frame_process;
  DWORD process = 0;
};
inline BOOL CALLBACK FindChild(HWND child, LPARAM search) {
  auto& found = *reinterpret_cast<Search*>(search);
  DWORD process = 0;
  GetWindowThreadProcessId(child, &process);
  if (process == 0 || process == found.frame_process) return TRUE;
  found.process = process;
  return FALSE;
}
}  // namespace hosted_app_detail

// The process of the first child window of frame that another process than
// frame_process owns; 0 when there is none.
inline DWORD HostedAppProcess(HWND frame, DWORD frame_process) {
  hosted_app_detail::Search search{frame_process};
  EnumChildWindows(frame, hosted_app_detail::FindChild, reinterpret_cast<LPARAM>(&search));
  return search.process;
}
