#include "device/stores/profile_store.h"

#include <cstring>
#include <functional>
#include <mutex>
#include <vector>

#include "catalog/catalogues/language_table.h"
#include "catalog/packages/package.h"
#include "catalog/stored/document_text.h"
#include "catalog/stored/file_replace.h"
#include "catalog/stored/profile_document.h"
#include "device/assignments/program_profiles.h"
#include "device/stores/settings_store.h"
#include "device/stores/stored_file_state.h"

namespace tessaro {
namespace {

constexpr int kAsideAttempts = 100;

// Guarded by SettingsChange; never destroyed, as a refresh worker may still
// load while the process exits.
struct StoreState {
  bool loaded = false;
  // The file is damaged and still in its place: saves must not replace it.
  bool damaged_in_place = false;
  // The damaged bytes the user was last told of.
  size_t reported_hash = 0;
  size_t reported_size = 0;
  StoredFileState file;
};

StoreState& State() {
  static StoreState* const state = new StoreState;
  return *state;
}

std::u16string AsideName(int attempt) {
  std::u16string name = SettingsFolder() + std::u16string(kDamagedProfileFileName);
  if (attempt > 1) {
    const std::string number = std::to_string(attempt);
    name += u'-';
    name.append(number.begin(), number.end());
  }
  return name + u".json";
}

bool KeepAside(const std::u16string& path) {
  for (int attempt = 1; attempt <= kAsideAttempts; ++attempt) {
    if (RenameFileKeepingOthers(path, AsideName(attempt))) return true;
  }
  return false;
}

// key: the message's text, which says where the damaged file is now.
void ReportOnce(SettingsView& view, std::string_view damaged, std::u16string_view key) {
  StoreState& state = State();
  const size_t hash = std::hash<std::string_view>{}(damaged);
  if (state.reported_hash == hash && state.reported_size == damaged.size()) return;
  state.reported_hash = hash;
  state.reported_size = damaged.size();
  view.ShowMessage(LanguageText(key));
}

}  // namespace

std::u16string ProfileFilePath() { return SettingsFolder() + std::u16string(kProfileFileName); }

void LoadProgramProfiles(SettingsView& view) {
  const SettingsChange serialise;
  StoreState& state = State();
  state.loaded = true;
  // A change that could not be saved acts until Tessaro ends.
  if (!state.file.LoadReads()) return;
  const std::u16string path = ProfileFilePath();
  std::vector<uint8_t> bytes;
  const StoredFileState::LoadPlan plan = state.file.Loaded(ReadFileTelling(path, bytes));
  if (plan.tell_unreadable) view.ShowMessage(UnreadableText(path));
  // Could not be read: the profiles that act stay, and so does the file.
  if (plan.source == StoredFileState::Source::kMemory) return;
  state.damaged_in_place = false;
  if (plan.source == StoredFileState::Source::kNothing) {
    ReplaceProgramProfiles({});
    return;
  }
  ProfileDocument read = ReadProfileDocument(DocumentText(bytes));
  const bool damaged = read.damaged;
  ReplaceProgramProfiles(std::move(read.profiles));
  if (!damaged) return;
  // One the user marked read-only stays where it is, as the settings file
  // does; the saves are refused until the mark is taken away.
  const bool stays = MarkedReadOnly(path) || !KeepAside(path);
  ReportOnce(view, DocumentText(bytes), stays ? u"profiles damaged kept" : u"profiles damaged");
  if (stays) {
    state.damaged_in_place = true;
    return;
  }
  // What could be read, so the next load finds it, and the user's next
  // change does not lose it. Should this fail, the next save writes it.
  ReplaceFileContents(path, FormatProfileDocument(CopyProgramProfileList()));
}

bool SaveProgramProfiles() {
  const SettingsChange serialise;
  StoreState& state = State();
  if (!state.loaded) return false;
  const std::u16string path = ProfileFilePath();
  std::vector<uint8_t> current;
  FileRead found = ReadFileTelling(path, current);
  SaveProblem problem = state.file.MayWrite(found, true);
  if (problem == SaveProblem::kNone && state.damaged_in_place) {
    if (MarkedReadOnly(path)) {
      problem = SaveProblem::kReadOnly;
    } else if (!KeepAside(path)) {
      problem = SaveProblem::kDamagedInPlace;
    } else {
      state.damaged_in_place = false;
      found = FileRead::kMissing;
    }
  }
  if (problem == SaveProblem::kNone) {
    const std::string document = FormatProfileDocument(CopyProgramProfileList());
    const bool same = found == FileRead::kRead && current.size() == document.size() &&
                      std::memcmp(current.data(), document.data(), document.size()) == 0;
    if (!same) problem = ProblemOf(ReplaceFileContents(path, document));
  }
  if (SharedSaveReports().Saved(state.file, kProfileFileIndex, problem)) ShowMessage(SaveProblemText(problem, path));
  return problem == SaveProblem::kNone;
}

void ForgetProfileFileState() {
  const SettingsChange serialise;
  State() = StoreState();
}

}  // namespace tessaro
