// The default profile's triggers as the program reprograms them. The
// program clears them and installs them again one by one (at every device
// refresh); a press in between would meet an empty table and do the
// button's own action. So a clear starts a reprogramming whose changes are
// staged, and the old table acts until they take effect in one step at
// Commit: a press meets the old assignments or the new ones, never none.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "vxlib.h"
#include "vxlib/triggers/table.h"

namespace vxlib {

class StagedTriggers {
 public:
  void Set(const VX_TRIGGER_DEF& trigger) { Editing().Set(trigger); }
  // Whether a trigger of that identity was installed, as the program sees
  // the table (staged ones included).
  bool Remove(const VX_TRIGGER_DEF& trigger) { return Editing().Remove(trigger); }
  // Starts a reprogramming from an empty table, or starts it again.
  void Clear() { staged_.emplace(); }
  bool Staging() const { return staged_.has_value(); }
  // The reprogramming, if any, takes effect.
  void Commit() {
    if (!staged_) return;
    acting_ = std::move(*staged_);
    staged_.reset();
  }
  // What the buttons act with.
  const std::vector<VX_TRIGGER_DEF>& acting() const { return acting_.triggers(); }

 private:
  TriggerTable& Editing() { return staged_ ? *staged_ : acting_; }

  TriggerTable acting_;
  std::optional<TriggerTable> staged_;
};

}  // namespace vxlib
