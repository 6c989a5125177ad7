/*
 * Runs the popup list's smooth scroll on a thread of its own, while the window thread changes and
 * reads the same scroll state under one mutex. The window thread's calls (SetHeights, Wheel,
 * Reveal) only reset the state or move its target. Every 10 ms the thread steps the state toward
 * that target and calls `moved_` after each round that changed something.
 */
#include "ui/item_list/scroller.h"

#include <chrono>

#include "ui/item_list/navigation.h"

namespace tessaro {

ItemListScroller::ItemListScroller(std::function<void()> moved) : moved_(std::move(moved)) {}

ItemListScroller::~ItemListScroller() { Stop(); }

void ItemListScroller::Start() {
  if (thread_.joinable()) return;
  thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
}

void ItemListScroller::Stop() {
  if (!thread_.joinable()) return;
  thread_.request_stop();
  thread_.join();
}

void ItemListScroller::SetHeights(std::vector<int> heights) {
  std::lock_guard lock(mutex_);
  heights_ = std::move(heights);
  state_ = {};
}

void ItemListScroller::Wheel(bool down, const ItemListMetrics& metrics, int client_height) {
  std::lock_guard lock(mutex_);
  WheelScroll(state_, down, heights_, metrics, client_height);
}

void ItemListScroller::Reveal(int row, int client_height, int frame) {
  std::lock_guard lock(mutex_);
  state_.target = FirstRowShowing(heights_, state_.target, row, client_height, frame);
}

ScrollState ItemListScroller::State() const {
  std::lock_guard lock(mutex_);
  return state_;
}

void ItemListScroller::Run(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  // The stop request wakes the wait at once.
  while (!wake_.wait_for(lock, stop, std::chrono::milliseconds(10), [&] { return stop.stop_requested(); })) {
    if (!StepScroll(state_, heights_)) continue;
    // The lock is let go around the callback, so the window thread is never held up by it and the
    // callback may read the state itself.
    lock.unlock();
    moved_();
    lock.lock();
  }
}

}  // namespace tessaro
