// Whether the system's high-contrast mode is on, and its colours.
#pragma once

#include <windows.h>

#include <optional>

#include "ui/panel/panel.h"

namespace tessaro {

// The system's colours while high contrast is on; nothing while it is off.
std::optional<SystemColors> SystemHighContrast();

// Whether a message tells of a change high contrast follows: the mode
// switched, or the system's colours changed.
bool IsContrastChange(UINT message, WPARAM wparam);

}  // namespace tessaro
