// One stored assignment: the record that pairs a function's display name
// with its driver trigger, lists of them, and the rule that installs,
// replaces or removes one assignment in such a list. Plain data shared by
// the stored files and the running assignments.
#pragma once

#include <cstddef>
#include <vector>

#include "catalog/catalogues/model_catalogue.h"
#include "trigger_identity.h"
#include "vxlib.h"

namespace tessaro {

inline constexpr size_t kFunctionNameUnits = 64;

// One assignment. Plain data, copied by value; builders start from a zeroed
// record.
struct BUTTON_SETTING_DEF {
  char16_t function_name[kFunctionNameUnits];  // zero-terminated, at most 63 units
  VX_TRIGGER_DEF trigger;                      // handed to the driver unchanged
};

static_assert(sizeof(BUTTON_SETTING_DEF) == 2 * kFunctionNameUnits + sizeof(VX_TRIGGER_DEF));
static_assert(offsetof(BUTTON_SETTING_DEF, function_name) == 0);
static_assert(offsetof(BUTTON_SETTING_DEF, trigger) == 128);

// Marks a function block that assigns nothing: applying it removes the
// trigger so the button does its own action again.
inline constexpr uint8_t kNoAssignmentType = 255;

// Slot numbers, which name a trigger to the driver but take no part in its
// identity: a function chosen in the menu for button p of catalogue model m;
// a model's default for its HID entry u (programmed by every settings
// load). An assignment restored from the file has its position there.
inline uint16_t MenuSlot(int model_index, int button) { return static_cast<uint16_t>(button + 16 * model_index); }
inline uint16_t DefaultSlot(int model_index, int hid_entry) {
  return static_cast<uint16_t>(3000 + 12 * model_index + hid_entry);
}

using ButtonSettingArray = std::vector<BUTTON_SETTING_DEF>;

// A zeroed trigger carrying the model's identifiers (model id, pid and vid
// in 16 bits, the USB ids whole) and swap45; the caller adds the button.
VX_TRIGGER_DEF ModelTrigger(const MODEL_DEF& model);

// Whether the trigger carries the model's identifiers (those ModelTrigger
// sets, swap45 aside), whatever its button.
bool TriggerOfModel(const VX_TRIGGER_DEF& trigger, const MODEL_DEF& model);

// What applying an assignment did to a list, and so what the driver library
// is to be told: the trigger to install (the entry as it stands now) or to
// remove (the entry that went, with its old function).
struct ListChange {
  enum Kind { kNone, kInstall, kRemove } kind = kNone;
  VX_TRIGGER_DEF trigger{};
};

// Installs, replaces or removes one assignment in a list of assignments;
// the caller holds whatever guards the list:
//  - an entry of the same identity exists: a function of type 255 removes
//    the entry (the change names the stored trigger, with its old
//    function); any other function overwrites the entry in place;
//  - none exists: type 255 does nothing; otherwise the setting is appended.
// With an index of the list's identities the entry is found through it and
// the index kept in step, instead of walking the list.
ListChange ApplyToList(ButtonSettingArray& list, const BUTTON_SETTING_DEF& setting,
                       TriggerIdentityIndex* index = nullptr);

}  // namespace tessaro
