// The program's message boxes: every text, from any thread, is shown on the
// window's thread, owned by the window, one box at a time
// (message_box_queue.h). While the window is hidden in the tray the box
// comes in front of other programs' windows; the end of the program closes
// an open box rather than waiting for it.
#include <cwchar>

#include "shell/dialog/tessaro_dlg_win.h"

namespace tessaro {
namespace {

BOOL CALLBACK CloseOwnedBox(HWND candidate, LPARAM owner) {
  wchar_t class_name[16] = {};
  GetClassNameW(candidate, class_name, 16);
  // A message box is a dialog of the system's class.
  if (GetWindow(candidate, GW_OWNER) == reinterpret_cast<HWND>(owner) && wcscmp(class_name, L"#32770") == 0)
    EndDialog(candidate, IDOK);
  return TRUE;
}

}  // namespace

void CTessaroDlg::ShowMessage(std::u16string_view text) {
  HWND w = window();
  if (w && messages_.Push(text)) PostMessageW(w, kMessageBoxMessage, 0, 0);
}

void CTessaroDlg::ShowMessageInMainWindow(std::u16string_view text) {
  if (CTessaroDlg* dialog = MainDialog()) dialog->ShowMessage(text);
}

void CTessaroDlg::ShowQueuedMessages() {
  HWND w = window();
  while (const std::optional<std::u16string> text = messages_.TakeNext()) {
    UINT style = MB_OK | MB_ICONEXCLAMATION;
    // Owned by a hidden window the box has no taskbar button of its own.
    if (!IsWindowVisible(w)) style |= MB_SETFOREGROUND | MB_TOPMOST;
    MessageBoxW(w, reinterpret_cast<const wchar_t*>(text->c_str()), L"Vornel", style);
    messages_.Shown();
  }
}

void CTessaroDlg::CloseMessageBoxes() {
  if (HWND w = window()) EnumThreadWindows(GetCurrentThreadId(), CloseOwnedBox, reinterpret_cast<LPARAM>(w));
}

}  // namespace tessaro
