/*
 * HiddenProcesses keeps up to eight per-process answers, so the system is asked about a process at
 * most once per kLife. While the runner holds anything, HiddenInputWatch looks at most every
 * kPeriod and ends every hold when a process ahead hides its input.
 */
#include "vxlib/actions/hidden_input.h"

namespace vxlib {

bool HiddenProcesses::Hidden(ProcessesAhead& system, uint32_t pid, ActionRunner::TimePoint now) {
  // A pid of 0 means no window, which counts as not hidden without asking the system.
  if (pid == 0) return false;
  for (Entry& e : entries_) {
    if (e.pid == pid && now - e.asked < kLife) return e.hidden;
  }
  Entry* slot = nullptr;
  for (Entry& e : entries_) {
    // A slot is reused for the same pid's stale entry, an empty slot, or any expired one. Only
    // when every slot is live does the round robin over next_ take the oldest-replaced slot.
    if (e.pid == pid || e.pid == 0 || now - e.asked >= kLife) {
      slot = &e;
      break;
    }
  }
  if (!slot) {
    slot = &entries_[next_];
    next_ = (next_ + 1) % entries_.size();
  }
  *slot = {pid, system.Hidden(pid), now};
  return slot->hidden;
}

std::optional<ActionRunner::TimePoint> HiddenInputWatch::NextLook(const ActionRunner& runner) const {
  if (!runner.Holding()) return std::nullopt;
  // The first look at once: the press may have come over such a window.
  return last_look_ ? *last_look_ + kPeriod : ActionRunner::TimePoint{};
}

bool HiddenInputWatch::Look(ActionRunner& runner, ProcessesAhead& system, ActionRunner::TimePoint now) {
  if (!runner.Holding()) {
    // Forgetting the last look means the next hold starts with an immediate look.
    last_look_.reset();
    return false;
  }
  if (last_look_ && now < *last_look_ + kPeriod) return false;
  last_look_ = now;
  if (!processes_.AnyAheadHidden(system, now)) return false;
  runner.ReleaseAll();
  // Reset so that a new hold after this release is looked at at once.
  last_look_.reset();
  return true;
}

}  // namespace vxlib
