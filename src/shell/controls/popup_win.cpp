/*
 * Opens the main dialog's shared popup list with the given rows and options. The list's scale and
 * width are adjusted when the anchor lies on a different monitor from the window.
 */
#include "shell/controls/popup_win.h"

#include "shell/dialog/tessaro_dlg_win.h"
#include "shell/dialog/window_geometry.h"
#include "shell/dialog/work_area_win.h"

namespace tessaro {

QnItemList* MainPopupList() {
  CTessaroDlg* dialog = MainDialog();
  QnItemList* list = dialog ? dialog->popup_list() : nullptr;
  // A list whose window does not exist counts as none.
  return list && list->window() ? list : nullptr;
}

void OpenPopupList(const RowArray& rows, const PopupOpening& opening) {
  QnItemList* list = MainPopupList();
  if (!list) return;
  // An open list is closed first, so the new rows replace the old ones.
  if (list->IsOpen()) list->CloseList();
  list->SetRows(rows, 0, 0, 0);
  list->current_position = opening.current_position;
  list->icon_column = opening.icon_column;
  list->on_choice = opening.on_choice;
  // Lists are sized for the window's monitor; one that opens on another
  // (the tray menu there) takes that monitor's scale.
  float factor = 1.0f;
  // Without a dialog the factor stays 1.
  if (CTessaroDlg* dialog = MainDialog())
    factor = ListScaleFactor(WorkAreaOf(MonitorFromWindow(dialog->window(), MONITOR_DEFAULTTONEAREST)),
                             WorkAreaOf(MonitorFromPoint(opening.anchor, MONITOR_DEFAULTTONEAREST)));
  // Both scale and width take the factor; for example, width 612 with factor 1.5 opens 918 wide.
  list->OpenAt(opening.anchor.x, opening.anchor.y, 0, opening.scale * factor, static_cast<int>(opening.width * factor));
}

POINT BelowWidget(const PanelWidget& widget) {
  // The point starts in client coordinates and is converted to the screen only while a dialog
  // exists.
  POINT point{static_cast<LONG>(widget.rect.x), static_cast<LONG>(widget.rect.y + widget.rect.height)};
  if (CTessaroDlg* dialog = MainDialog()) ClientToScreen(dialog->window(), &point);
  return point;
}

}  // namespace tessaro
