/*
 * Shows a popup, menu-like list drawn by hand into a layered window. SetRows filters the full row
 * array into the shown rows, and OpenAt places, shows and fades in the window; every change is
 * drawn by Render, which paints with GDI+ into a DIB section and hands it to UpdateLayeredWindow
 * at the current opacity. A folder row opens a child list beside it, linked through child_ and
 * parent_list_, and the root closes the whole chain when the activation leaves the menu or Escape
 * is pressed. A scrolling thread posts kScrolledMessage back to the window's thread. A choice runs
 * on_choice on a thread from start_thread_ and posts kItemChosenMessage to the owner.
 */
#include "ui/item_list/item_list_win.h"

#include <windowsx.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "catalog/catalogues/function_image_cache.h"
#include "catalog/catalogues/language_table.h"
#include "catalog/common/utf.h"
#include "ui/dialog/dialog_ids.h"
#include "ui/item_list/navigation.h"
#include "ui/panel/render_win.h"
#include "vxlib.h"

namespace tessaro {
namespace {

// Timers of the list window.
constexpr UINT_PTR kShowTimer = 1;              // shows a list prepared by 12180
// Polls every 100 ms until the window is visible, then renders once and stops.
constexpr UINT_PTR kRepaintWhenShownTimer = 2;  // repaints once it shows
// Set after each wheel step and killed on its first tick, with no other work.
constexpr UINT_PTR kWheelTimer = 3;
// First tick 5 ms after OpenAt, then 30 ms between fade steps while NextFadeStep asks for another.
constexpr UINT_PTR kFadeTimer = 4;
// The scrolling thread's news, posted to the window's own thread.
constexpr UINT kScrolledMessage = WM_APP + 1;

// Same left, top, right, bottom order as RECT.
ScreenRect ToScreenRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// The monitor under the cursor, or the nearest one when the cursor lies off every monitor. It
// gives the work area for fitting the list and the monitor rectangle for placing a child.
MONITORINFO MonitorAtCursor() {
  POINT cursor{};
  GetCursorPos(&cursor);
  MONITORINFO info{sizeof info};
  GetMonitorInfoW(MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST), &info);
  return info;
}

// Takes edges but passes width and height, each truncated to int: left 4, right 99.6 gives width
// 95.
void AddRoundRect(Gdiplus::GraphicsPath& path, float left, float top, float right, float bottom, int radius) {
  VX_MISC_CreateRoundPath(&path, static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                          static_cast<int>(bottom - top), radius, 0);
}

void FillRoundRect(Gdiplus::Graphics& g, uint32_t color, float left, float top, float right, float bottom, int radius) {
  Gdiplus::GraphicsPath path;
  AddRoundRect(path, left, top, right, bottom, radius);
  const Gdiplus::SolidBrush brush{Gdiplus::Color(color)};
  g.FillPath(&brush, &path);
}

// Converts edges to the origin and size that FillRectangle takes.
void FillRect(Gdiplus::Graphics& g, uint32_t color, float left, float top, float right, float bottom) {
  const Gdiplus::SolidBrush brush{Gdiplus::Color(color)};
  g.FillRectangle(&brush, left, top, right - left, bottom - top);
}

// The keys that move the highlight, and where.
std::optional<ListMove> MoveOfKey(WPARAM key) {
  switch (key) {
    case VK_UP:
      return ListMove::kUp;
    case VK_DOWN:
      return ListMove::kDown;
    case VK_HOME:
      return ListMove::kHome;
    case VK_END:
      return ListMove::kEnd;
    case VK_PRIOR:
      return ListMove::kPageUp;
    case VK_NEXT:
      return ListMove::kPageDown;
    default:
      return std::nullopt;
  }
}

// The system's case folding of the user's language, one unit at a time.
char16_t FoldCase(char16_t c) {
  wchar_t text[2] = {static_cast<wchar_t>(c), 0};
  CharUpperBuffW(text, 1);
  return static_cast<char16_t>(text[0]);
}

// char16_t and wchar_t are both 16-bit UTF-16 units on Windows, so units are copied one for one.
std::wstring Wide(const char16_t* field, size_t capacity) {
  return std::wstring(field, field + FieldLength(field, capacity));
}

}  // namespace

// The scroller's callback runs on the scrolling thread, so it only reads the atomic window() and
// posts; all painting then happens on the window's thread.
QnItemList::QnItemList(ChoiceThreadStarter start_thread, int32_t context)
    : Dialog(IDD_ITEM_LIST), start_thread_(std::move(start_thread)), context_(context), scroller_([this] {
        if (HWND w = window()) PostMessageW(w, kScrolledMessage, 0, 0);
      }) {}

// Children go first, and the scrolling thread stops before the window does. Destroy is called here
// because WindowProc handles WM_DESTROY, which would otherwise reach only the base class, and
// reader_ would stay connected.
QnItemList::~QnItemList() {
  child_.reset();
  scroller_.Stop();
  Destroy();
}

// FALSE keeps the dialog manager from setting the focus. The owner becomes parent_, which gets
// kItemChosenMessage and the foreground back on close.
BOOL QnItemList::OnInitDialog() {
  parent_ = GetWindow(window(), GW_OWNER);
  return FALSE;
}

// Resets the highlight and current_position, so it belongs before OpenAt. OpenAt recomputes the
// heights with its own metrics.
void QnItemList::SetRows(const RowArray& rows, int32_t parent, int32_t excluded_type, int32_t exclusion_mask) {
  all_ = rows;
  filter_parent_ = parent;
  exclusion_mask_ = exclusion_mask;
  visible_ = VisibleRows(all_, parent, excluded_type, exclusion_mask);
  heights_ = RowHeights(visible_, metrics_);
  scroller_.SetHeights(heights_);
  hot_ = -1;
  current_position = -1;
}

void QnItemList::OpenAt(int x, int y, int32_t context, float scale, int width) {
  HWND w = window();
  if (!w) return;
  KillTimer(w, kFadeTimer);
  if (IsWindowVisible(w)) ShowWindow(w, SW_HIDE);
  scale_ = scale;
  metrics_ = MetricsFor(scale, width);
  context_ = context;
  CloseChild();

  // ShowCursor returns the display counter. From 0 it returns 1 (> 0), so the cursor was shown and
  // the call is undone. From -1 it returns 0, so the increase is kept and flagged.
  if (!made_cursor_visible_) {
    // Keep the increase only when the cursor was hidden; CloseList undoes it.
    if (ShowCursor(TRUE) > 0) {
      ShowCursor(FALSE);
    } else {
      made_cursor_visible_ = true;
    }
  }

  // A keyboard opening starts on a row; a pointer opening starts with none.
  hot_ = keyboard_opening_ ? StartRow(visible_, all_, current_position) : -1;
  // Remembered so that a WM_MOUSEMOVE at the same screen point, such as one sent when the list
  // appears under a still pointer, makes no row hot.
  GetCursorPos(&last_pointer_);
  heights_ = RowHeights(visible_, metrics_);
  scroller_.SetHeights(heights_);
  opacity_ = FadeStartOpacity(context);
  const LONG_PTR ex_style = GetWindowLongPtrW(w, GWL_EXSTYLE);
  // UpdateLayeredWindow in Render works only on a layered window.
  if (!(ex_style & WS_EX_LAYERED)) SetWindowLongPtrW(w, GWL_EXSTYLE, ex_style | WS_EX_LAYERED);
  scroller_.Start();

  const MONITORINFO monitor = MonitorAtCursor();
  // Fitted to the work area of the cursor's monitor, not necessarily the monitor holding x and y.
  const ListPlacement p =
      FitToWorkArea(x, y, metrics_.width, ListHeight(heights_, metrics_), ToScreenRect(monitor.rcWork), metrics_);
  // No activation yet; SetForegroundWindow below takes it once the list shows.
  SetWindowPos(w, HWND_TOPMOST, p.x, p.y, metrics_.width, p.height, SWP_NOACTIVATE);
  BringWindowToTop(w);
  // Drawn before ShowWindow, so the first visible frame is complete.
  Render();
  ShowWindow(w, SW_SHOW);
  TellReaders(w, EVENT_SYSTEM_MENUPOPUPSTART, -1);
  TellReaderOfFocus();
  // Like a menu it has the activation while it shows, also when opened
  // for the tray icon while another program was in front, so that losing
  // the activation closes it.
  SetForegroundWindow(w);
  SetFocus(w);
  SetTimer(w, kFadeTimer, 5, nullptr);
}

void QnItemList::CloseList() {
  if (made_cursor_visible_) {
    ShowCursor(FALSE);
    made_cursor_visible_ = false;
  }
  CloseChild();
  scroller_.Stop();
  HWND w = window();
  if (!w) return;
  KillTimer(w, kFadeTimer);
  if (IsWindowVisible(w)) {
    ShowWindow(w, SW_HIDE);
    TellReaders(w, EVENT_SYSTEM_MENUPOPUPEND, -1);
  }
  // The list took the foreground; let the parent's process take it back.
  DWORD parent_process = 0;
  const DWORD parent_thread = GetWindowThreadProcessId(parent_, &parent_process);
  const DWORD own_thread = GetCurrentThreadId();
  // Thread 0 means GetWindowThreadProcessId failed on parent_. Input is attached only across
  // threads, around the AllowSetForegroundWindow call.
  const bool attach = parent_thread != 0 && parent_thread != own_thread;
  if (attach) AttachThreadInput(own_thread, parent_thread, TRUE);
  AllowSetForegroundWindow(parent_process);
  if (attach) AttachThreadInput(own_thread, parent_thread, FALSE);
}

void QnItemList::Redraw() {
  // Stops at the first closed list, since nothing below it can be open.
  for (QnItemList* list = this; list && list->IsOpen(); list = list->child_.get()) list->Render();
}

void QnItemList::Recolor(const MenuColors& colors) {
  // Closed lists get the colours too, though OpenChild copies look again when it reopens one.
  for (QnItemList* list = this; list; list = list->child_.get()) list->look.colors = colors;
  Redraw();
}

bool QnItemList::IsOpen() const {
  HWND w = window();
  return w && IsWindowVisible(w);
}

QnItemList& QnItemList::Root() {
  QnItemList* list = this;
  while (list->parent_list_) list = list->parent_list_;
  return *list;
}

bool QnItemList::InMenu(HWND other) {
  // Searches the whole chain from the root; a null window never matches.
  for (const QnItemList* list = &Root(); list; list = list->child_.get())
    if (other && list->window() == other) return true;
  return false;
}

void QnItemList::OnDeactivated(HWND next) {
  // The activation moving between the lists of one menu keeps it open; to
  // any other window, the owner's included, it closes the whole menu.
  if (!IsOpen() || InMenu(next)) return;
  Root().CloseList();
}

LRESULT QnItemList::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  // Screen-reader requests and their posted actions are answered before any list handling.
  if (LRESULT answer = 0; reader_.Answer(window(), message, wparam, lparam, answer)) return answer;
  switch (message) {
    case WM_DESTROY:
      // Readers holding the object fail from here on; the message still goes on to default
      // processing.
      reader_.Disconnect();
      break;
    case WM_MOUSEMOVE:
      OnPointerMove(lparam);
      return 0;
    case WM_KEYDOWN:
      OnKey(wparam);
      return 0;
    case WM_CHAR:
      OnLetter(static_cast<char16_t>(wparam));
      return 0;
    // A left press does nothing; the release chooses.
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      OnButton(message, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
      return 0;
    case WM_MOUSEWHEEL:
      // A negative delta is a turn towards the user, which scrolls down.
      OnWheel(GET_WHEEL_DELTA_WPARAM(wparam) < 0);
      return 0;
    case kItemListShowMessage:
      // The window shows 10 ms later, on kShowTimer.
      SetTimer(window(), kShowTimer, 10, nullptr);
      return 0;
    case WM_ACTIVATE:
      // On deactivation lparam is the window getting the activation.
      if (LOWORD(wparam) == WA_INACTIVE) {
        OnDeactivated(reinterpret_cast<HWND>(lparam));
        break;
      }
      // The dialog manager gives the focus back to a control, and the list
      // has none: the keys come to the list itself.
      SetFocus(window());
      return 0;
    case WM_ACTIVATEAPP:
      // Another program took the activation: every list of the thread
      // hears it, so each closes itself.
      if (!wparam && IsOpen()) CloseList();
      break;
    case WM_TIMER:
      OnTimer(wparam);
      return 0;
    case kScrolledMessage:
      Render();
      return 0;
    case WM_PAINT: {
      // Begin and EndPaint validate the region so WM_PAINT stops recurring; the picture itself
      // comes from UpdateLayeredWindow.
      PAINTSTRUCT ps;
      BeginPaint(window(), &ps);
      EndPaint(window(), &ps);
      Render();
      return 0;
    }
  }
  return Dialog::WindowProc(message, wparam, lparam);
}

void QnItemList::OnPointer(int x, int y) {
  RECT client;
  GetClientRect(window(), &client);
  // HitRow accounts for the scroll position; a negative result, off every row, leaves the
  // highlight as it is.
  const int row = HitRow(heights_, scroller_.State().first, client.right, client.bottom, x, y);
  if (row >= 0 && row != hot_) MakeHot(row);
}

void QnItemList::OnPointerMove(LPARAM client_point) {
  POINT at{GET_X_LPARAM(client_point), GET_Y_LPARAM(client_point)};
  POINT screen = at;
  ClientToScreen(window(), &screen);
  // Compared in screen coordinates, so a scrolled or moved list under a still pointer changes
  // nothing.
  if (screen.x == last_pointer_.x && screen.y == last_pointer_.y) return;
  last_pointer_ = screen;
  OnPointer(at.x, at.y);
}

void QnItemList::OnKey(WPARAM key) {
  if (!IsOpen()) return;
  if (const std::optional<ListMove> move = MoveOfKey(key)) {
    // Page keys move by the number of rows now in view.
    const int page = RowsInView(heights_, scroller_.State().first, ClientHeight(), metrics_.frame);
    HighlightByKey(MoveHighlight(visible_, hot_, *move, page));
    return;
  }
  const bool on_row = hot_ >= 0 && hot_ < static_cast<int>(visible_.size());
  switch (key) {
    case VK_RIGHT:
      OpenHotFolderByKey();
      break;
    case VK_RETURN:
      // Return on an item delivers it; otherwise OpenHotFolderByKey, which ignores anything but a
      // folder.
      if (on_row && visible_[hot_].kind == kRowItem) {
        Deliver(visible_[hot_]);
      } else {
        OpenHotFolderByKey();
      }
      break;
    case VK_LEFT:
      BackToParentList();
      break;
    case VK_ESCAPE:
      Root().CloseList();
      break;
  }
}

void QnItemList::OnLetter(char16_t letter) {
  // Control characters, including the '\r' that Return also sends as WM_CHAR, and space are
  // ignored.
  if (!IsOpen() || letter <= u' ') return;
  const int row = RowStartingWith(visible_, hot_, letter, &FoldCase);
  if (row >= 0) HighlightByKey(row);
}

// Unlike MakeHot, a keyboard move never opens a folder; only Right or Return does.
void QnItemList::HighlightByKey(int row) {
  if (row < 0 || row == hot_) return;
  CloseChild();
  hot_ = row;
  scroller_.Reveal(row, ClientHeight(), metrics_.frame);
  Render();
  TellReaderOfFocus();
}

void QnItemList::OpenHotFolderByKey() {
  if (hot_ < 0 || hot_ >= static_cast<int>(visible_.size()) || visible_[hot_].kind != kRowFolder) return;
  OpenChild(hot_, true);
}

// Closes this list through its parent and gives the parent the activation. The deactivation then
// names a window of the menu, so the menu stays open.
void QnItemList::BackToParentList() {
  if (!parent_list_) return;
  QnItemList* parent = parent_list_;
  parent->CloseChild();
  SetForegroundWindow(parent->window());
  SetFocus(parent->window());
}

int QnItemList::ClientHeight() const {
  RECT client{};
  GetClientRect(window(), &client);
  return client.bottom;
}

// For a left release on a folder, OnPointer first opens its child. The code below then closes it,
// clears the highlight and makes the row hot again, which reopens the child. Other buttons
// re-highlight the row under the pointer the same way.
void QnItemList::OnButton(UINT message, int x, int y) {
  // The row under a release is the one chosen, also when no move made it
  // hot (the list opened under the pointer).
  if (message == WM_LBUTTONUP) OnPointer(x, y);
  if (message == WM_LBUTTONUP && hot_ >= 0 && visible_[hot_].kind == kRowItem) {
    Deliver(visible_[hot_]);
    return;
  }
  CloseChild();
  hot_ = -1;
  OnPointer(x, y);
}

void QnItemList::OnWheel(bool down) {
  RECT client;
  GetClientRect(window(), &client);
  scroller_.Wheel(down, metrics_, client.bottom);
  Render();
  SetTimer(window(), kWheelTimer, 10, nullptr);
}

void QnItemList::OnTimer(UINT_PTR id) {
  HWND w = window();
  switch (id) {
    case kShowTimer:
      KillTimer(w, kShowTimer);
      if (!IsWindowVisible(w)) {
        ShowWindow(w, SW_SHOWNORMAL);
        SetTimer(w, kRepaintWhenShownTimer, 100, nullptr);
      }
      break;
    case kRepaintWhenShownTimer:
      if (IsWindowVisible(w)) {
        KillTimer(w, kRepaintWhenShownTimer);
        Render();
      }
      break;
    case kWheelTimer:
      KillTimer(w, kWheelTimer);
      break;
    case kFadeTimer: {
      KillTimer(w, kFadeTimer);
      if (opacity_ >= 255) break;
      // NextFadeStep is told whether the window is still layered.
      const FadeStep step = NextFadeStep(opacity_, GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_LAYERED);
      opacity_ = step.opacity;
      if (step.again) SetTimer(w, kFadeTimer, 30, nullptr);
      Render();
      break;
    }
  }
}

// Takes the foreground back if lost, so keys reach this list, and replaces any open child with the
// new folder's.
void QnItemList::MakeHot(int row) {
  hot_ = row;
  Render();
  TellReaderOfFocus();
  if (GetForegroundWindow() != window()) SetForegroundWindow(window());
  CloseChild();
  if (visible_[row].kind == kRowFolder) OpenChild(row);
}

// The child is made once and reused. Its owner is parent_, not this list, so every list of the
// menu shares one owner.
void QnItemList::OpenChild(int folder_row, bool by_keyboard) {
  if (!child_) {
    child_ = std::make_unique<QnItemList>(start_thread_, context_);
    child_->parent_list_ = this;
    if (!child_->Create(parent_)) {
      child_.reset();
      return;
    }
  }
  // Look and callbacks are copied on every opening, so the child follows changes made since the
  // last one.
  child_->look = look;
  child_->icon_column = icon_column;
  child_->on_choice = on_choice;
  child_->on_row_drawn = on_row_drawn;

  RECT own;
  GetWindowRect(window(), &own);
  const ChildPlacement p = PlaceChild(ToScreenRect(own), filter_parent_ != 0, side_, metrics_.width,
                                      ToScreenRect(MonitorAtCursor().rcMonitor));
  child_->side_ = p.side;
  // Only rows whose parent is the folder's index; 0 is passed as the excluded type.
  child_->SetRows(all_, visible_[folder_row].index, 0, exclusion_mask_);
  // A folder opened from the keyboard starts on the choice in effect when it holds it.
  child_->current_position = current_position;
  // Lines the child up with the folder row at its current scroll position.
  const int y = ChildTop(own.top, heights_, scroller_.State().first, folder_row);
  child_->SetKeyboardOpening(by_keyboard);
  child_->OpenAt(p.x, y, context_, scale_, metrics_.width);
}

void QnItemList::CloseChild() {
  if (child_) child_->CloseList();
}

// The row is captured by value, so the callback keeps it after the list closes or changes its
// rows.
void QnItemList::Deliver(const _QnItemListDB& row) {
  if (on_choice && start_thread_) {
    // The callback may run long (it can open a modal dialog); it works on its
    // own copy of the row and never touches this list.
    start_thread_([callback = on_choice, context = context_, row] { callback(context, row); });
  }
  // Posted whether or not a callback runs: position in wparam, context in lparam.
  PostMessageW(parent_, kItemChosenMessage, static_cast<WPARAM>(row.position), static_cast<LPARAM>(context_));
}

void QnItemList::Render() {
  HWND w = window();
  if (!w) return;
  RECT client;
  GetClientRect(w, &client);
  // A zero-sized client area gives no DIB; nothing is drawn.
  if (client.right <= 0 || client.bottom <= 0) return;
  DibSection dib(client.right, client.bottom);
  if (!dib) return;
  {
    Gdiplus::Bitmap surface(dib.width(), dib.height(), dib.width() * 4, PixelFormat32bppPARGB,
                            reinterpret_cast<BYTE*>(dib.pixels()));
    Gdiplus::Graphics g(&surface);
    // Paint gets one more than the client size: a 200 by 300 client gives 201 by 301, so the body
    // ends at 196 by 296.
    Paint(g, static_cast<float>(client.right + 1), static_cast<float>(client.bottom + 1));
  }
  MemoryDc memory;
  // Declared after memory and dib, so it ends first and restores the old bitmap before DeleteDC
  // and the bitmap's DeleteObject.
  const SelectedObject selected(memory.get(), dib.get());
  SIZE size{client.right, client.bottom};
  POINT origin{0, 0};
  // The constant opacity_ scales the DIB's per-pixel premultiplied alpha.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(opacity_), AC_SRC_ALPHA};
  UpdateLayeredWindow(w, nullptr, nullptr, &size, memory.get(), &origin, 0, &blend, ULW_ALPHA);
}

void QnItemList::Paint(Gdiplus::Graphics& g, float width, float height) {
  const float s = scale_;
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  g.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);

  // A soft shadow: four rings, darker inwards.
  for (int n = 0; n < 4; ++n) {
    // Alphas 0x10, 0x20, 0x30, 0x40 for rings inset 0 to 3 with radii 7 to 4; overlapping fills
    // darken inwards.
    const uint32_t alpha = 0x10u * static_cast<uint32_t>(n + 1);
    FillRoundRect(g, (alpha << 24) | 0x101010, static_cast<float>(n), static_cast<float>(n), width - 1 - n,
                  height - 1 - n, 7 - n);
  }
  Gdiplus::GraphicsPath body;
  AddRoundRect(body, 4, 4, width - 5, height - 5, 3);
  g.SetClip(&body);

  // The text column starts at 102 * s: 153 at a scale of 1.5.
  const float text_column = 12 * s + 90 * s;
  if (look.background_image) {
    const Gdiplus::TextureBrush tiles(look.background_image, Gdiplus::WrapModeTile);
    g.FillRectangle(&tiles, 0.0f, 0.0f, width, height);
    FillRect(g, look.colors.text_column, text_column, 0, width, height);
  } else if (icon_column) {
    FillRect(g, look.colors.icon_column, 0, 0, width, height);
    FillRect(g, look.colors.text_column, text_column, 0, width, height);
  } else {
    FillRect(g, look.colors.text_column, 0, 0, width, height);
  }
  // Drawn only when the colour's alpha byte is not zero.
  if (look.colors.outline >> 24) {
    // Half of the pen lies outside the clip.
    const Gdiplus::Pen outline{Gdiplus::Color(look.colors.outline), 2.0f * std::max(1.0f, s)};
    g.DrawPath(&outline, &body);
  }

  const GdiplusPtr<Gdiplus::Font> font = MakeFont(look.font_name, 0.9f * metrics_.margin, Gdiplus::FontStyleRegular);
  Gdiplus::StringFormat format(Gdiplus::StringFormat::GenericTypographic());
  format.SetTrimming(Gdiplus::StringTrimmingWord);
  format.SetAlignment(Gdiplus::StringAlignmentNear);
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  format.SetFormatFlags(format.GetFormatFlags() | Gdiplus::StringFormatFlagsMeasureTrailingSpaces |
                        Gdiplus::StringFormatFlagsNoWrap);

  if (visible_.empty()) {
    const Gdiplus::SolidBrush text{Gdiplus::Color(look.colors.text)};
    Gdiplus::StringFormat centred(&format);
    centred.SetAlignment(Gdiplus::StringAlignmentCenter);
    // An empty folder (no program to add) says so in the current language.
    const std::u16string empty = LanguageText(u"no item");
    g.DrawString(empty.empty() ? L"No items" : reinterpret_cast<const WCHAR*>(empty.c_str()), -1, font.get(),
                 Gdiplus::RectF(0, 0, width, height), &centred, &text);
    return;
  }
  // RowsToPaint gets the height less a 12 * s bottom margin.
  for (const RowSlot& slot : RowsToPaint(heights_, scroller_.State(), height - 12 * s)) {
    const _QnItemListDB& row = visible_[slot.row];
    if (row.kind == kRowSeparator) {
      PaintSeparator(g, static_cast<float>(slot.y), width);
    } else {
      PaintRow(g, row, slot.row == hot_, static_cast<float>(slot.y), width, font.get(), format);
    }
  }
}

void QnItemList::PaintSeparator(Gdiplus::Graphics& g, float y, float width) {
  const float s = scale_;
  // The line sits halfway down the separator's height, below the same 12 * s top margin as a row.
  const float ys = y + metrics_.separator_height / 2 + 12 * s;
  const float from = icon_column ? 20 * s + 90 * s + 12 * s : 10;
  const float to = icon_column ? width - 32 * s : width - 32 * s + 8;
  const Gdiplus::Pen light{Gdiplus::Color(look.colors.separator_light), 1.0f};
  const Gdiplus::Pen dark{Gdiplus::Color(look.colors.separator_dark), 1.0f};
  g.DrawLine(&light, from, ys - 1, to, ys - 1);
  g.DrawLine(&dark, from, ys, to, ys);
}

void QnItemList::PaintRow(Gdiplus::Graphics& g, const _QnItemListDB& row, bool hot, float y, float width,
                          const Gdiplus::Font* font, const Gdiplus::StringFormat& format) {
  const float s = scale_;
  const float m = 12 * s;
  const float h = static_cast<float>(metrics_.row_height);
  // The row's box: the highlight's, a margin below the row's top.
  const float top = y + m;
  const float centre = top + h / 2;
  // The highlight is inset one pixel inside the margins, with rounded corners.
  if (hot) FillRoundRect(g, look.colors.hover, m + 1, top + 1, width - m - 2, top + h - 1, 2);

  // Icons only where the column leaves them room; without it the text
  // would run over them.
  if (void* image = icon_column ? RowPicture(row) : nullptr) {
    if (on_row_drawn) on_row_drawn(row);
    const float column = kIconColumn * s;
    const float side = RowIconSide(s);
    // Centred in the icon column: with a column of 32 and a side of 16, x is m + 1 + 8.
    g.DrawImage(static_cast<Gdiplus::Image*>(image), m + 1 + (column - side) / 2, centre - side / 2, side, side);
  }
  const uint32_t text_color = hot ? look.colors.hover_text : look.colors.text;
  if (row.kind == kRowFolder) {
    // The text colour, so the arrow shows on dark and light skins alike.
    const Gdiplus::SolidBrush arrow{Gdiplus::Color((0xFAu << 24) | (text_color & 0xFFFFFF))};
    // A right-pointing triangle, tip 12 from the right edge, 8 wide and 10 tall.
    const Gdiplus::PointF corners[] = {{width - 12, centre}, {width - 20, centre + 5}, {width - 20, centre - 5}};
    g.FillPolygon(&arrow, corners, 3);
  }
  const float text_x = icon_column ? 20 * s + 90 * s + 12 * s : h / 3;
  const Gdiplus::SolidBrush text{Gdiplus::Color(text_color)};
  const std::wstring name = Wide(row.name, sizeof row.name / sizeof row.name[0]);
  // The text box ends 24 short of the right edge, leaving room for the folder arrow; word trimming
  // shortens longer names.
  g.DrawString(name.c_str(), static_cast<INT>(name.size()), font, Gdiplus::RectF(text_x, top, width - 24 - text_x, h),
               &format, &text);
}

}  // namespace tessaro
