// One device refresh, run on a worker thread of its own: the stored
// assignments and the programs' profiles go to the driver library again, the connected devices are
// matched to models, and the marker column is rebuilt.
#pragma once

#include "device/detection/main_window.h"
#include "device/stores/settings_view.h"

namespace tessaro {

void RunDeviceRefresh(SettingsView& view, MainWindowControl& window);

}  // namespace tessaro
