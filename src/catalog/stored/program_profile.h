// A per-program profile as stored: it names a program by its executable's
// file name and holds the assignments that replace the default ones for the
// buttons they name while that program owns the foreground window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalog/stored/assignment.h"

namespace tessaro {

struct ProgramProfile {
  std::u16string program;      // the executable's file name, as it was added
  std::u16string path;         // where it was found, for its icon; may be empty
  ButtonSettingArray entries;  // no two share a trigger identity
};
using ProgramProfileArray = std::vector<ProgramProfile>;

// The profile of program (file names compared as Windows compares them),
// or null.
ProgramProfile* FindProgramProfile(ProgramProfileArray& list, std::u16string_view program);
const ProgramProfile* FindProgramProfile(const ProgramProfileArray& list, std::u16string_view program);

}  // namespace tessaro
