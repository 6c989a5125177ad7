/*
 * Looks up a program's profile by a linear scan that matches file names through SameProgramName,
 * so the first match in list order wins.
 */
#include "catalog/stored/program_profile.h"

#include <algorithm>

#include "program_name.h"

namespace tessaro {

ProgramProfile* FindProgramProfile(ProgramProfileArray& list, std::u16string_view program) {
  const auto found = std::find_if(list.begin(), list.end(),
                                  [&](const ProgramProfile& p) { return SameProgramName(p.program, program); });
  return found == list.end() ? nullptr : &*found;
}

const ProgramProfile* FindProgramProfile(const ProgramProfileArray& list, std::u16string_view program) {
  // The const overload reuses the mutable one and only hands back a const pointer.
  return FindProgramProfile(const_cast<ProgramProfileArray&>(list), program);
}

}  // namespace tessaro
