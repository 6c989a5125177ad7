/*
 * Turns each add outcome into the next wait, doubling the stored delay after a failure.
 */
#include "shell/tray/add_retry.h"

#include <algorithm>

namespace tessaro {

unsigned TrayAddRetry::AfterAttempt(bool added) {
  if (added) {
    Restart();
    return 0;
  }
  const unsigned delay = next_delay_ms_;
  // Successive failures wait 500, 1000, 2000, 4000, 8000 and 16000 ms, then 30000 instead of
  // 32000, and 30000 from then on.
  next_delay_ms_ = std::min(next_delay_ms_ * 2, kLongestDelayMs);
  return delay;
}

}  // namespace tessaro
