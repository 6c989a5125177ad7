// The library thread that watches the system: mouse arrival and removal
// (the notices of the Raw Input receiver, which it runs), the foreground
// window (a WinEvent hook, out of context), the session (locked or
// disconnected: what the library holds is released; unlocked or connected,
// and resumed from sleep: the input hooks are installed afresh), and the
// watchdogs of both hooks, once a second while there is input or the
// keyboard hook runs (they rest after a second without input, until the
// next mouse report). It owns a hidden top-level window: the power notices
// go to top-level windows only.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>

#include "vxlib/real_pc/input_hooks_win.h"
#include "vxlib/real_pc/raw_input_win.h"
#include "vxlib/win32/message_thread_win.h"

namespace vxlib {

// The next times registrations for session notices fail, as before the
// terminal services are ready (tests of the test build).
void RefuseSessionNoticesForTests(int times);

class SystemWatch {
 public:
  // Called on the watch thread.
  class Listener {
   public:
    virtual void DeviceArrived() = 0;
    virtual void DeviceRemoved(HANDLE device) = 0;
    virtual void ForegroundChanged(HWND window) = 0;
    virtual void Resumed() = 0;
    // kSettleMs passed since the last SettleLater.
    virtual void Settled() = 0;

   protected:
    ~Listener() = default;
  };

  // listener, hooks and last_device (where the Raw Input receiver keeps
  // the device of the latest mouse report) outlive the watch.
  SystemWatch(Listener& listener, InputHooks& hooks, std::atomic<uint32_t>& last_device);
  SystemWatch(const SystemWatch&) = delete;
  SystemWatch& operator=(const SystemWatch&) = delete;
  // Ends the watch: no listener call afterwards.
  ~SystemWatch() = default;

  // Any thread. Whether the session's lock and unlock notices come: the
  // registration for them is tried again until the system takes it.
  bool SessionNoticesSubscribed() const { return sessions_subscribed_.load(); }

  // How long a reprogramming of the triggers stays staged after its last
  // change: longer than the program's pauses within one.
  static constexpr UINT kSettleMs = 500;
  static constexpr UINT kSettleMessage = WM_APP + 0x50;
  // Any thread. Listener::Settled is to come kSettleMs from now (and not
  // for an earlier call). False when the watch does not run.
  bool SettleLater() const {
    HWND window = window_.load();
    return window && PostMessageW(window, kSettleMessage, 0, 0);
  }

  // Any thread. The watchdogs look again: the keyboard hook has just been
  // asked for, and keys alone would not wake them.
  void WatchHooks() const {
    if (HWND window = window_.load()) PostMessageW(window, RawInputReceiver::kReportMessage, 0, 0);
  }

 private:
  void Run(const std::function<void()>& ready);

  Listener& listener_;
  InputHooks& hooks_;
  std::atomic<uint32_t>& last_device_;
  std::atomic<HWND> window_{nullptr};
  std::atomic<bool> sessions_subscribed_{false};
  MessageThread thread_;
};

}  // namespace vxlib
