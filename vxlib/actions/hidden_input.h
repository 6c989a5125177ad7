// The hook of a normal process is not called for input that goes to a
// window of a process of higher integrity (a program run as
// administrator): a button released over such a window is never seen to
// go up, and the action it holds would run on (rapid fire clicking
// wherever the pointer goes) until the button is pressed again. So while an
// action is held, the action worker looks every kPeriod whether the window
// under the pointer or the one in front belongs to a process whose input
// the library cannot see, and then ends every hold as its release would.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

#include "vxlib/actions/runner.h"

namespace vxlib {

// What the system tells about processes.
class ProcessesAhead {
 public:
  struct Pids {
    uint32_t pointer = 0;  // the process of the window under the pointer, 0 for none
    uint32_t front = 0;    // the process of the foreground window, 0 for none
  };
  virtual Pids Current() = 0;
  // Whether the process's input is hidden from the library: its integrity
  // is higher, or its token cannot be read.
  virtual bool Hidden(uint32_t pid) = 0;

 protected:
  ~ProcessesAhead() = default;
};

// Hidden, asked once per process: the answer is kept for kLife (a process
// id may be given to a new process once the old one ended).
class HiddenProcesses {
 public:
  static constexpr std::chrono::seconds kLife{30};

  bool Hidden(ProcessesAhead& system, uint32_t pid, ActionRunner::TimePoint now);
  // Whether the window under the pointer or the one in front hides its
  // input.
  bool AnyAheadHidden(ProcessesAhead& system, ActionRunner::TimePoint now) {
    const ProcessesAhead::Pids pids = system.Current();
    return Hidden(system, pids.pointer, now) || Hidden(system, pids.front, now);
  }

 private:
  struct Entry {
    uint32_t pid = 0;
    bool hidden = false;
    ActionRunner::TimePoint asked{};
  };
  std::array<Entry, 8> entries_{};
  size_t next_ = 0;  // the entry to replace when none has expired
};

class HiddenInputWatch {
 public:
  static constexpr std::chrono::milliseconds kPeriod{100};

  // When the next look is due; nullopt while nothing is held.
  std::optional<ActionRunner::TimePoint> NextLook(const ActionRunner& runner) const;
  // Looks when due. True when it ended the holds; the caller then also
  // releases what earlier releases could not reach.
  bool Look(ActionRunner& runner, ProcessesAhead& system, ActionRunner::TimePoint now);

 private:
  std::optional<ActionRunner::TimePoint> last_look_;
  HiddenProcesses processes_;
};

}  // namespace vxlib
