/*
 * Switches the display language and renames the stored assignments to match, all under one
 * settings change. ChangeLanguage loads the new texts and detects devices. It then reloads the
 * function catalogue while PreviousLanguageId is set, which yields an old-to-new name map, and
 * passes that map to RenameAssignments. Finally it saves both files and asks the window to repaint
 * and lay out again.
 */
#include "shell/controls/language.h"

#include <mutex>

#include "catalog/catalogues/function_catalogue.h"
#include "catalog/catalogues/language_table.h"
#include "catalog/common/utf.h"
#include "device/assignments/button_setting.h"
#include "device/assignments/program_profiles.h"
#include "device/detection/device_detection.h"
#include "device/stores/profile_store.h"
#include "device/stores/settings_store.h"

namespace tessaro {
namespace {

// A name as the name field holds it.
std::u16string AsStored(std::u16string_view name) {
  // A round trip through a buffer of the field's size gives the name as an entry would hold it,
  // cut when too long.
  char16_t field[kFunctionNameUnits];
  CopyToField(name, field, kFunctionNameUnits);
  return std::u16string(field, FieldLength(field, kFunctionNameUnits));
}

}  // namespace

int RenameAssignments(const std::unordered_map<std::u16string, std::u16string>& new_names) {
  if (new_names.empty()) return 0;
  // Names longer than the field were stored cut, and are found cut.
  std::unordered_map<std::u16string, const std::u16string*> by_stored_name;
  // Keys are the cut old names, values point into new_names. When two old names cut to the same
  // key, the first one emplaced wins.
  for (const auto& [old_name, new_name] : new_names) by_stored_name.emplace(AsStored(old_name), &new_name);
  std::lock_guard hold(ButtonSettingLock());
  int renamed = 0;
  // Every matching entry is renamed; the count covers the global list and every profile's entries.
  const auto rename = [&](ButtonSettingArray& list) {
    for (BUTTON_SETTING_DEF& entry : list) {
      const std::u16string name(entry.function_name, FieldLength(entry.function_name, kFunctionNameUnits));
      const auto found = by_stored_name.find(name);
      if (found == by_stored_name.end()) continue;
      CopyToField(*found->second, entry.function_name, kFunctionNameUnits);
      ++renamed;
    }
  };
  rename(ButtonSettingList());
  for (ProgramProfile& profile : ProgramProfileList()) rename(profile.entries);
  return renamed;
}

bool ChangeLanguage(int32_t lcid, MainWindowControl& window, LanguageView& view) {
  // The change is taken before the check, so the comparison and the update of LanguageId both run
  // under it.
  const SettingsChange change;
  if (lcid == LanguageId) return false;
  PreviousLanguageId = LanguageId.load();
  LanguageId = lcid;
  LoadLanguage(lcid);
  view.ShowLanguageTexts();
  DetectDevices(window);
  // The reload maps each function's name in the previous language to its
  // new one while PreviousLanguageId is set.
  LoadFunctionCatalogue();
  RenameAssignments(FunctionCatalogueSnapshot()->function_name_translation);
  // Cleared to -1 once the map has been applied.
  PreviousLanguageId = -1;
  window.RebuildFunctionMenu();
  SaveButtonSettings();
  SaveProgramProfiles();
  window.InvalidateWindow();
  view.LayOutAgain();
  return true;
}

}  // namespace tessaro
