// Sends the library's input with SendInput, marked as the library's own.
#pragma once

#include <windows.h>

#include "vxlib/actions/input.h"
#include "vxlib/actions/plan.h"

namespace vxlib {

INPUT ToInput(const InputRecord& record);
// One SendInput call, so that no other input comes between the events.
// Returns how many events the system took.
size_t SendBatch(const InputBatch& batch);
// While on, SendBatch delivers nothing, as on the secure desktop (tests of
// the test build).
void RefuseInputForTests(bool refuse);

// The system's state that an action step depends on. screen_clip is
// looked up once by the caller (ScreenClipAvailable).
PlanContext CurrentPlanContext(bool screen_clip);
// Whether the system has the screen clip tool that Win+Shift+S opens.
bool ScreenClipAvailable();

}  // namespace vxlib
