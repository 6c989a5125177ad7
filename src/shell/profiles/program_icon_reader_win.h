// Reads programs' icons for the profile list on a thread of its own, one
// after another, and hands each to the window's thread. Reading an icon
// loads the executable: on a share that does not answer that takes the
// network's time-out, on an empty removable drive the system would ask
// for a disk (the thread fails such reads instead). The thread runs while
// reads wait and is never joined: a read may hang for long. So it touches
// nothing that could end before it: the queue it shares with this reader,
// and the window thread's task queue, which is never destroyed.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace tessaro {

class ProgramIconReader {
 public:
  // Runs on the window's thread with the key given to Read and the
  // executable's first icon (null when it has none or cannot be read),
  // which it then owns.
  using Delivery = void (*)(const std::u16string& key, HICON icon);

  explicit ProgramIconReader(Delivery deliver) : deliver_(deliver) {}
  // Drops the reads that wait; a read under way is delivered nowhere.
  ~ProgramIconReader();
  ProgramIconReader(const ProgramIconReader&) = delete;
  ProgramIconReader& operator=(const ProgramIconReader&) = delete;

  void Read(const std::u16string& key, const std::u16string& path);

 private:
  struct Queue {
    std::mutex mutex;
    std::deque<std::pair<std::u16string, std::u16string>> reads;  // key, path
    bool running = false;
    bool closed = false;
  };
  static void Run(std::shared_ptr<Queue> queue, Delivery deliver);

  const Delivery deliver_;
  const std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
};

}  // namespace tessaro
