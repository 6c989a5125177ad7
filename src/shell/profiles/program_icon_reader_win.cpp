/*
 * Queues icon reads and drains them on a single detached thread, which extracts each icon and
 * posts it to the window thread. The queue is shared through a shared_ptr, so the thread and its
 * posted tasks keep it alive after the reader is destroyed. The closed flag tells both of them to
 * stop and to destroy the icon instead.
 */
#include "shell/profiles/program_icon_reader_win.h"

#include <shellapi.h>

#include <thread>

#include "shell/controls/window_thread_win.h"

namespace tessaro {

ProgramIconReader::~ProgramIconReader() {
  std::lock_guard hold(queue_->mutex);
  queue_->closed = true;
  queue_->reads.clear();
}

void ProgramIconReader::Read(const std::u16string& key, const std::u16string& path) {
  std::lock_guard hold(queue_->mutex);
  queue_->reads.emplace_back(key, path);
  // Only one thread runs at a time. running is set under the same lock under which the thread
  // clears it on finding the queue empty, so a queued read is never left without a thread.
  if (queue_->running) return;
  queue_->running = true;
  std::thread(&ProgramIconReader::Run, queue_, deliver_).detach();
}

void ProgramIconReader::Run(std::shared_ptr<Queue> queue, Delivery deliver) {
  // No "insert a disk" or "cannot open" box from the system for a path
  // that cannot be read: the read fails, the row keeps the generic icon.
  SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, nullptr);
  for (;;) {
    std::pair<std::u16string, std::u16string> read;
    {
      std::lock_guard hold(queue->mutex);
      if (queue->closed || queue->reads.empty()) {
        queue->running = false;
        return;
      }
      read = std::move(queue->reads.front());
      queue->reads.pop_front();
    }
    HICON icon = nullptr;
    ExtractIconExW(reinterpret_cast<const wchar_t*>(read.second.c_str()), 0, &icon, nullptr, 1);
    WindowThreadTasks::Run([queue, deliver, key = std::move(read.first), icon] {
      const bool closed = [&] {
        std::lock_guard hold(queue->mutex);
        return queue->closed;
      }();
      if (closed) {
        // The reader is gone, so nobody takes the icon and it is destroyed here.
        if (icon) DestroyIcon(icon);
      } else {
        deliver(key, icon);
      }
    });
  }
}

}  // namespace tessaro
