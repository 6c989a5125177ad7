// When to try again to add the tray icon. At sign-in the shell may not be
// there yet, or too busy to answer in time, and an add fails: it is tried
// again after a delay that doubles from half a second up to half a
// minute, for as long as it takes. A taskbar that (re)starts asks for the
// icon at once, and the delays start short again.
#pragma once

namespace tessaro {

class TrayAddRetry {
 public:
  static constexpr unsigned kFirstDelayMs = 500;
  static constexpr unsigned kLongestDelayMs = 30000;

  // After an attempt: 0 when the icon is in, else the milliseconds to wait
  // before the next attempt.
  unsigned AfterAttempt(bool added);
  // The taskbar was (re)created: the next failure waits the shortest delay.
  void Restart() { next_delay_ms_ = kFirstDelayMs; }

 private:
  unsigned next_delay_ms_ = kFirstDelayMs;
};

}  // namespace tessaro
