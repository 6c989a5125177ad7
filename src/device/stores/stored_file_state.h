// What a stored file's state leads to, for the settings file and the
// profile file alike: whether a load takes the file, whether a save may
// replace it, and what the user is told. No file is touched here; the
// stores read and write, and ask this before and after.
//
//   file at load      | what acts                       | told
//   ------------------+---------------------------------+---------------------
//   read              | the file                        | (its damage: errr)
//   missing           | the model defaults              | nothing
//   unreadable/locked | what acted before (at start:    | once, until a read
//                     | the model defaults)             | succeeds
//   any, while a      | what acts now: the file is not  | nothing
//   change is unsaved | read again (the first load of  |
//                     | all reads it)                   |
//
//   save              | written?                        | told
//   ------------------+---------------------------------+---------------------
//   file known        | yes                             | nothing
//   last load could   | no, the file is kept            | the read's message,
//   not read it, or a |                                 | if not yet said
//   file appeared     |                                 |
//   that was missing  |                                 |
//   write fails       | no, the old file stays          | once per cause
//
// A change whose save fails acts until Tessaro ends: the loads keep what
// acts instead of reading the file, and the next save that succeeds writes
// it with everything else. While the file is not known, no save succeeds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "catalog/packages/package.h"
#include "catalog/stored/file_replace.h"

namespace tessaro {

// The two stored files, for SaveProblemReports.
inline constexpr int kSettingsFileIndex = 0;
inline constexpr int kProfileFileIndex = 1;

// Why a save wrote nothing.
enum class SaveProblem : int32_t {
  kNone,
  kUnreadable,    // the file is there but Tessaro has not read it
  kAccessDenied,  // Windows refused (Controlled Folder Access, rights)
  kDiskFull,
  kReadOnly,        // the user marked the file read-only
  kDamagedInPlace,  // a damaged profile file could not be moved aside
  kFailed,          // anything else (the folder is gone, the file is held)
};

SaveProblem ProblemOf(WriteResult result);

class StoredFileState {
 public:
  // Where a load takes what is to act from.
  enum class Source {
    kFile,     // the bytes it read
    kNothing,  // there is no file: the defaults
    kMemory,   // what acts now stays
  };
  struct LoadPlan {
    Source source = Source::kFile;
    bool tell_unreadable = false;  // say now that the file could not be read
  };

  // False while a change acts that is not saved: the load does not read.
  // The first load always reads: a save before it (a language switch)
  // that failed leaves the file's assignments to be taken.
  bool LoadReads() const { return !unsaved_ || known_ == Known::kNotYet; }
  // After the load's read (not called when LoadReads is false: then the
  // source is kMemory and nothing is said).
  LoadPlan Loaded(FileRead found);

  // Before a save writes, with what a read of the file found just now:
  // kNone when it may replace the file, else why not. A load that has not
  // yet happened (first_load_done false) knows nothing of the file, which
  // a save may then replace only when it builds on the bytes just read.
  SaveProblem MayWrite(FileRead found, bool first_load_done);

  bool unsaved() const { return unsaved_; }

 private:
  friend class SaveProblemReports;
  enum class Known { kNotYet, kRead, kMissing, kUnreadable };
  Known known_ = Known::kNotYet;
  bool unsaved_ = false;
  bool unreadable_said_ = false;
};

// The save problems said, shared by both files: a cause is said once
// (a language switch that saves both files into a protected folder gives
// one message), and said again after every failing file has been saved.
class SaveProblemReports {
 public:
  // What a save of `file` (0 the settings file, 1 the profile file, with
  // its state) came to: kNone, the file holds what acts. True when the
  // user is to be told of the problem now; the caller says it.
  bool Saved(StoredFileState& file_state, int file, SaveProblem problem);

 private:
  uint32_t failing_files_ = 0;
  uint32_t said_causes_ = 0;
};

// The reports both stores share; used while SettingsChange is held.
SaveProblemReports& SharedSaveReports();

// The message for a problem (never kNone, kUnreadable included) of the file
// at path, in the current language: the cause, then what becomes of the
// change.
std::u16string SaveProblemText(SaveProblem problem, std::u16string_view path);
// The message for a file that could not be read.
std::u16string UnreadableText(std::u16string_view path);

}  // namespace tessaro
