// Held actions over windows whose input the library's hook cannot see (a
// program of higher integrity): the action worker's look ends every hold.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <vector>

#include "support/recording_action_output.h"
#include "support/vxlib_records.h"
#include "vxlib/actions/held_input.h"
#include "vxlib/actions/hidden_input.h"

namespace {

using test_support::Function;
using vxlib::ActionRunner;
using vxlib::Button;
using vxlib::HiddenInputWatch;

// A runner time point the given milliseconds after the clock's zero.
ActionRunner::TimePoint At(int ms) { return ActionRunner::TimePoint{} + std::chrono::milliseconds(ms); }

// Process ids for the fakes; FakeProcesses reports the last two as hidden, and 0 stands for no
// window.
constexpr uint32_t kEditor = 40, kAdminConsole = 41, kProtected = 42;

// The windows ahead and which processes hide their input; counts the
// questions.
class FakeProcesses final : public vxlib::ProcessesAhead {
 public:
  // Counts each look at the windows ahead and returns the pair the test set; the cases use the
  // first as the window under the pointer and the second as the one in front.
  Pids Current() override {
    ++looks;
    return ahead;
  }
  // Counts questions per id, so a test can show that answers are cached.
  bool Hidden(uint32_t pid) override {
    ++asked[pid];
    return pid == kAdminConsole || pid == kProtected;
  }
  Pids ahead{kEditor, kEditor};
  int looks = 0;
  std::map<uint32_t, int> asked;
};

// The output noted as the worker notes it: what stays pressed is visible.
class HeldOutput final : public vxlib::ActionOutput {
 public:
  void Send(const vxlib::InputBatch& input) override {
    held.SendThrough(input, [](const vxlib::InputBatch& b) { return b.size(); });
  }
  void Request(vxlib::SystemRequest, const VX_FUNCTION_DEF&) override {}
  vxlib::PlanContext Context() override { return {}; }
  vxlib::HeldInput held;
};

TEST(HiddenInput, EveryHoldEndsOnceTheInputGoesWhereTheHookCannotSee) {
  const VX_FUNCTION_DEF combination = Function(2, {1, 0x11, 0x43}, {0, 0x43, 0x11});
  const VX_FUNCTION_DEF held_button = Function(1, {0, 2, 0});
  const VX_FUNCTION_DEF rapid_fire = Function(22, {0, 20, 20});
  const VX_FUNCTION_DEF volume_repeat = Function(3, {1, 0xAF, 1});
  const struct {
    const char* name;
    vxlib::ProcessesAhead::Pids ahead;
    bool ends;
  } cases[] = {
      {"an administrator's window under the pointer", {kAdminConsole, kEditor}, true},
      {"an administrator's window in front", {kEditor, kAdminConsole}, true},
      {"a process whose token cannot be read", {kProtected, 0}, true},
      {"a normal window", {kEditor, kEditor}, false},
      {"no window", {0, 0}, false},
  };
  for (const auto& c : cases) {
    FakeProcesses processes;
    HeldOutput output;
    ActionRunner runner(output);
    HiddenInputWatch watch;
    runner.Down(Button::kBack, combination, At(0));
    runner.Down(Button::kForward, held_button, At(0));
    runner.Down(Button::kMiddle, rapid_fire, At(0));
    runner.Down(Button::kRight, volume_repeat, At(0));
    // With something held the first look is due at once, and over the editor it ends nothing.
    ASSERT_EQ(watch.NextLook(runner), At(0)) << c.name << ": the first look at once";
    EXPECT_FALSE(watch.Look(runner, processes, At(0))) << c.name << ": over the editor at the press";
    processes.ahead = c.ahead;
    // Later looks are due 100 ms after the last one; a look before then returns false.
    EXPECT_EQ(watch.NextLook(runner), At(100)) << c.name;
    EXPECT_FALSE(watch.Look(runner, processes, At(50))) << c.name << ": not due";
    // A hidden process under the pointer or in front, including one whose token cannot be read,
    // ends every hold; the editor and id 0 end none.
    EXPECT_EQ(watch.Look(runner, processes, At(100)), c.ends) << c.name;
    EXPECT_EQ(runner.Holding(), !c.ends) << c.name;
    if (c.ends) {
      std::vector<vxlib::InputRecord> left;
      // HeldOutput took every batch whole, so an empty release list means each press reached the
      // system along with its release.
      output.held.ForEachRelease([&](const vxlib::InputRecord& r) { left.push_back(r); });
      EXPECT_EQ(left, std::vector<vxlib::InputRecord>{}) << c.name << ": nothing stays pressed";
      EXPECT_EQ(watch.NextLook(runner), std::nullopt) << c.name << ": nothing held, no looks";
      EXPECT_EQ(runner.NextDeadline(), std::nullopt) << c.name << ": no more clicks or repeats";
    }
  }
}

TEST(HiddenInput, EachProcessIsAskedOncePerLifeOfItsAnswer) {
  FakeProcesses processes;
  test_support::RecordingOutput output;
  ActionRunner runner(output);
  HiddenInputWatch watch;
  EXPECT_FALSE(watch.Look(runner, processes, At(0)));
  EXPECT_EQ(processes.looks, 0) << "nothing held: the system is not asked";
  runner.Down(Button::kBack, Function(2, {1, 'K'}, {0, 'K'}), At(0));
  // Looks at 0, 100, and so on up to 1000 ms make eleven looks, but the editor's answer is cached,
  // so it is asked only once.
  for (int ms = 0; ms <= 1000; ms += 100) EXPECT_FALSE(watch.Look(runner, processes, At(ms)));
  EXPECT_EQ(processes.looks, 11);
  EXPECT_EQ(processes.asked[kEditor], 1);
  const int life = static_cast<int>(std::chrono::milliseconds(vxlib::HiddenProcesses::kLife).count());
  // At life + 100 ms the answer from 0 ms has outlived kLife, so the editor is asked a second
  // time.
  EXPECT_FALSE(watch.Look(runner, processes, At(life + 100)));
  EXPECT_EQ(processes.asked[kEditor], 2) << "asked again: the id may belong to a new process";
  // More processes than the cache holds: each is still answered.
  vxlib::HiddenProcesses cache;
  for (uint32_t pid = 100; pid < 120; ++pid) EXPECT_FALSE(cache.Hidden(processes, pid, At(0)));
  // The admin console, asked at 0 and at 1 ms, is looked up once; the second answer comes from the
  // cache.
  EXPECT_TRUE(cache.Hidden(processes, kAdminConsole, At(0)));
  EXPECT_TRUE(cache.Hidden(processes, kAdminConsole, At(1)));
  EXPECT_EQ(processes.asked[kAdminConsole], 1);
}

}  // namespace
