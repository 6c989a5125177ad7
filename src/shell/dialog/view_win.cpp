// What a settings load shows in the window. Loads run on refresh workers
// while they hold the settings lock: everything here posts to the
// window's thread and returns at once.
#include "shell/controls/slowdown.h"
#include "shell/dialog/tessaro_dlg_win.h"

namespace tessaro {

void CTessaroDlg::ShowSlowdown() {
  if (HWND w = window()) PostMessageW(w, kSlowdownViewMessage, 0, 0);
}

// What is stored when the message comes: a click on the check box handled
// after the load had posted it was saved after the load, and stands.
void CTessaroDlg::OnSlowdownView() {
  ShowStoredSlowdown(main_);
  InvalidateWindow();
}

void CTessaroDlg::StopRepaintTimer() { StopTimer(kRepaintTimer); }

}  // namespace tessaro
