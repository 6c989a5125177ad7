/*
 * Test operations that reach the running real backend's hooks and system watch through
 * RealBackend::WithRunningParts, each wrapped in Guarded with 0 as its fallback. The
 * session-notice refusal and the input refusal only pass their setting on.
 */
#include "vxlib/exports/guard.h"
#include "vxlib/real_pc/backend_win.h"
#include "vxlib/real_pc/input_sender_win.h"
#include "vxlib/testing/test_hooks.h"

extern "C" {

VXAPI int VXLIB_TestDropHooks(int which) {
  return vxlib::Guarded(0, [&] {
    // Bits outside kBothHooks are dropped before the value becomes a HookKinds.
    const auto kinds = static_cast<vxlib::HookKinds>(which & vxlib::kBothHooks);
    // The bool from WithRunningParts becomes the 1 or 0 the header promises.
    return vxlib::RealBackend::WithRunningParts([&](vxlib::InputHooks& hooks, auto&) { hooks.Drop(kinds); }) ? 1 : 0;
  });
}

VXAPI int VXLIB_TestHookInstalls(int which) {
  return vxlib::Guarded(0, [&] {
    int installs = 0;
    vxlib::RealBackend::WithRunningParts([&](vxlib::InputHooks& hooks, auto&) {
      // Any which other than kKeyboardHook asks about the mouse hook. installs stays 0 when the
      // callback does not run.
      installs = hooks.installs(which == vxlib::kKeyboardHook ? vxlib::kKeyboardHook : vxlib::kMouseHook);
    });
    return installs;
  });
}

VXAPI void VXLIB_TestRefuseSessionNotices(int times) { vxlib::RefuseSessionNoticesForTests(times); }

VXAPI int VXLIB_TestSessionNotices() {
  return vxlib::Guarded(0, [] {
    // Stays false when the callback does not run, giving 0.
    bool subscribed = false;
    vxlib::RealBackend::WithRunningParts(
        [&](auto&, vxlib::SystemWatch& watch) { subscribed = watch.SessionNoticesSubscribed(); });
    return subscribed ? 1 : 0;
  });
}

VXAPI void VXLIB_TestRefuseInput(int refuse) { vxlib::RefuseInputForTests(refuse != 0); }

}  // extern "C"
