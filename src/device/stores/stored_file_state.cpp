/*
 * Turns what a read or write of a stored file found into load plans, save permissions and
 * messages. StoredFileState keeps, per file, what the last load learned (known_), whether a change
 * is unsaved, and whether its read problem was said. Loaded and MayWrite update known_.
 * SaveProblemReports::Saved, a friend, records each save's outcome in that state and in bitmasks
 * shared by both files. The text functions build messages from language keys, with the path put in
 * place of %s.
 */
#include "device/stores/stored_file_state.h"

#include <utility>

#include "catalog/catalogues/language_table.h"

namespace tessaro {
namespace {

// The text of key with its "%s" replaced by the path.
std::u16string WithPath(std::u16string_view key, std::u16string_view path) {
  // Only the first %s is replaced; a text without one comes back without the path.
  std::u16string text = LanguageText(key);
  if (const size_t at = text.find(u"%s"); at != std::u16string::npos) text.replace(at, 2, path);
  return text;
}

// Gives each cause its message key; kNone, kUnreadable and kFailed all fall to the generic key.
std::u16string_view CauseKey(SaveProblem problem) {
  switch (problem) {
    case SaveProblem::kAccessDenied:
      return u"save denied";
    case SaveProblem::kDiskFull:
      return u"save disk full";
    case SaveProblem::kReadOnly:
      return u"save read-only";
    case SaveProblem::kDamagedInPlace:
      return u"save damaged";
    default:
      return u"save failed";
  }
}

}  // namespace

// kWritten is the only success; any write result not listed here counts as kFailed.
SaveProblem ProblemOf(WriteResult result) {
  switch (result) {
    case WriteResult::kWritten:
      return SaveProblem::kNone;
    case WriteResult::kReadOnly:
      return SaveProblem::kReadOnly;
    case WriteResult::kAccessDenied:
      return SaveProblem::kAccessDenied;
    case WriteResult::kDiskFull:
      return SaveProblem::kDiskFull;
    default:
      return SaveProblem::kFailed;
  }
}

// A read or a missing file clears unreadable_said_, so a later failed read is said again. Repeated
// unreadable loads tell only the first time and keep what acts in memory. Unknown values are
// treated as unreadable.
StoredFileState::LoadPlan StoredFileState::Loaded(FileRead found) {
  switch (found) {
    case FileRead::kRead:
      known_ = Known::kRead;
      unreadable_said_ = false;
      return {Source::kFile, false};
    case FileRead::kMissing:
      known_ = Known::kMissing;
      unreadable_said_ = false;
      return {Source::kNothing, false};
    case FileRead::kUnreadable:
    default: {
      known_ = Known::kUnreadable;
      const bool tell = !unreadable_said_;
      unreadable_said_ = true;
      return {Source::kMemory, tell};
    }
  }
}

// Checked in order. A read failing now always blocks and turns a known file into kUnreadable.
// Before the first load nothing else blocks. After it, a file last found unreadable blocks, and so
// does one read now that the load found missing: known_ kMissing with found kRead gives
// kUnreadable.
SaveProblem StoredFileState::MayWrite(FileRead found, bool first_load_done) {
  if (found == FileRead::kUnreadable) {
    // Held, denied or offline now: the next load reads it again.
    if (known_ == Known::kRead || known_ == Known::kMissing) known_ = Known::kUnreadable;
    return SaveProblem::kUnreadable;
  }
  if (!first_load_done) return SaveProblem::kNone;
  if (known_ == Known::kUnreadable) return SaveProblem::kUnreadable;
  // A file that appeared where the load found none has not been read.
  if (known_ == Known::kMissing && found == FileRead::kRead) return SaveProblem::kUnreadable;
  return SaveProblem::kNone;
}

// A success marks the file as read and saved and clears its bit; once no file fails, said_causes_
// resets so every cause can be said again. file must be below 32 for the shifts.
bool SaveProblemReports::Saved(StoredFileState& state, int file, SaveProblem problem) {
  if (problem == SaveProblem::kNone) {
    state.unsaved_ = false;
    state.known_ = StoredFileState::Known::kRead;
    failing_files_ &= ~(1u << file);
    if (failing_files_ == 0) said_causes_ = 0;
    return false;
  }
  state.unsaved_ = true;
  failing_files_ |= 1u << file;
  // Each file's read problem is its own, and said until a read succeeds.
  if (problem == SaveProblem::kUnreadable) return !std::exchange(state.unreadable_said_, true);
  // Causes share one bit each across both files: the settings file failing with kDiskFull tells,
  // and the profile file then failing with kDiskFull does not.
  const uint32_t cause = 1u << static_cast<int>(problem);
  const bool tell = (said_causes_ & cause) == 0;
  said_causes_ |= cause;
  return tell;
}

SaveProblemReports& SharedSaveReports() {
  // Never destroyed: a refresh worker may still save while the process
  // exits.
  static SaveProblemReports* const reports = new SaveProblemReports;
  return *reports;
}

// kUnreadable gets the unreadable message; every other problem gets its cause text followed by the
// text about the change.
std::u16string SaveProblemText(SaveProblem problem, std::u16string_view path) {
  if (problem == SaveProblem::kUnreadable) return UnreadableText(path);
  return WithPath(CauseKey(problem), path) + u" " + LanguageText(u"change acts until end");
}

std::u16string UnreadableText(std::u16string_view path) {
  return WithPath(u"file unreadable", path) + u" " + LanguageText(u"changes act until end");
}

}  // namespace tessaro
