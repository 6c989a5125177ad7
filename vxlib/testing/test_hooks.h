// Operations for tests of the real backend only. They exist in the test
// build of the library (VXLIB_test.dll, which the library's Wine tests
// load); the shipped VXLIB.dll has the twenty operations of vxlib.h and
// nothing else.
#pragma once

#include "vxlib.h"

extern "C" {

// Which hooks: bits 1 the mouse hook, 2 the keyboard hook.
//
// Removes the library's hooks as the system removes a hook that was too
// slow, telling nobody; the watchdogs are to notice and reinstall them.
// 1 when the real backend runs, else 0.
VXAPI int VXLIB_TestDropHooks(int which);
// How often the real backend has installed the hook (1 or 2) since
// VX_InitLib; 0 when it does not run.
VXAPI int VXLIB_TestHookInstalls(int which);

// The next times registrations for the session's lock and unlock notices
// fail, as before the terminal services are ready at sign-in. Set before
// VX_InitLib.
VXAPI void VXLIB_TestRefuseSessionNotices(int times);
// 1 once the real backend receives the session's notices, else 0.
VXAPI int VXLIB_TestSessionNotices();

// refuse 1: the library's input reaches nothing and SendInput reports
// so, as on the secure desktop of a locked session; 0: as usual.
VXAPI void VXLIB_TestRefuseInput(int refuse);

}  // extern "C"
