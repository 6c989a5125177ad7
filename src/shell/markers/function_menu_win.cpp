/*
 * Windows side of the markers' function menu: OpenFunctionMenu fills the main popup list with the
 * rows the marker allows, preselects its current function and sets OnFunctionChosen as the
 * handler. Each choice runs ChooseFunction with a host that captures keys through the dialog,
 * sleeps for pauses and queues a column rebuild. AddFunctionMenu hands the opener and the rebuild
 * request to the main dialog.
 */
#include "shell/markers/function_menu_win.h"

#include <memory>
#include <optional>

#include "catalog/catalogues/function_catalogue.h"
#include "catalog/catalogues/language_table.h"
#include "shell/controls/popup_font.h"
#include "shell/controls/popup_win.h"
#include "shell/controls/window_thread_win.h"
#include "shell/dialog/main_window_state.h"
#include "shell/dialog/tessaro_dlg_win.h"
#include "shell/markers/column_apply.h"
#include "shell/markers/current_function.h"
#include "shell/markers/function_menu_choice.h"

namespace tessaro {
namespace {

constexpr float kMenuWidth = 880.0f;

// Does nothing once the main dialog is gone.
void RebuildNow() {
  if (CTessaroDlg* dialog = MainDialog()) RebuildMarkerColumn(dialog->main_panel(), dialog->control());
}

// Queued as a window-thread task, since the widgets are also the painter's.
void RequestMarkerColumn() { WindowThreadTasks::Run(&RebuildNow); }

class WindowChoiceHost final : public FunctionChoiceHost {
 public:
  std::optional<CapturedKeys> CaptureKeys(const _QnItemListDB&) override {
    CTessaroDlg* dialog = MainDialog();
    if (!dialog) return std::nullopt;
    // Nothing while another opener (another choice, the slowdown keys) has
    // the dialog.
    return dialog->key_capture().Capture(dialog->window(), kCaptureCombination);
  }

  void Pause(int milliseconds) override { Sleep(static_cast<DWORD>(milliseconds)); }

  void RebuildMarkers() override { RequestMarkerColumn(); }
};

// The popup list's worker thread, one per choice.
void OnFunctionChosen(int32_t, _QnItemListDB row) {
  WindowChoiceHost host;
  ChooseFunction(row, host);
}

void OpenFunctionMenu(PanelWidget& marker) {
  // Stored before anything else; ChooseFunction reads it later on the worker thread.
  ClickedMarker = static_cast<int32_t>(marker.user_value);
  CTessaroDlg* dialog = MainDialog();
  QnItemList* list = MainPopupList();
  if (!dialog || !list) return;
  list->look.font_name = PopupFontFamily(dialog->main_panel().panel.caption_style.font_name, LanguageId);
  // An open list is closed before its rows are replaced.
  if (list->IsOpen()) list->CloseList();

  const POINT anchor = BelowWidget(marker);
  const std::shared_ptr<const FunctionCatalogue> catalogue = FunctionCatalogueSnapshot();
  const MarkerMenu menu = MarkerMenuOf(marker);
  // A hid_list of 1 picks the HID rows; any other value the general ones.
  const RowArray& rows = menu.hid_list == 1 ? catalogue->hid_function_rows : catalogue->function_rows;
  list->SetRows(rows, 0, menu.excluded_type, menu.exclusion_mask);
  // Stays -1 when no row gives the marker's function.
  list->current_position =
      CurrentFunctionRow(rows, catalogue->function_defs, MarkerFunction(static_cast<int>(marker.user_value)));
  // Every function row has its icon, drawn in a column of its own.
  list->icon_column = true;
  list->on_choice = &OnFunctionChosen;
  const float scale = UiScale;
  // The width follows the UI scale: at 1.5 the menu is 1320 pixels wide.
  list->OpenAt(anchor.x, anchor.y, 0, scale, static_cast<int>(kMenuWidth * scale));
}

}  // namespace

void AddFunctionMenu(MainDialogParts& parts) {
  parts.widgets.open_function_menu = &OpenFunctionMenu;
  parts.rebuild_function_menu = &RequestMarkerColumn;
}

}  // namespace tessaro
