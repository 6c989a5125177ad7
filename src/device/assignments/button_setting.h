// The running button assignments: the process-wide list of them, its lock,
// and the one operation that keeps the list and the driver library's
// triggers in step.
#pragma once

#include "catalog/stored/assignment.h"
#include "device/assignments/setting_lock.h"

namespace tessaro {

// The lock that guards ButtonSettingList. Created on first use, so it exists
// before anyone can take it; waits are without time-out. Hold it only for
// the list itself: no settings load or save inside it.
SettingLock& ButtonSettingLock();

// The assignments in the order they were first made; no two share a trigger
// identity. Starts empty. Walk, grow or empty it only while holding
// ButtonSettingLock.
ButtonSettingArray& ButtonSettingList();

// A copy of the list taken under the lock.
ButtonSettingArray CopyButtonSettingList();

// ApplyToList's rule on ButtonSettingList, and the driver library told the
// change (the stored trigger installed, or removed with its old function),
// holding the lock for both. With an index of the list's identities (a
// load's, which holds SettingsChange, so nothing else changes the list
// meanwhile), the entry is found through it and the index kept in step.
void ApplyButtonSetting(const BUTTON_SETTING_DEF& setting, TriggerIdentityIndex* index = nullptr);

}  // namespace tessaro
