// The tray icon's menu: "open setting" shows the window, "exit" ends the
// program.
#include "catalog/catalogues/function_image_cache.h"
#include "catalog/catalogues/language_table.h"
#include "shell/controls/handlers_win.h"
#include "shell/controls/popup_font.h"
#include "shell/controls/popup_win.h"
#include "shell/controls/window_thread_win.h"
#include "shell/dialog/main_window_state.h"
#include "shell/dialog/tessaro_dlg_win.h"
#include "shell/tray/menu.h"

namespace tessaro {
namespace {

constexpr float kTrayMenuScale = 0.9f;
constexpr float kTrayMenuWidth = 500.0f;
// Just below the pointer, so the release of the click hits no row.
constexpr LONG kBelowCursor = 2;

// Window thread only.
RowArray tray_menu_rows;

// The popup list's choice thread.
void OnTrayChoice(int32_t, _QnItemListDB row) {
  CTessaroDlg* dialog = MainDialog();
  if (!dialog) return;
  if (row.id == kTrayExit) {
    dialog->RequestQuit();
  } else if (row.id == kTrayOpenSetting) {
    dialog->RequestShow();
  }
}

}  // namespace

void RebuildTrayMenu() {
  WindowThreadTasks::Run([] {
    FunctionImageCache& icons = FunctionImages();
    tray_menu_rows = BuildTrayMenuRows(LanguageText(u"open setting"), LanguageText(u"exit"), icons.Find(u"setting.png"),
                                       icons.Find(u"quit.png"));
  });
}

void OpenTrayMenu(int32_t x, int32_t y) {
  CTessaroDlg* dialog = MainDialog();
  QnItemList* list = MainPopupList();
  if (!dialog || !list) return;
  list->look.font_name = PopupFontFamily(dialog->main_panel().panel.caption_style.font_name, LanguageId);
  const float s = UiScale;
  OpenPopupList(
      tray_menu_rows,
      {{x, y + kBelowCursor}, false, kTrayMenuScale * s, static_cast<int>(kTrayMenuWidth * s), &OnTrayChoice});
}

}  // namespace tessaro
