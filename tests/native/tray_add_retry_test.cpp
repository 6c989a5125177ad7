// The tray icon's adds at sign-in: tried again, ever more slowly but never
// given up, until the shell takes it; a restarted taskbar starts over.
#include <gtest/gtest.h>

#include <vector>

#include "shell/tray/add_retry.h"

namespace tessaro {
namespace {

std::vector<unsigned> DelaysAfterFailures(TrayAddRetry& retry, int failures) {
  std::vector<unsigned> delays;
  for (int i = 0; i < failures; ++i) delays.push_back(retry.AfterAttempt(false));
  return delays;
}

TEST(TrayAddRetry, FailedAddsAreTriedAgainWithDoublingDelaysThatNeverEnd) {
  TrayAddRetry retry;
  EXPECT_EQ(DelaysAfterFailures(retry, 9),
            (std::vector<unsigned>{500, 1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000}));
  // An hour of a missing shell later it still tries.
  for (int i = 0; i < 120; ++i) EXPECT_EQ(retry.AfterAttempt(false), 30000u);
  EXPECT_EQ(retry.AfterAttempt(true), 0u);
}

TEST(TrayAddRetry, ASuccessOrARestartedTaskbarStartsTheDelaysShortAgain) {
  TrayAddRetry added;
  DelaysAfterFailures(added, 5);
  EXPECT_EQ(added.AfterAttempt(true), 0u);
  EXPECT_EQ(added.AfterAttempt(false), 500u);

  TrayAddRetry restarted;
  DelaysAfterFailures(restarted, 5);
  restarted.Restart();
  EXPECT_EQ(restarted.AfterAttempt(false), 500u);
  EXPECT_EQ(restarted.AfterAttempt(false), 1000u);
}

}  // namespace
}  // namespace tessaro
