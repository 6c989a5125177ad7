// CTessaroDlg: the program's only top-level window. Borderless and drawn
// by hand, it shows the connected mouse and its button list, lives on
// hidden behind its tray icon, and ends only when an end is requested
// (the tray menu's exit or a start with "/close").
//
// Its work is split by concern over several files:
//   tessaro_dlg_win.cpp  message map, showing the window
//   init_win.cpp         initialisation, in its order
//   timers_win.cpp       timers and the main window interface
//   view_win.cpp         what a settings load shows
//   tray_win.cpp         the tray icon's adds and clicks
//   messages_win.cpp     message boxes
//   threads_win.cpp      the request watcher and device refreshes
//   filter_win.cpp       message filtering, cursor, highlight
//   keyboard_win.cpp     the keyboard's focus and keys
//   reader_win.cpp       what screen readers are told and do
//   paint_win.cpp        the paint entry
//   hidden_win.cpp       what the hidden window lets go of
//   scale_win.cpp        a change of the display scale or of the displays
//   contrast_win.cpp     high contrast on, off and its colours
//   destroy_win.cpp      exit and destroy handlers
//
// Other threads reach the window only through the interfaces it
// implements, which post to the window's thread, and through RequestShow
// and RequestQuit.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "catalog/common/unique_handle_win.h"
#include "device/detection/driver_events.h"
#include "device/detection/main_window.h"
#include "device/stores/settings_view.h"
#include "shell/controls/model_pictures_win.h"
#include "shell/dialog/driver_filters.h"
#include "shell/dialog/main_dialog_parts.h"
#include "shell/dialog/main_panel.h"
#include "shell/dialog/message_box_queue.h"
#include "shell/dialog/window_geometry.h"
#include "shell/dialog/worker_threads.h"
#include "shell/profiles/program_icons_win.h"
#include "shell/startup/event_watcher_win.h"
#include "shell/startup/system_sessions_win.h"
#include "shell/tray/add_retry.h"
#include "shell/tray/icon_win.h"
#include "ui/accessibility/window_accessibility_win.h"
#include "ui/dialog/dialog_win.h"
#include "ui/dialog/gdi_raii_win.h"
#include "ui/item_list/item_list_win.h"
#include "ui/key_capture/key_input_dlg_win.h"
#include "ui/main_window/renderer_win.h"
#include "ui/panel/high_contrast.h"

namespace tessaro {

// Timers of the main window beyond those the device layer starts; all
// one-shot unless said otherwise.
enum MainDialogTimer : int {
  kFirstShowTimer = 3,        // repeats until the window is first visible
  kDeviceRecheckTimer = 5,    // a later refresh after each scan
  kLanguageLayoutTimer = 31,  // lays out again after a language or display scale change
  kTrayClickTimer = 1000,     // a single tray click, once no double click follows
  kTrayAddTimer = 1001,       // the next try to add the tray icon
};

class CTessaroDlg final : public Dialog,
                          private MainWindowControl,
                          private SettingsView,
                          private PopupListWindows,
                          private KeyCaptureInput,
                          private AccessibleSource {
 public:
  // The events are the running instance's: "show" and "end" requests.
  CTessaroDlg(HINSTANCE instance, HANDLE show_event, HANDLE close_event, const MainDialogParts& parts = {});
  ~CTessaroDlg() override;

  // User-interface thread: shows, restores or foregrounds the window.
  void ShowMainWindow();
  // Any thread: asks the window's thread to show the window.
  void RequestShow();
  // Any thread: ends the program as "/close" would.
  void RequestQuit();
  // Runs work on a thread of its own that may use the window (a popup
  // list choice, a key capture): the window joins it before it goes.
  // Nothing once the window is ending.
  void StartWindowWork(std::function<void()> work);

  // User-interface thread: the popup list of the window's menus (null
  // before initialisation and after the window is gone).
  QnItemList* popup_list() const { return popup_list_.get(); }
  // The key capture dialog, which its openers run modally on threads of
  // their own; one at a time.
  KeyInputDlg& key_capture() { return key_capture_; }
  MainPanelWidgets& main_panel() { return main_; }
  // User-interface thread: the model list's pictures.
  ModelPictures& model_pictures() { return model_pictures_; }
  // User-interface thread: the profile list's program icons.
  ProgramIcons& program_icons() { return program_icons_; }
  // Any thread: timers, repaints and the marker column of the window.
  MainWindowControl& control() { return *this; }

 protected:
  BOOL OnInitDialog() override;
  bool PreTranslateMessage(MSG& msg) override;
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnOK() override {}
  void OnCancel() override;

 private:
  // Messages the window posts to itself from other threads.
  enum PrivateMessage : UINT {
    kTimerRequestMessage = WM_APP + 1,  // wparam timer id, lparam period or -1 to stop
    kShowRequestMessage,
    kSlowdownViewMessage,  // shows the stored slowdown settings
    kMessageBoxMessage,    // shows the queued message texts
  };

  // init_win.cpp
  void InitFolders();
  void PlaceWindow();
  void InitPanelAndSkin();
  void ShowFirstPaint();
  void LoadCatalogues();  // after StartCatalogueLoad has finished
  static void RedrawPopupList();
  static void OnListRowDrawn(const _QnItemListDB& row);
  void StartDriverLibrary();

  // timers_win.cpp
  void RestartTimer(int id, int milliseconds) override;
  void StopTimer(int id) override;
  void InvalidateWindow() override;
  void RedrawModelLayer() override;
  void RebuildFunctionMenu() override;
  void OnTimerRequest(int id, int milliseconds);
  void OnTimer(UINT_PTR id);
  void OnDeviceRecheck();
  bool OnOwnThread() const;

  // view_win.cpp
  void ShowSlowdown() override;
  void StopRepaintTimer() override;
  void OnSlowdownView();

  // messages_win.cpp
  void ShowMessage(std::u16string_view text) override;
  static void ShowMessageInMainWindow(std::u16string_view text);
  void ShowQueuedMessages();
  void CloseMessageBoxes();

  // tray_win.cpp
  // `anchor`: the icon's screen point for the keyboard's notifications.
  void OnTrayNotify(UINT notification, WPARAM anchor);
  void AddTrayIcon();

  // threads_win.cpp
  void StartWatchers();
  void OnCloseRequested();
  void StartDeviceRefresh();

  // filter_win.cpp
  bool FeedPanel(const MSG& msg);
  void UpdateHighlight();
  void InvalidatePanelRect(const PanelRect& area);
  bool OnSetCursor();
  bool PopupListExists() override;
  void HidePopupList() override;
  void* MainWindow() override;
  void* ParentWindow(void* window) override;
  bool KeyCaptureVisible() override;
  void KeyCaptureKey(int32_t virtual_key, int32_t scan_code, int32_t key_down) override;

  // keyboard_win.cpp
  // True when the key was the window's.
  bool OnKeyDown(WPARAM key);
  // Runs work that may open a popup list as the keyboard's: the list
  // starts with a row highlighted.
  void OpenListsByKeyboard(const std::function<void()>& work);
  void ShowFocusChange();

  // reader_win.cpp
  AccessibleView DescribeForReader() override;
  void DoReaderAction(int item) override;
  // Tells readers what changed since they were last told (at each paint).
  void TellReaderOfChanges();

  // paint_win.cpp
  void OnPaint();

  // hidden_win.cpp
  void OnHidden();

  // scale_win.cpp
  UINT WindowDpi() const;
  void OnDpiChanged(UINT dpi, const RECT& suggested);
  void OnDisplayChange();
  void ApplyWindowGeometry(const RescaledWindow& rescaled);

  // contrast_win.cpp
  void FollowContrast();

  // destroy_win.cpp
  void OnDestroy();
  void ReleaseDevices();
  static void HideOrMinimise(PanelWidget& widget);

  const HINSTANCE instance_;
  const HANDLE show_event_;
  const HANDLE close_event_;
  MainDialogParts parts_;
  const UINT taskbar_created_message_;
  HICON icon_ = nullptr;  // shared resource icon, never destroyed

  std::optional<ComApartment> com_;
  MainPanelWidgets main_;
  PanelColors skin_colors_;  // the skin's own, while high contrast replaces them
  UniqueHandle second_mutex_;
  DriverFilters filters_;
  DriverEventTargets driver_targets_;
  bool driver_started_ = false;
  // Before the popup list, which may paint them until it goes.
  ModelPictures model_pictures_;
  ProgramIcons program_icons_{&CTessaroDlg::RedrawPopupList};
  std::unique_ptr<QnItemList> popup_list_;
  KeyInputDlg key_capture_;
  std::optional<TrayIcon> tray_;
  TrayAddRetry tray_retry_;
  bool tray_double_click_ = false;
  bool tray_right_release_ = false;  // until the context menu it reports follows
  int recheck_counter_ = 0;
  UINT dpi_ = 0;  // of the monitor that shows the window
  MainWindowRenderer renderer_;
  WindowAccessibility reader_{*this};
  AccessibleView told_reader_;  // the description readers were last told of

  MessageBoxQueue messages_;

  // Joined when the window is destroyed, before the driver library goes:
  // first the threads that act for the user (choices, key captures), then
  // the device refreshes.
  WorkerThreads window_workers_;
  WorkerThreads refresh_workers_;
  std::optional<EventWatcher> request_watcher_;
};

// The main dialog while it exists, for the shell's other parts; null
// before and after.
CTessaroDlg* MainDialog();

}  // namespace tessaro
