/*
 * Gives each test a fresh settings folder and the program's globals at their start values, then
 * puts things back. The constructor makes the folder, moves the model catalogue aside, points the
 * settings folder at the new directory and resets the globals. The destructor resets them again,
 * restores the catalogue, clears the settings folder and deletes the directory. The file helpers
 * read and write by name inside that folder.
 */
#include "support/settings_sandbox.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>

#include "catalog/catalogues/language_table.h"
#include "catalog/common/utf.h"
#include "device/assignments/button_setting.h"
#include "device/assignments/program_profiles.h"
#include "device/detection/device_detection.h"
#include "device/stores/settings_store.h"
#include "shell/profiles/selection.h"
#include "support/fake_vxlib.h"

namespace test_support {
namespace {

// In memory when the system offers it: every save flushes to the disk,
// which on a busy disk makes the tests slow without testing more.
std::string MakeFolder() {
  const char* base = std::getenv("TMPDIR");
  // A non-empty TMPDIR wins; otherwise /dev/shm when it is a directory, else /tmp.
  const std::string root = base && *base ? base : std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
  std::string pattern = root + "/tessaro-settings-XXXXXX";
  // mkdtemp replaces the six X characters in place, so on success pattern holds the path it
  // created.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

void ResetGlobals() {
  fake_vxlib::Reset();
  {
    // Both lists are cleared while the lock is held.
    std::lock_guard hold(tessaro::ButtonSettingLock());
    tessaro::ButtonSettingList().clear();
    tessaro::ProgramProfileList().clear();
  }
  tessaro::SelectProfile(u"");
  tessaro::SlowdownEnabled = 0;
  tessaro::SlowdownModifier = 1;
  tessaro::SettingsLoaded = 0;
  {
    const tessaro::SettingsChange hold;
    tessaro::KeepUnreadEntries({});
  }
  tessaro::ForgetStoredFileStates();
  tessaro::LanguageId = 1033;
  tessaro::SelectedModel = -1;
  tessaro::CurrentDevice = 0;
  tessaro::MultipleModelsConnected = 0;
}

}  // namespace

// folder_ is declared first and so is made before the catalogue is moved out.
SettingsSandbox::SettingsSandbox() : folder_(MakeFolder()), saved_models_(std::move(tessaro::Models().models)) {
  // A moved-from vector is valid but unspecified, so it is cleared to leave a known empty
  // catalogue.
  tessaro::Models().models.clear();
  // The folder is handed on with a trailing slash; the helpers below add their own separator to
  // folder_.
  tessaro::SetSettingsFolder(tessaro::Utf8ToUtf16(folder_ + "/"));
  ResetGlobals();
}

SettingsSandbox::~SettingsSandbox() {
  // The globals are reset before the catalogue comes back, so nothing reset here sees the restored
  // models.
  ResetGlobals();
  tessaro::Models().models = std::move(saved_models_);
  tessaro::SetSettingsFolder(u"");
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(folder_, ignored);
}

void SettingsSandbox::ResetState() const { ResetGlobals(); }

std::string SettingsSandbox::FilePath() const { return folder_ + "/buttonSetting.json"; }

void SettingsSandbox::WriteSettingsFile(std::string_view text) const { WriteFile("buttonSetting.json", text); }

std::string SettingsSandbox::ReadSettingsFile() const { return ReadFile("buttonSetting.json"); }

void SettingsSandbox::WriteFile(std::string_view name, std::string_view text) const {
  // The temporary stream is flushed and closed at the end of the statement; if the file cannot be
  // opened nothing is written and no error is reported.
  std::ofstream(folder_ + "/" + std::string(name), std::ios::binary) << text;
}

std::string SettingsSandbox::ReadFile(std::string_view name) const {
  std::ifstream in(folder_ + "/" + std::string(name), std::ios::binary);
  // A missing file leaves the stream failed, so the iterator range is empty and the result is "".
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool SettingsSandbox::SettingsFileExists() const { return std::filesystem::exists(FilePath()); }

std::vector<std::string> SettingsSandbox::FolderEntries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_))
    names.push_back(entry.path().filename().string());
  // directory_iterator gives no particular order, hence the sort.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace test_support
