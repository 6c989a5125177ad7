// The main window by keyboard: Tab and Shift+Tab go round the widgets, the
// arrows along the marker column, Enter or Space does what a click does
// (a list it opens starts with a row highlighted). The focus ring shows
// from the first key that moves the focus on.
#include <optional>

#include "shell/dialog/main_window_state.h"
#include "shell/dialog/tessaro_dlg_win.h"

namespace tessaro {
namespace {

std::optional<FocusMove> FocusMoveOfKey(WPARAM key) {
  switch (key) {
    case VK_TAB:
      return GetKeyState(VK_SHIFT) < 0 ? FocusMove::kPrevious : FocusMove::kNext;
    case VK_UP:
    case VK_LEFT:
      return FocusMove::kUp;
    case VK_DOWN:
    case VK_RIGHT:
      return FocusMove::kDown;
    default:
      return std::nullopt;
  }
}

}  // namespace

bool CTessaroDlg::OnKeyDown(WPARAM key) {
  if (!UiReady || KeyCaptureVisible()) return false;
  PanelFocus& focus = main_.focus;
  const bool moved = KeepFocusValid(focus);
  if (const std::optional<FocusMove> move = FocusMoveOfKey(key)) {
    if (MoveFocus(focus, *move) || moved) ShowFocusChange();
    return true;
  }
  if (key != VK_RETURN && key != VK_SPACE) return false;
  if (moved) ShowFocusChange();
  if (PanelWidget* widget = ShownFocus(focus)) {
    OpenListsByKeyboard([widget] { ClickWidget(*widget); });
    InvalidateRect(window(), nullptr, FALSE);
  }
  return true;
}

void CTessaroDlg::OpenListsByKeyboard(const std::function<void()>& work) {
  if (popup_list_) popup_list_->SetKeyboardOpening(true);
  work();
  if (popup_list_) popup_list_->SetKeyboardOpening(false);
}

void CTessaroDlg::ShowFocusChange() {
  // The ring, the lit marker of the row it is on, and readers.
  InvalidateRect(window(), nullptr, FALSE);
  UpdateHighlight();
  if (const PanelWidget* widget = ShownFocus(main_.focus))
    TellReaders(window(), EVENT_OBJECT_FOCUS, WidgetItem(main_.focus, widget));
}

}  // namespace tessaro
