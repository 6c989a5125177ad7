// The message boxes' queue: the window is asked once per batch, a box's
// own message loop never opens a second box, nothing is lost or doubled,
// and after the end nothing shows.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "shell/dialog/message_box_queue.h"

namespace tessaro {
namespace {

TEST(MessageBoxQueue, OneBoxAtATimeInOrderWithOneRequestPerBatch) {
  MessageBoxQueue queue;
  EXPECT_TRUE(queue.Push(u"first"));    // the window is asked
  EXPECT_FALSE(queue.Push(u"second"));  // already asked
  EXPECT_FALSE(queue.Push(u"first"));   // waiting already: not twice

  ASSERT_EQ(queue.TakeNext(), u"first");
  // While the box is open its message loop may run the request again, or
  // a new one: no second box.
  EXPECT_FALSE(queue.Push(u"first"));  // on screen now: not again
  EXPECT_FALSE(queue.Push(u"third"));
  EXPECT_EQ(queue.TakeNext(), std::nullopt);
  queue.Shown();

  EXPECT_EQ(queue.TakeNext(), u"second");
  queue.Shown();
  EXPECT_EQ(queue.TakeNext(), u"third");
  queue.Shown();
  EXPECT_EQ(queue.TakeNext(), std::nullopt);
  // Drained: the next text asks the window again, and a text shown before
  // may show again.
  EXPECT_TRUE(queue.Push(u"first"));
  EXPECT_EQ(queue.TakeNext(), u"first");
}

TEST(MessageBoxQueue, TheEndDropsWhatWaitsAndShowsNothingMore) {
  MessageBoxQueue queue;
  queue.Push(u"open");
  queue.Push(u"waiting");
  ASSERT_EQ(queue.TakeNext(), u"open");
  queue.Close();
  queue.Shown();  // the end closed the open box
  EXPECT_EQ(queue.TakeNext(), std::nullopt);
  EXPECT_FALSE(queue.Push(u"late"));
  EXPECT_EQ(queue.TakeNext(), std::nullopt);
}

TEST(MessageBoxQueue, TextsFromManyThreadsAreAllShownAndTheWindowAskedOnce) {
  MessageBoxQueue queue;
  std::atomic<int> requests{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i)
        if (queue.Push(std::u16string(1, static_cast<char16_t>(u'a' + t)) + std::u16string(1, char16_t(i))))
          ++requests;
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(requests, 1);
  int shown = 0;
  while (queue.TakeNext()) {
    queue.Shown();
    ++shown;
  }
  EXPECT_EQ(shown, 200);
}

}  // namespace
}  // namespace tessaro
