/*
 * Reloads the stored button settings and program profiles into the view, detects devices for the
 * window, then rebuilds the marker column.
 */
#include "shell/dialog/device_refresh.h"

#include "device/detection/device_detection.h"
#include "device/stores/profile_store.h"
#include "device/stores/settings_store.h"

namespace tessaro {

void RunDeviceRefresh(SettingsView& view, MainWindowControl& window) {
  LoadButtonSettings(view);
  LoadProgramProfiles(view);
  DetectDevices(window);
  window.RebuildFunctionMenu();
}

}  // namespace tessaro
