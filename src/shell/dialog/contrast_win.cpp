// High contrast: the window, its open list and the key capture dialog
// (which follows on its own) take the system's high-contrast colours while
// the mode is on, and the skin's again when it goes off; a change of the
// system's colours while it is on shows at once.
#include "shell/dialog/main_window_state.h"
#include "shell/dialog/tessaro_dlg_win.h"
#include "ui/panel/system_contrast_win.h"

namespace tessaro {

void CTessaroDlg::FollowContrast() {
  if (!UiReady) return;
  SkinPanel& panel = main_.panel;
  const std::optional<SystemColors> system = SystemHighContrast();
  if (system == panel.high_contrast) return;
  if (system) {
    ApplyHighContrast(panel, *system);
  } else {
    // The widgets copy the skin's blocks again as at start, where some
    // take them changed (the title bar's translucent ones).
    RestoreColors(panel, skin_colors_);
    RescaleMainPanel(main_, parts_.widgets, panel.client, panel.scale, panel.panel_style.font_size);
    // The modifier widget follows the slowdown box's text, measured when drawn.
    RestartTimer(kLanguageLayoutTimer, 10);
  }
  // The markers' text colours are the column's to set.
  RebuildFunctionMenu();
  if (popup_list_) popup_list_->Recolor(MenuColorsOf(panel));
  InvalidateWindow();
}

}  // namespace tessaro
