#include "device/assignments/button_setting.h"

#include <mutex>

namespace tessaro {

// Both live until the process ends: a refresh worker may still be running
// while the process exits, and must not find them destroyed.
SettingLock& ButtonSettingLock() {
  static SettingLock* const lock = CreateButtonSettingLock().release();
  return *lock;
}

ButtonSettingArray& ButtonSettingList() {
  static ButtonSettingArray* const list = new ButtonSettingArray;
  return *list;
}

ButtonSettingArray CopyButtonSettingList() {
  std::lock_guard hold(ButtonSettingLock());
  return ButtonSettingList();
}

void ApplyButtonSetting(const BUTTON_SETTING_DEF& setting, TriggerIdentityIndex* index) {
  std::lock_guard hold(ButtonSettingLock());
  const ListChange change = ApplyToList(ButtonSettingList(), setting, index);
  if (change.kind == ListChange::kInstall) VX_SetTriggerEvent(change.trigger);
  if (change.kind == ListChange::kRemove) VX_RemoveModelTriggerEvent(change.trigger);
}

}  // namespace tessaro
