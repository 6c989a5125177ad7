// The texts the main window shows in message boxes, from whichever thread
// they come: kept in order and shown on the window's thread, one box at a
// time. The window is asked once to show what waits (Push answers
// whether to ask it), and a box's own message loop, which may take that
// request or any other, never opens a second box over the first. A text
// already waiting or showing is not queued again. Once the program ends
// (Close) nothing more is shown: what waits is dropped, so the end never
// waits on a box.
#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace tessaro {

class MessageBoxQueue {
 public:
  // Any thread. True when the window must be asked to show the queue.
  bool Push(std::u16string_view text);
  // The window's thread: the next text to show now, or nothing while a box
  // is open, when none waits (the next Push asks again) or once closed.
  std::optional<std::u16string> TakeNext();
  // The window's thread: the box of the text TakeNext gave has closed.
  void Shown();
  // The program ends: nothing more is queued or shown.
  void Close();

 private:
  std::mutex mutex_;
  std::deque<std::u16string> waiting_;
  std::optional<std::u16string> showing_;
  bool asked_ = false;
  bool closed_ = false;
};

}  // namespace tessaro
