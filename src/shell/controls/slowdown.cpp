/*
 * Slowdown settings changes update the stored globals inside a SettingsChange scope, send the
 * combined value to the driver library, then save the button settings. ShowStoredSlowdown copies
 * the stored values back into the panel widgets.
 */
#include "shell/controls/slowdown.h"

#include "catalog/common/utf.h"
#include "device/stores/settings_store.h"
#include "ui/key_capture/logic.h"
#include "vxlib.h"

namespace tessaro {
namespace {

constexpr int32_t kSlowdownKeyCount = 8;

// Switching off sends 0 but leaves SlowdownModifier as it is, so switching on again sends the keys
// chosen before.
void SendSlowdown() { VX_SetSlowdoenModifier(SlowdownEnabled ? SlowdownModifier.load() : 0, kSlowdownKeyCount); }

}  // namespace

void SetSlowdownEnabled(bool enabled) {
  const SettingsChange change;
  SlowdownEnabled = enabled ? 1 : 0;
  SendSlowdown();
  SaveButtonSettings();
}

// Folding happens before sending, so the driver always gets a value of 0 to 15. For example,
// captured 0x21 gives (0x21 | 0x02) & 0xF = 3.
int32_t SetSlowdownKeys(int32_t captured_bits) {
  const SettingsChange change;
  SlowdownModifier = FoldModifiers(captured_bits);
  SendSlowdown();
  SaveButtonSettings();
  return SlowdownModifier;
}

void ShowStoredSlowdown(MainPanelWidgets& main) {
  main.slowdown.checked = SlowdownEnabled != 0;
  CopyToField(ModifierText(SlowdownModifier), main.modifier.text, kWidgetTextLength);
  main.modifier.visible = main.slowdown.visible;
  main.modifier.remeasure = true;
}

}  // namespace tessaro
