#include "vxlib/real_pc/action_worker_win.h"

#include <algorithm>
#include <chrono>

#include "vxlib/actions/hidden_input.h"
#include "vxlib/actions/runner.h"
#include "vxlib/real_pc/input_sender_win.h"
#include "vxlib/real_pc/pointer_speed_win.h"
#include "vxlib/real_pc/processes_ahead_win.h"
#include "vxlib/triggers/handover.h"
#include "vxlib/win32/unique_handle_win.h"

namespace vxlib {

namespace {

class SystemOutput final : public ActionOutput {
 public:
  SystemOutput(SystemRequests& requests, HeldInput& held)
      : requests_(requests), held_(held), screen_clip_(ScreenClipAvailable()) {}

  void Send(const InputBatch& input) override { held_.SendThrough(input, SendBatch); }
  void Request(SystemRequest request, const VX_FUNCTION_DEF& f) override { requests_.Submit(request, f); }
  PlanContext Context() override { return CurrentPlanContext(screen_clip_); }

 private:
  SystemRequests& requests_;
  HeldInput& held_;
  const bool screen_clip_;
};

// Waits for a posted message or the earlier of two deadlines. The system
// rounds a wait's time-out up to its timer period (about 15.6 ms unless a
// program asked for less), which would bend the rates of rapid fire and
// repeats; a high-resolution waitable timer (Windows 10 1803 on) keeps to
// the deadline without changing the period for the whole system.
class DeadlineWait {
 public:
  DeadlineWait() : timer_(CreateWaitableTimerExW(nullptr, nullptr, kHighResolution, TIMER_ALL_ACCESS)) {}

  void Until(std::optional<ActionRunner::TimePoint> deadline, std::optional<ActionRunner::TimePoint> other) {
    if (!deadline || (other && *other < *deadline)) deadline = other;
    if (!deadline) {
      MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLPOSTMESSAGE, MWMO_INPUTAVAILABLE);
      return;
    }
    const auto left = std::max(*deadline - ActionRunner::Clock::now(), ActionRunner::Clock::duration::zero());
    if (timer_) {
      // Relative: negative, in the timer's 100 ns units.
      using Units = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
      LARGE_INTEGER due;
      due.QuadPart = -std::max<int64_t>(std::chrono::ceil<Units>(left).count(), 1);
      HANDLE timer = timer_.get();
      if (SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
        MsgWaitForMultipleObjectsEx(1, &timer, INFINITE, QS_ALLPOSTMESSAGE, MWMO_INPUTAVAILABLE);
        return;
      }
    }
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(ms), QS_ALLPOSTMESSAGE, MWMO_INPUTAVAILABLE);
  }

 private:
  // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, which older headers lack; older
  // systems refuse the flag, and the wait falls back to a time-out.
  static constexpr DWORD kHighResolution = 0x2;
  UniqueHandle timer_;
};

}  // namespace

ActionWorker::ActionWorker(const PublishedTriggers& triggers, HeldInput& held)
    : triggers_(triggers), held_(held), thread_([this](const auto& ready) { Run(ready); }) {}

void ActionWorker::Run(const std::function<void()>& ready) {
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL);
  SystemOutput output(requests_, held_);
  ActionRunner runner(output);
  PointerSpeed speed(held_);
  ready();
  try {
    Loop(runner, output, speed);
  } catch (...) {
    // Out of memory: the worker ends, but nothing may stay down.
  }
  try {
    runner.ReleaseAll();
    output.Send(held_.Releases());
  } catch (...) {
  }
}

void ActionWorker::Loop(ActionRunner& runner, ActionOutput& output, PointerSpeed& speed) {
  SystemProcessesAhead processes;
  HiddenInputWatch hidden_input;
  DeadlineWait wait;
  for (;;) {
    wait.Until(runner.NextDeadline(), hidden_input.NextLook(runner));
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      switch (msg.message) {
        case WM_QUIT:
          return;
        case kPerformMessage:
          if (const auto h = Unpack(msg.wParam)) Perform(runner, *triggers_.Current(), *h, ActionRunner::Clock::now());
          break;
        case kReleaseAllMessage:
          runner.ReleaseAll();
          // And what earlier releases could not reach (they were sent to
          // the secure desktop of a locked session).
          output.Send(held_.Releases());
          if (msg.wParam) speed.Restore();
          break;
        case kSlowdownMessage:
          if (msg.wParam) {
            speed.Lower();
          } else {
            speed.Restore();
          }
          break;
        default:
          break;
      }
    }
    const auto now = ActionRunner::Clock::now();
    runner.Advance(now);
    // A release over a window whose input the hook cannot see never comes.
    if (hidden_input.Look(runner, processes, now)) output.Send(held_.Releases());
  }
}

}  // namespace vxlib
