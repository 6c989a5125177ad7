/*
 * Keeps the settings folder under its own mutex, and holds the recursive change mutex that
 * serialises loads, saves and changes. Also holds the entries the last load could not read and
 * what Tessaro knows of the settings file. A save reads the file as it is now and asks
 * StoredFileState whether it may write. It then builds the document from ButtonSettingList plus
 * the unread entries, or from the file's own entries before the first load. The file is replaced
 * only when those bytes differ from it.
 */
#include "device/stores/settings_store.h"

#include <cstring>
#include <exception>
#include <nlohmann/json.hpp>
#include <vector>

#include "catalog/catalogues/language_table.h"
#include "catalog/common/json_values.h"
#include "catalog/common/message_box.h"
#include "catalog/packages/package.h"
#include "catalog/stored/document_text.h"
#include "catalog/stored/file_replace.h"
#include "catalog/stored/settings_document.h"
#include "device/assignments/button_setting.h"
#include "device/stores/profile_store.h"
#include "device/stores/settings_damage_report.h"

namespace tessaro {
namespace {

struct Folder {
  std::mutex mutex;
  std::u16string path;
};

// These two are never destroyed: a refresh worker may still load while the
// process exits.
Folder& TheFolder() {
  // Heap-allocated and never freed, so a late caller never meets a destroyed mutex or string.
  static Folder* const folder = new Folder;
  return *folder;
}

std::recursive_mutex& ChangeMutex() {
  // Recursive because a change that holds SettingsChange calls SaveButtonSettings or a load, which
  // take it again on the same thread.
  static std::recursive_mutex* const mutex = new std::recursive_mutex;
  return *mutex;
}

// Guarded by the change mutex, never destroyed like it.
std::vector<std::string>& UnreadEntries() {
  static std::vector<std::string>* const entries = new std::vector<std::string>;
  return *entries;
}

std::string FormatCurrentList(const SettingsGlobals& globals, const std::vector<std::string>& carried) {
  // ButtonSettingLock is taken inside whatever SettingsChange the caller holds, which keeps the
  // lock order the header requires.
  std::lock_guard hold(ButtonSettingLock());
  return FormatSettingsDocument(globals, ButtonSettingList(), carried);
}

// Until the first load the list does not hold the file's assignments yet
// (a language or slowdown change can come first): they are carried over as
// the file has them rather than replaced by nothing.
std::string DocumentBeforeFirstLoad(const SettingsGlobals& globals, const std::vector<uint8_t>& current) {
  nlohmann::json stored;
  // The stored entries are copied as dumped JSON text, unread. For example, a file with two
  // entries gives two texts written after an empty list.
  if (ParseJsonDocument(DocumentText(current), stored) && stored.is_object()) {
    const auto entries = stored.find("trigger_setting");
    if (entries != stored.end() && entries->is_array()) {
      std::vector<std::string> texts;
      for (const nlohmann::json& entry : *entries) texts.push_back(entry.dump());
      return FormatSettingsDocument(globals, {}, texts);
    }
  }
  // A file that does not parse, or has no "trigger_setting" array, falls back to the list as it
  // stands, with nothing carried.
  return FormatCurrentList(globals, {});
}

}  // namespace

std::u16string SettingsFolder() {
  std::lock_guard hold(TheFolder().mutex);
  return TheFolder().path;
}

void SetSettingsFolder(std::u16string folder) {
  std::lock_guard hold(TheFolder().mutex);
  TheFolder().path = std::move(folder);
}

std::u16string SettingsFolderBelow(std::u16string_view documents) {
  std::u16string folder(documents);
  // For example, "C:\Docs" and "C:\Docs\" both give "C:\Docs\Vornel\", and an empty documents path
  // gives "\Vornel\".
  if (folder.empty() || folder.back() != u'\\') folder += u'\\';
  return folder + u"Vornel\\";
}

std::u16string SettingsFilePath() { return SettingsFolder() + std::u16string(kSettingsFileName); }

SettingsChange::SettingsChange() : hold_(ChangeMutex()) {}

void KeepUnreadEntries(std::vector<std::string> entries) { UnreadEntries() = std::move(entries); }

int32_t ReadStoredLanguageId(int32_t system_language_id) {
  std::vector<uint8_t> bytes;
  nlohmann::json document;
  if (!ReadWholeFile(SettingsFilePath(), bytes) || !ParseJsonDocument(DocumentText(bytes), document) ||
      !document.is_object())
    return system_language_id;
  const auto found = document.find("language id");
  // A missing or null member falls back here; a member of the wrong type falls back through the
  // catch below.
  if (found == document.end() || found->is_null()) return system_language_id;
  try {
    return ReadJsonInt(document, "language id");
  } catch (const nlohmann::json::exception&) {
    return system_language_id;
  }
}

StoredFileState& SettingsFileState() {
  static StoredFileState* const state = new StoredFileState;
  return *state;
}

void ForgetStoredFileStates() {
  const SettingsChange serialise;
  SettingsFileState() = StoredFileState();
  SharedSaveReports() = SaveProblemReports();
  SettingsDamageReport::Forget();
  ForgetProfileFileState();
}

std::string ActingDocument() {
  const SettingsGlobals globals{LanguageId.load(), SlowdownEnabled.load(), SlowdownModifier.load()};
  try {
    // Before the first load the list does not hold the file's assignments, so only the globals are
    // formatted.
    return SettingsLoaded.load() ? FormatCurrentList(globals, UnreadEntries())
                                 : FormatSettingsDocument(globals, {}, {});
  } catch (const std::exception&) {
    return "{}";
  }
}

bool SaveButtonSettings() {
  const SettingsChange serialise;
  const std::u16string path = SettingsFilePath();
  std::vector<uint8_t> current;
  const FileRead found = ReadFileTelling(path, current);
  StoredFileState& state = SettingsFileState();
  // The second argument tells MayWrite whether the list reflects a load yet.
  SaveProblem problem = state.MayWrite(found, SettingsLoaded.load() != 0);
  if (problem == SaveProblem::kNone) {
    std::string document;
    try {
      const SettingsGlobals globals{LanguageId.load(), SlowdownEnabled.load(), SlowdownModifier.load()};
      document = SettingsLoaded.load() ? FormatCurrentList(globals, UnreadEntries())
                                       : DocumentBeforeFirstLoad(globals, current);
    } catch (const std::exception&) {
      // Writing what was built so far would drop every assignment.
      ShowMessage(u"error write");
      return false;
    }
    // Equal bytes skip the write and leave problem at kNone. For example, a 120-byte file that
    // matches the 120-byte document is not rewritten.
    const bool same = found == FileRead::kRead && current.size() == document.size() &&
                      std::memcmp(current.data(), document.data(), document.size()) == 0;
    if (!same) problem = ProblemOf(ReplaceFileContents(path, document));
  }
  if (SharedSaveReports().Saved(state, kSettingsFileIndex, problem)) ShowMessage(SaveProblemText(problem, path));
  return problem == SaveProblem::kNone;
}

}  // namespace tessaro
