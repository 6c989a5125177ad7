// The work area of a monitor (its area less the taskbar and docked bars),
// as the window's geometry takes it.
#pragma once

#include <windows.h>

#include "shell/dialog/window_geometry.h"

namespace tessaro {

WorkArea WorkAreaOf(HMONITOR monitor);

}  // namespace tessaro
