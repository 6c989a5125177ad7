// A hand-drawn window's answer to screen readers: one IAccessible object
// over the window's description (ui/accessibility/description.h), given
// out on WM_GETOBJECT for the client, with children 1..n. Every call comes
// on the window's thread (the thread's single-threaded apartment marshals
// other processes' calls there), and a default action is posted to the
// window, so it runs as a key's work would, after the reader's call has
// returned. When the window goes the object is disconnected: readers that
// still hold it get "not connected" and never reach the window's data.
#pragma once

#include <windows.h>

#include "catalog/common/com_ref_win.h"
#include "ui/accessibility/description.h"

namespace tessaro {

// What the window tells and does for the reader; called on its thread.
class AccessibleSource {
 public:
  virtual AccessibleView DescribeForReader() = 0;
  // The default action of item `item` (from 0) of the description as it is
  // now; nothing when there is no such item.
  virtual void DoReaderAction(int item) = 0;

 protected:
  ~AccessibleSource() = default;
};

class ReaderObject;

class WindowAccessibility {
 public:
  explicit WindowAccessibility(AccessibleSource& source);
  ~WindowAccessibility();
  WindowAccessibility(const WindowAccessibility&) = delete;
  WindowAccessibility& operator=(const WindowAccessibility&) = delete;

  // Answers WM_GETOBJECT for the client area and the default actions the
  // object posts to the window; true when the message was one of them.
  bool Answer(HWND window, UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result);
  // The window is being destroyed: every later call of a reader fails.
  void Disconnect();

 private:
  AccessibleSource& source_;
  ComRef<ReaderObject> object_;  // made at the first request, while connected
};

// Tells listening readers of a change to item `item` (from 0), or to the
// window itself for -1.
void TellReaders(HWND window, DWORD event, int item);

}  // namespace tessaro
