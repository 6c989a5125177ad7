/*
 * Runs work on the thread that owns one message-only window. The constructor creates that window
 * on the current thread. Run from any other thread appends to a mutex-guarded global queue and
 * posts kRunTasksMessage. WindowProc then drains the queue on the owning thread. Run called on the
 * owning thread drains earlier tasks first and then runs its own task directly.
 */
#include "shell/controls/window_thread_win.h"

#include <atomic>
#include <deque>
#include <mutex>

namespace tessaro {
namespace {

constexpr wchar_t kClassName[] = L"TessaroControlTasks";
constexpr UINT kRunTasksMessage = WM_APP + 1;

// One process-wide handle: the last constructed instance is the one Run posts to.
std::atomic<HWND> tasks_window{nullptr};

struct TaskQueue {
  std::mutex mutex;
  std::deque<std::function<void()>> tasks;
};

// Never destroyed: a thread nobody joins (the program icon reader) may hand
// over a task while the process exits and runs its static destructors.
TaskQueue& Queue() {
  static TaskQueue* const queue = new TaskQueue;
  return *queue;
}

void RunQueued() {
  for (;;) {
    std::function<void()> task;
    {
      // The lock covers only the pop. A task may call Run itself, which locks the same
      // non-recursive mutex again.
      std::lock_guard hold(Queue().mutex);
      if (Queue().tasks.empty()) return;
      task = std::move(Queue().tasks.front());
      Queue().tasks.pop_front();
    }
    task();
  }
}

}  // namespace

WindowThreadTasks::WindowThreadTasks() {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = &WindowThreadTasks::WindowProc;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = kClassName;
  RegisterClassExW(&window_class);
  tasks_window =
      CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, window_class.hInstance, nullptr);
}

WindowThreadTasks::~WindowThreadTasks() {
  // exchange clears the handle before the window goes, so any later Run sees null and drops its
  // task.
  if (HWND window = tasks_window.exchange(nullptr)) DestroyWindow(window);
  UnregisterClassW(kClassName, GetModuleHandleW(nullptr));
  std::lock_guard hold(Queue().mutex);
  Queue().tasks.clear();
}

void WindowThreadTasks::Run(std::function<void()> task) {
  HWND window = tasks_window.load();
  if (!window) return;
  if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) {
    // Earlier tasks first, so the order of requests holds.
    RunQueued();
    task();
    return;
  }
  {
    std::lock_guard hold(Queue().mutex);
    Queue().tasks.push_back(std::move(task));
  }
  // One post per task. A message that finds the queue already drained by an earlier one simply
  // returns.
  PostMessageW(window, kRunTasksMessage, 0, 0);
}

LRESULT CALLBACK WindowThreadTasks::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != kRunTasksMessage) return DefWindowProcW(window, message, wparam, lparam);
  RunQueued();
  return 0;
}

}  // namespace tessaro
