/*
 * Keeps the process-wide list of per-program profiles and mirrors its changes into the driver
 * library. The copy and change operations hold ButtonSettingLock while they work on the list. When
 * a profile's assignments change, the whole profile is sent through ProgramProfileToDriver, and a
 * removed profile is sent with no triggers. ReplaceProgramProfiles compares a loaded list against
 * the running one, so only profiles that were removed or changed reach the library.
 */
#include "device/assignments/program_profiles.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>

#include "program_name.h"


namespace tessaro {
namespace {

void RemoveFromDriver(std::u16string_view program) {
  // Copied into a std::u16string so that the name handed to the library ends in a null terminator,
  // which a string_view need not have.
  const std::u16string name(program);
  VX_SetAppProfile(name.c_str(), nullptr, 0);
}

bool SameTriggers(const ButtonSettingArray& a, const ButtonSettingArray& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const BUTTON_SETTING_DEF& x, const BUTTON_SETTING_DEF& y) {
                      // Only the triggers are compared, so a change to function_name alone never
                      // resends a profile.
                      return std::memcmp(&x.trigger, &y.trigger, sizeof x.trigger) == 0;
                    });
}

}  // namespace

ProgramProfileArray& ProgramProfileList() {
  // Never destroyed, like ButtonSettingList.
  static ProgramProfileArray* const list = new ProgramProfileArray;
  return *list;
}

ProgramProfileArray CopyProgramProfileList() {
  std::lock_guard hold(ButtonSettingLock());
  return ProgramProfileList();
}

std::optional<ButtonSettingArray> CopyProfileEntries(std::u16string_view program) {
  std::lock_guard hold(ButtonSettingLock());
  // std::as_const selects the const overload of FindProgramProfile.
  const ProgramProfile* profile = FindProgramProfile(std::as_const(ProgramProfileList()), program);
  if (!profile) return std::nullopt;
  return profile->entries;
}

void ProgramProfileToDriver(const ProgramProfile& profile) {
  std::vector<VX_TRIGGER_DEF> triggers;
  triggers.reserve(profile.entries.size());
  for (const BUTTON_SETTING_DEF& entry : profile.entries) triggers.push_back(entry.trigger);
  // The library keeps only profiles that assign something: an empty one
  // acts as the default does anyway.
  VX_SetAppProfile(profile.program.c_str(), triggers.data(), static_cast<int>(triggers.size()));
}

bool ApplyProfileSetting(std::u16string_view program, const BUTTON_SETTING_DEF& setting) {
  std::lock_guard hold(ButtonSettingLock());
  ProgramProfile* profile = FindProgramProfile(ProgramProfileList(), program);
  if (!profile) return false;
  if (ApplyToList(profile->entries, setting).kind != ListChange::kNone) ProgramProfileToDriver(*profile);
  return true;
}

bool AddProgramProfile(std::u16string_view program, std::u16string_view path) {
  // The name is checked before the lock is taken. A new profile is not sent to the library,
  // because an empty one acts like the default.
  if (!ValidProgramName(program)) return false;
  std::lock_guard hold(ButtonSettingLock());
  ProgramProfileArray& list = ProgramProfileList();
  if (FindProgramProfile(list, program)) return false;
  list.push_back({std::u16string(program), std::u16string(path), {}});
  return true;
}

bool RemoveProgramProfile(std::u16string_view program) {
  std::lock_guard hold(ButtonSettingLock());
  ProgramProfileArray& list = ProgramProfileList();
  ProgramProfile* profile = FindProgramProfile(list, program);
  if (!profile) return false;
  // Uses the stored spelling of the name, and runs before the erase, which would invalidate
  // profile.
  RemoveFromDriver(profile->program);
  // profile - list.data() turns the pointer back into an index for the iterator.
  list.erase(list.begin() + (profile - list.data()));
  return true;
}

int RemoveProfileModelAssignments(std::u16string_view program, const MODEL_DEF& model) {
  std::lock_guard hold(ButtonSettingLock());
  ProgramProfile* profile = FindProgramProfile(ProgramProfileList(), program);
  if (!profile) return 0;
  const auto removed =
      std::erase_if(profile->entries, [&](const BUTTON_SETTING_DEF& e) { return TriggerOfModel(e.trigger, model); });
  if (removed > 0) ProgramProfileToDriver(*profile);
  return static_cast<int>(removed);
}

void ReplaceProgramProfiles(ProgramProfileArray loaded) {
  std::lock_guard hold(ButtonSettingLock());
  ProgramProfileArray& list = ProgramProfileList();
  for (const ProgramProfile& old : list) {
    if (!FindProgramProfile(std::as_const(loaded), old.program)) RemoveFromDriver(old.program);
  }
  for (const ProgramProfile& profile : loaded) {
    const ProgramProfile* old = FindProgramProfile(std::as_const(list), profile.program);
    // Removals are done before this loop. A profile whose triggers match the old ones byte for
    // byte is not sent again.
    if (!old || !SameTriggers(old->entries, profile.entries)) ProgramProfileToDriver(profile);
  }
  list = std::move(loaded);
}

}  // namespace tessaro
