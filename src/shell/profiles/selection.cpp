/*
 * Keeps the selected program's name under its own mutex. On each read the name is checked against
 * the stored profiles, so a profile that has gone reads as "All programs".
 */
#include "shell/profiles/selection.h"

#include <mutex>
#include <utility>

#include "device/assignments/program_profiles.h"

namespace tessaro {
namespace {

struct Selection {
  std::mutex mutex;
  std::u16string program;
};

// Never destroyed: a refresh worker may rebuild the column while the
// process exits.
Selection& TheSelection() {
  static Selection* const selection = new Selection;
  return *selection;
}

}  // namespace

std::u16string ShownProfile() {
  std::u16string program;
  {
    std::lock_guard hold(TheSelection().mutex);
    program = TheSelection().program;
  }
  // The selection's lock is released before ButtonSettingLock is taken, so the two are never held
  // together.
  if (program.empty()) return program;
  std::lock_guard hold(ButtonSettingLock());
  const ProgramProfile* profile = FindProgramProfile(std::as_const(ProgramProfileList()), program);
  // Returns the stored profile's name rather than the text that was selected.
  return profile ? profile->program : std::u16string();
}

void SelectProfile(std::u16string_view program) {
  std::lock_guard hold(TheSelection().mutex);
  TheSelection().program.assign(program);
}

}  // namespace tessaro
