/*
 * One mutex guards every member, so Push may run on any thread while the window's thread takes and
 * finishes boxes.
 */
#include "shell/dialog/message_box_queue.h"

#include <algorithm>
#include <utility>

namespace tessaro {

bool MessageBoxQueue::Push(std::u16string_view text) {
  std::lock_guard lock(mutex_);
  if (closed_ || showing_ == text || std::find(waiting_.begin(), waiting_.end(), text) != waiting_.end()) return false;
  waiting_.emplace_back(text);
  // asked_ stays true until TakeNext finds the queue empty, so only the first Push after that
  // returns true.
  return !std::exchange(asked_, true);
}

std::optional<std::u16string> MessageBoxQueue::TakeNext() {
  std::lock_guard lock(mutex_);
  if (closed_ || showing_) return std::nullopt;
  if (waiting_.empty()) {
    asked_ = false;
    return std::nullopt;
  }
  showing_ = std::move(waiting_.front());
  waiting_.pop_front();
  return showing_;
}

void MessageBoxQueue::Shown() {
  std::lock_guard lock(mutex_);
  showing_.reset();
}

void MessageBoxQueue::Close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
  waiting_.clear();
}

}  // namespace tessaro
