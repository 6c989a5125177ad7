// The processes of the window under the pointer and of the one in front,
// and whether the library can see their input (see HiddenInputWatch).
#pragma once

#include "vxlib/actions/hidden_input.h"

namespace vxlib {

class SystemProcessesAhead final : public ProcessesAhead {
 public:
  SystemProcessesAhead();
  Pids Current() override;
  bool Hidden(uint32_t pid) override;

 private:
  // This process's integrity level (a SECURITY_MANDATORY_* RID).
  uint32_t own_level_;
};

}  // namespace vxlib
