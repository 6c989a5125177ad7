// The slowdown hotkey's keys and the hook watchdog's rule.
#include <gtest/gtest.h>

#include <vector>

#include "vxlib/actions/slowdown.h"
#include "vxlib/real_pc/hook_watchdog.h"

namespace {

// SlowdownActive must be true only when every modifier bit in the hotkey is held. Left and right
// keys are tracked separately, so releasing one Ctrl still leaves Ctrl held. Extra held keys do
// not matter, the generic Ctrl code does not count, and hotkey 0 is never active.
TEST(Slowdown, ActiveWhileAllOfTheHotkeysModifiersAreHeld) {
  struct KeyEvent {
    uint8_t key;
    bool down;
  };
  const struct {
    const char* name;
    int hotkey;
    std::vector<KeyEvent> keys;
    bool active;
  } cases[] = {
      {"Ctrl held", vxlib::kModifierCtrl, {{0xA2, true}}, true},
      {"right Ctrl held", vxlib::kModifierCtrl, {{0xA3, true}}, true},
      {"Ctrl let go", vxlib::kModifierCtrl, {{0xA2, true}, {0xA2, false}}, false},
      {"one of both Ctrl keys let go", vxlib::kModifierCtrl, {{0xA2, true}, {0xA3, true}, {0xA2, false}}, true},
      {"Ctrl+Shift, Ctrl only", vxlib::kModifierCtrl | vxlib::kModifierShift, {{0xA2, true}}, false},
      {"Ctrl+Shift", vxlib::kModifierCtrl | vxlib::kModifierShift, {{0xA1, true}, {0xA2, true}}, true},
      {"more keys than the hotkey", vxlib::kModifierAlt, {{0xA5, true}, {0x5C, true}}, true},
      {"Win", vxlib::kModifierWin, {{0x5B, true}}, true},
      {"other keys do not count", vxlib::kModifierCtrl, {{0x11, true}, {0x43, true}}, false},
      {"hotkey off", 0, {{0xA2, true}}, false},
  };
  // Each case starts from a fresh ModifierKeys, so no key stays held from the case before.
  for (const auto& c : cases) {
    vxlib::ModifierKeys keys;
    for (const auto& k : c.keys) keys.Key(k.key, k.down);
    EXPECT_EQ(vxlib::SlowdownActive(c.hotkey, keys.held()), c.active) << c.name;
  }
}

TEST(Slowdown, SlowedSpeedStaysInTheSystemsRange) {
  // The expected values fit one third of the user speed rounded down and held between 1 and 6. For
  // example, 25 gives 8, which is capped to 6, and 1 gives 0, which is raised to 1.
  const std::pair<int, int> cases[] = {{10, 3}, {20, 6}, {3, 1}, {1, 1}, {0, 1}, {25, 6}};
  for (const auto& [user, slowed] : cases) EXPECT_EQ(vxlib::SlowedSpeed(user), slowed) << user;
}

// Check reports a lost hook only against an earlier sample, when input came after the hook's last
// event, the hook's event count is unchanged, the pointer moved, and the pointer is not over a
// higher-integrity window. After a report, or while over such a window, the next check has no
// baseline. In the wrap case, 0x100 counts as later than 0xFFFFFF00, so the ticks are compared
// modulo 2^32.
TEST(HookWatchdog, ReinstallsOnlyWhenThePointerMovedUnseen) {
  using Sample = vxlib::HookWatchdog::Sample;
  const struct {
    const char* name;
    std::vector<Sample> samples;  // last input, hook tick, hook events, x, y
    std::vector<bool> lost;
  } cases[] = {
      {"hook sees the moves", {{1000, 1000, 5, 10, 10}, {2000, 2000, 9, 50, 60}}, {false, false}},
      {"pointer moved, input after the hook's last event, hook saw nothing",
       {{1000, 1000, 5, 10, 10}, {2000, 1000, 5, 50, 60}},
       {false, true}},
      {"typing only: input, but the pointer stayed",
       {{1000, 1000, 5, 10, 10}, {2000, 1000, 5, 10, 10}},
       {false, false}},
      {"a program moved the pointer: no input", {{1000, 1000, 5, 10, 10}, {1000, 1000, 5, 50, 60}}, {false, false}},
      {"the first check has nothing to compare with", {{2000, 1000, 5, 50, 60}}, {false}},
      {"after a reinstall the next check starts afresh",
       {{1000, 1000, 5, 10, 10}, {2000, 1000, 5, 50, 60}, {3000, 1000, 5, 90, 90}, {4000, 1000, 5, 95, 95}},
       {false, true, false, true}},
      {"the pointer over a window of higher integrity: silence is no loss",
       {{1000, 1000, 5, 10, 10}, {2000, 1000, 5, 50, 60, true}, {3000, 1000, 5, 90, 90, true}},
       {false, false, false}},
      {"back over a normal window the checks start afresh",
       {{1000, 1000, 5, 10, 10}, {2000, 1000, 5, 50, 60, true}, {3000, 1000, 5, 90, 90}, {4000, 1000, 5, 95, 95}},
       {false, false, false, true}},
      {"tick wrap", {{0xFFFFFF00u, 0xFFFFFF00u, 1, 0, 0}, {0x100, 0xFFFFFF00u, 1, 5, 5}}, {false, true}},
  };
  for (const auto& c : cases) {
    // A fresh watchdog per case keeps one case's baseline from leaking into the next.
    vxlib::HookWatchdog watchdog;
    for (size_t i = 0; i < c.samples.size(); ++i) {
      EXPECT_EQ(watchdog.Check(c.samples[i]), c.lost[i]) << c.name << " check " << i;
    }
  }
}

// A difference between the system's keys and the known keys is allowed once, since a key can sit
// between its event and the hook. A second difference in a row with no new hook events reports a
// loss, even if the keys differ in a new way. Matching keys, or new hook events, reset this, and
// so does a report.
TEST(KeyboardWatchdog, ReinstallsOnlyWhenTheSystemsKeysStayAheadOfTheHook) {
  using Sample = vxlib::KeyboardWatchdog::Sample;
  // Two separate bits of the key mask, so Ctrl and Shift differences stay apart.
  constexpr uint8_t kCtrl = 1, kShift = 4;
  const struct {
    const char* name;
    std::vector<Sample> samples;  // system keys, known keys, hook events
    std::vector<bool> lost;
  } cases[] = {
      {"in step", {{kCtrl, kCtrl, 3}, {0, 0, 4}, {kShift, kShift, 5}}, {false, false, false}},
      {"a key between its event and the hook: once", {{kCtrl, 0, 3}, {kCtrl, kCtrl, 4}}, {false, false}},
      {"Ctrl let go unseen, the pointer stays slow", {{0, kCtrl, 3}, {0, kCtrl, 3}}, {false, true}},
      {"a key pressed unseen", {{0, 0, 3}, {kShift, 0, 3}, {kShift, 0, 3}}, {false, false, true}},
      {"the hook saw keys between the two checks", {{kCtrl, 0, 3}, {kCtrl, 0, 7}}, {false, false}},
      {"another difference on the second check still counts", {{kCtrl, 0, 3}, {kShift, 0, 3}}, {false, true}},
      {"in step again between two differences",
       {{kCtrl, 0, 3}, {kCtrl, kCtrl, 3}, {kShift, 0, 3}},
       {false, false, false}},
      {"after a reinstall the next check starts afresh",
       {{kCtrl, 0, 3}, {kCtrl, 0, 3}, {kCtrl, 0, 3}, {kCtrl, 0, 3}},
       {false, true, false, true}},
  };
  for (const auto& c : cases) {
    vxlib::KeyboardWatchdog watchdog;
    for (size_t i = 0; i < c.samples.size(); ++i) {
      EXPECT_EQ(watchdog.Check(c.samples[i]), c.lost[i]) << c.name << " check " << i;
    }
  }
}

}  // namespace
