// The model list widget opens a list of the other connected models; a
// choice shows that model.
#include <cmath>

#include "device/detection/device_detection.h"
#include "shell/controls/handlers_win.h"
#include "shell/controls/model_list.h"
#include "shell/controls/popup_win.h"
#include "shell/dialog/main_window_state.h"
#include "shell/dialog/tessaro_dlg_win.h"
#include "ui/item_list/logic.h"

namespace tessaro {
namespace {

constexpr float kModelListScale = 1.2f;
constexpr float kModelListWidth = 680.0f;

// The popup list's choice thread.
void OnModelChosen(int32_t, _QnItemListDB row) {
  if (CTessaroDlg* dialog = MainDialog()) ChooseModel(row.id, dialog->control());
}

}  // namespace

void OpenModelMenu(PanelWidget& widget) {
  CTessaroDlg* dialog = MainDialog();
  if (!dialog || !MainPopupList()) return;
  // Rows scale with the interface, as every list's do.
  const float scale = kModelListScale * UiScale;
  const int side = static_cast<int>(std::ceil(RowIconSide(scale)));
  const RowArray rows = BuildModelMenuRows(Models().models, SelectedModel, [dialog, side](int32_t index) {
    return dialog->model_pictures().Get(index, side);
  });
  if (rows.empty()) return;
  OpenPopupList(rows, {BelowWidget(widget), true, scale, static_cast<int>(kModelListWidth * UiScale), &OnModelChosen});
}

}  // namespace tessaro
