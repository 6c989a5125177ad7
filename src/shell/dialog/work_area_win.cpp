/*
 * Converts a monitor's work rectangle, given as edges in MONITORINFO, into WorkArea's origin,
 * width and height.
 */
#include "shell/dialog/work_area_win.h"

namespace tessaro {

WorkArea WorkAreaOf(HMONITOR monitor) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(monitor, &info);
  const RECT& r = info.rcWork;
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

}  // namespace tessaro
