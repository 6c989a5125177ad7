/*
 * Keeps triggers_ and index_ in step: each index entry holds its trigger's position in the vector.
 */
#include "vxlib/triggers/table.h"

namespace vxlib {

void TriggerTable::Set(const VX_TRIGGER_DEF& trigger) {
  if (const auto found = index_.Find(trigger)) {
    triggers_[*found] = trigger;
    return;
  }
  triggers_.push_back(trigger);
  index_.Add(trigger, triggers_.size() - 1);
}

bool TriggerTable::Remove(const VX_TRIGGER_DEF& trigger) {
  const auto found = index_.Find(trigger);
  if (!found) return false;
  triggers_.erase(triggers_.begin() + static_cast<std::ptrdiff_t>(*found));
  // Erasing shifts every later trigger down one place, so the whole index is rebuilt.
  index_.Rebuild(triggers_, [](const VX_TRIGGER_DEF& t) -> const VX_TRIGGER_DEF& { return t; });
  return true;
}

}  // namespace vxlib
