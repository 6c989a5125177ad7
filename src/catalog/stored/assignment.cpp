/*
 * Builds a model's base trigger, tests whether a trigger belongs to a model, and applies one
 * assignment to a list. The entry is found by trigger identity, either through an optional index
 * or by walking the list.
 */
#include "catalog/stored/assignment.h"

#include <algorithm>

namespace tessaro {

VX_TRIGGER_DEF ModelTrigger(const MODEL_DEF& model) {
  VX_TRIGGER_DEF trigger{};
  // The casts keep only the low 16 bits, so a model id of 0x12345 is stored as 0x2345.
  trigger.model_id = static_cast<uint16_t>(model.model_id);
  trigger.pid = static_cast<uint16_t>(model.pid);
  trigger.vid = static_cast<uint16_t>(model.vid);
  trigger.usb_vid = static_cast<uint32_t>(model.usb_vid);
  trigger.usb_pid = static_cast<uint32_t>(model.usb_pid);
  trigger.swap45 = static_cast<uint8_t>(model.swap45);
  return trigger;
}

bool TriggerOfModel(const VX_TRIGGER_DEF& trigger, const MODEL_DEF& model) {
  const VX_TRIGGER_DEF own = ModelTrigger(model);
  // swap45 and the button are left out, so a trigger for any button of the model matches.
  return trigger.model_id == own.model_id && trigger.usb_pid == own.usb_pid && trigger.usb_vid == own.usb_vid &&
         trigger.pid == own.pid && trigger.vid == own.vid;
}

ListChange ApplyToList(ButtonSettingArray& list, const BUTTON_SETTING_DEF& setting, TriggerIdentityIndex* index) {
  auto found = list.end();
  if (index) {
    if (const auto position = index->Find(setting.trigger))
      found = list.begin() + static_cast<std::ptrdiff_t>(*position);
  } else {
    found = std::find_if(list.begin(), list.end(), [&](const BUTTON_SETTING_DEF& entry) {
      return SameTriggerIdentity(entry.trigger, setting.trigger);
    });
  }
  const bool remove = setting.trigger.function.type == kNoAssignmentType;
  if (found == list.end()) {
    if (remove) return {};
    list.push_back(setting);
    // The new entry is last, so its position is size() - 1.
    if (index) index->Add(setting.trigger, list.size() - 1);
    return {ListChange::kInstall, list.back().trigger};
  }
  if (remove) {
    // The driver is told the trigger it holds, old function included.
    const ListChange change{ListChange::kRemove, found->trigger};
    list.erase(found);
    // The erase shifts every later entry down by one, so the positions are rebuilt from the list
    // rather than patched.
    if (index)
      index->Rebuild(list, [](const BUTTON_SETTING_DEF& entry) -> const VX_TRIGGER_DEF& { return entry.trigger; });
    return change;
  }
  *found = setting;
  return {ListChange::kInstall, found->trigger};
}

}  // namespace tessaro
