// The main window for screen readers: its description, a reader's default
// action done as Enter on the widget would do it, and the changes told at
// each paint, which every change of what the window shows leads to.
#include "shell/dialog/main_speech.h"
#include "shell/dialog/main_window_state.h"
#include "shell/dialog/tessaro_dlg_win.h"
#include "shell/profiles/selection.h"

namespace tessaro {
namespace {

DWORD EventOfChange(AccessibleChange change) {
  switch (change) {
    case AccessibleChange::kName:
      return EVENT_OBJECT_NAMECHANGE;
    case AccessibleChange::kState:
      return EVENT_OBJECT_STATECHANGE;
    case AccessibleChange::kItems:
      break;
  }
  return EVENT_OBJECT_REORDER;
}

}  // namespace

AccessibleView CTessaroDlg::DescribeForReader() {
  return DescribeMainWindow(main_, ShownProfile(), CurrentActionTexts());
}

void CTessaroDlg::DoReaderAction(int item) {
  if (!UiReady || KeyCaptureVisible()) return;
  PanelWidget* widget = ItemWidget(main_.focus, item);
  if (!widget || !TakesPart(*widget)) return;
  OpenListsByKeyboard([widget] { ClickWidget(*widget); });
  InvalidateRect(window(), nullptr, FALSE);
}

void CTessaroDlg::TellReaderOfChanges() {
  AccessibleView now = DescribeForReader();
  for (const ItemChange& change : ChangesBetween(told_reader_, now))
    TellReaders(window(), EventOfChange(change.change), change.item);
  told_reader_ = std::move(now);
}

}  // namespace tessaro
