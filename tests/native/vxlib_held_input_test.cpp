// What the library's own input holds down, and what a crashing process
// releases from it.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "support/vxlib_records.h"
#include "vxlib/actions/held_input.h"
#include "vxlib/actions/runner.h"

namespace {

using vxlib::InputBatch;
using vxlib::InputRecord;
using vxlib::MouseOp;

// Collects the records ForEachRelease yields, in the order it yields them, so a case can compare
// them with an expected list.
std::vector<InputRecord> Released(const vxlib::HeldInput& held) {
  std::vector<InputRecord> out;
  held.ForEachRelease([&](const InputRecord& r) { out.push_back(r); });
  return out;
}

// Each case feeds its batches to a fresh HeldInput and compares what it would release. The
// expected lists follow ascending code order, not press order: Ctrl 0x11, Shift 0x10 and K give
// Shift, Ctrl, K. A key pressed twice needs one release, X buttons with data 1 and 2 are two
// buttons, and wheel records hold nothing.
TEST(HeldInput, ReleasesExactlyWhatIsStillDown) {
  const auto down = InputRecord::KeyDown;
  const auto up = InputRecord::KeyUp;
  // Data defaults to zero; for the X buttons it is 1 or 2 and picks which one.
  const auto mouse = [](MouseOp op, int32_t data = 0) { return InputRecord::Mouse(op, data); };
  const struct {
    const char* name;
    std::vector<InputBatch> sent;
    std::vector<InputRecord> released;
  } cases[] = {
      {"nothing sent", {}, {}},
      {"a tap leaves nothing", {{down(0x11), down(0x43), up(0x43), up(0x11)}}, {}},
      {"a held combination", {{down(0x11), down(0x10), down('K')}}, {up(0x10), up(0x11), up('K')}},
      {"let go in a later batch", {{down(0x11), down('K')}, {up('K')}}, {up(0x11)}},
      {"a key pressed twice is one key", {{down(0x11)}, {down(0x11)}, {up(0x11)}}, {}},
      {"keys at both ends of the code range",
       {{down(0x01), down(0xFE), down(0x40), down(0x80)}},
       {up(0x01), up(0x40), up(0x80), up(0xFE)}},
      {"mouse buttons held",
       {{mouse(MouseOp::kLeftDown), mouse(MouseOp::kXDown, 2), mouse(MouseOp::kMiddleDown)}},
       {mouse(MouseOp::kLeftUp), mouse(MouseOp::kMiddleUp), mouse(MouseOp::kXUp, 2)}},
      {"back and forward apart",
       {{mouse(MouseOp::kXDown, 1), mouse(MouseOp::kXDown, 2), mouse(MouseOp::kXUp, 2)}},
       {mouse(MouseOp::kXUp, 1)}},
      {"a rapid-fire click between holds", {{mouse(MouseOp::kRightDown)}, {mouse(MouseOp::kRightUp)}}, {}},
      {"wheel notches hold nothing", {{mouse(MouseOp::kWheel, 120), mouse(MouseOp::kHorizontalWheel, -120)}}, {}},
  };
  for (const auto& c : cases) {
    vxlib::HeldInput held;
    for (const auto& batch : c.sent) held.Note(batch);
    EXPECT_EQ(Released(held), c.released) << c.name;
  }
}

// Worked case: Shift 0x10 with Alt 0x12 gives 0b00010100, bits 2 and 4, the left Shift and left
// Alt bits, just as plain Ctrl 0x11 sets the left Ctrl bit.
TEST(HeldInput, TellsTheModifierKeysItHolds) {
  // Bits in the order of ModifierKeys::kKeys: left and right Ctrl, Shift,
  // Alt, Win.
  const struct {
    InputBatch sent;
    uint8_t modifiers;
  } cases[] = {
      {{InputRecord::KeyDown(0x11)}, 0b00000001},  // Ctrl is the left one
      {{InputRecord::KeyDown(0xA3)}, 0b00000010},
      {{InputRecord::KeyDown(0x10), InputRecord::KeyDown(0x12)}, 0b00010100},
      {{InputRecord::KeyDown(0x5B), InputRecord::KeyDown(0x5C)}, 0b11000000},
      {{InputRecord::KeyDown(0x43)}, 0},
      {{InputRecord::KeyDown(0x11), InputRecord::KeyUp(0x11)}, 0},
  };
  for (const auto& c : cases) {
    vxlib::HeldInput held;
    held.Note(c.sent);
    EXPECT_EQ(held.HeldModifiers(), c.modifiers) << int(c.sent.front().key);
  }
}

// The action worker's output: every batch goes through HeldInput to a
// system that takes it, or, on the secure desktop of a locked session,
// refuses it.
class LockableSystem final : public vxlib::ActionOutput {
 public:
  explicit LockableSystem(vxlib::HeldInput& held) : held_(held) {}
  // Routes every batch through HeldInput::SendThrough, whose sink returns how many records the
  // system took; this sink takes all of them or none.
  void Send(const InputBatch& input) override {
    held_.SendThrough(input, [&](const InputBatch& batch) -> size_t {
      // Locked, nothing is taken, so HeldInput keeps the refused releases counted as held.
      if (locked) return 0;
      taken.insert(taken.end(), batch.begin(), batch.end());
      return batch.size();
    });
  }
  // Requests and context play no part in what is held, so they do nothing here.
  void Request(vxlib::SystemRequest, const VX_FUNCTION_DEF&) override {}
  vxlib::PlanContext Context() override { return {}; }

  bool locked = false;
  std::vector<InputRecord> taken;

 private:
  // Not owned: each test declares the HeldInput before the system, so it outlives it.
  vxlib::HeldInput& held_;
};

TEST(HeldInput, WhatALockedSessionRefusedIsReleasedAtUnlock) {
  using test_support::Function;
  using vxlib::Button;
  // Turns a millisecond offset into a runner time point counted from the clock's zero.
  const auto at = [](int ms) { return vxlib::ActionRunner::TimePoint{} + std::chrono::milliseconds(ms); };
  const struct {
    const char* name;
    std::vector<std::pair<Button, VX_FUNCTION_DEF>> held;
  } cases[] = {
      {"a key combination", {{Button::kBack, Function(2, {1, 0x11, 0x43}, {0, 0x43, 0x11})}}},
      {"a mouse button held", {{Button::kForward, Function(1, {0, 2, 0})}}},
      {"a rapid-fire click down", {{Button::kMiddle, Function(22, {0, 10, 50})}}},
      {"all at once",
       {{Button::kBack, Function(2, {1, 0x10, 0x5B, 'S'}, {0, 'S', 0x5B, 0x10})},
        {Button::kForward, Function(1, {0, 3, 0})},
        {Button::kMiddle, Function(22, {1, 10, 50})}}},
  };
  for (const auto& c : cases) {
    vxlib::HeldInput held;
    LockableSystem system(held);
    vxlib::ActionRunner runner(system);
    // All buttons go down at 0 ms and advancing to 10 ms lets the runner send its timed output;
    // the assertion keeps a case from passing with nothing held.
    for (const auto& [button, f] : c.held) runner.Down(button, f, at(0));
    runner.Advance(at(10));
    ASSERT_FALSE(held.Releases().empty()) << c.name;
    // The worker's release of everything, at lock and again at unlock.
    const auto release_all = [&] {
      // ReleaseAll ends the runner's holds, then whatever HeldInput still counts as down, such as
      // releases refused while locked, is sent again.
      runner.ReleaseAll();
      system.Send(held.Releases());
    };
    system.locked = true;
    release_all();
    EXPECT_FALSE(held.Releases().empty()) << c.name << ": refused releases stay held";
    system.locked = false;
    // Size before the unlock, to show the unlock sent something.
    const auto before_unlock = system.taken.size();
    release_all();
    EXPECT_EQ(Released(held), std::vector<InputRecord>{}) << c.name;
    // Every press the system took has its release after the unlock.
    vxlib::HeldInput replay;
    replay.Note(system.taken);
    EXPECT_EQ(Released(replay), std::vector<InputRecord>{}) << c.name;
    EXPECT_GT(system.taken.size(), before_unlock) << c.name;
  }
}

TEST(HeldInput, APartlyDeliveredBatchCountsOnlyWhatWasTaken) {
  vxlib::HeldInput held;
  const InputBatch down = {InputRecord::KeyDown(0x11), InputRecord::KeyDown('K')};
  // The sink takes nothing, yet both presses are held: presses are counted before sending, so a
  // refused press still gets its release later.
  held.SendThrough(down, [](const InputBatch&) { return size_t{0}; });
  EXPECT_EQ(Released(held), (std::vector<InputRecord>{InputRecord::KeyUp(0x11), InputRecord::KeyUp('K')}))
      << "presses count before sending";
  // Only the taken prefix counts: the sink takes 1 of {up K, up Ctrl}, so K is released and Ctrl
  // stays down.
  held.SendThrough({InputRecord::KeyUp('K'), InputRecord::KeyUp(0x11)}, [](const InputBatch&) { return size_t{1}; });
  EXPECT_EQ(Released(held), std::vector<InputRecord>{InputRecord::KeyUp(0x11)});
  // A release and press again of the same key, taken: it is down.
  held.SendThrough({InputRecord::KeyUp(0x11), InputRecord::KeyDown(0x11)},
                   [](const InputBatch& b) { return b.size(); });
  // Both records taken, the later press wins, so Ctrl is down again.
  EXPECT_EQ(Released(held), std::vector<InputRecord>{InputRecord::KeyUp(0x11)});
}

}  // namespace
