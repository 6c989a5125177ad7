/*
 * Shared is owned jointly by the queue and the thread's closure through a shared_ptr, so the
 * queue's destructor can return while a request still runs. Submit appends under the mutex and
 * wakes the thread. Serve takes one request at a time and performs it outside the lock. The
 * destructor sets stopping and drops what is pending.
 */
#include "vxlib/actions/request_queue.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace vxlib {

struct RequestQueue::Shared {
  struct Pending {
    SystemRequest request;
    std::u16string target;
  };

  explicit Shared(Performer p) : perform(std::move(p)) {}

  // The thread's whole work. Nothing may leave it: an exception (out of
  // memory) ends it quietly.
  static void Serve(const std::shared_ptr<Shared>& shared) {
    try {
      for (;;) {
        Pending next;
        {
          std::unique_lock lock(shared->mutex);
          // The predicate covers spurious wakeups and a notify that came before the wait began.
          shared->wake.wait(lock, [&] { return shared->stopping || !shared->pending.empty(); });
          // stopping wins over pending work, so requests left after the destructor are never run.
          if (shared->stopping) return;
          next = std::move(shared->pending.front());
          shared->pending.pop_front();
        }
        // perform runs without the lock, so Submit and the destructor never wait for a slow
        // request.
        shared->perform(next.request, next.target);
      }
    } catch (...) {
    }
  }

  const Performer perform;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Pending> pending;
  bool stopping = false;
  bool serving = false;  // a thread was started
};

RequestQueue::RequestQueue(Performer perform, const Launcher& launch)
    : shared_(std::make_shared<Shared>(std::move(perform))) {
  // The closure captures its own copy of the shared_ptr, which keeps Shared alive after the queue
  // is gone.
  const bool started = launch([shared = shared_] { Shared::Serve(shared); });
  std::lock_guard lock(shared_->mutex);
  // Submit drops requests while serving is false, so nothing piles up when no thread could be
  // made.
  shared_->serving = started;
}

RequestQueue::~RequestQueue() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
    // Pending requests are cleared so the thread ends at its next check instead of starting them.
    shared_->pending.clear();
  }
  shared_->wake.notify_all();
}

void RequestQueue::Submit(SystemRequest request, std::u16string target) {
  {
    std::lock_guard lock(shared_->mutex);
    if (!shared_->serving) return;
    shared_->pending.push_back({request, std::move(target)});
  }
  shared_->wake.notify_one();
}

}  // namespace vxlib
