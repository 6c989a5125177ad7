// The hook's side of the real backend: which events name which button,
// which trigger takes a button over, and how presses and releases pair.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "support/vxlib_records.h"
#include "vxlib/real_pc/device_items.h"
#include "vxlib/triggers/button_triggers.h"
#include "vxlib/triggers/hook_decision.h"
#include "vxlib/triggers/mouse_input.h"

namespace {

using test_support::ButtonBitTrigger;
using test_support::Filter;
using test_support::Function;
using test_support::TiltDirectionTrigger;
using vxlib::Button;
using vxlib::ButtonEvent;
using vxlib::Edge;
using vxlib::Verdict;
namespace msg = vxlib::mouse_message;

// Puts a signed 16-bit value into the upper half of the message data word, where the hook finds
// the X-button number and the wheel delta. For example, -120 becomes 0xFF88 and the result is
// 0xFF880000.
constexpr uint32_t HighWord(int16_t v) { return static_cast<uint32_t>(static_cast<uint16_t>(v)) << 16; }

// Each message and data pair must give the expected button and edge, or nothing. Nothing is the
// answer for the left button, the vertical wheel, moves, X-button numbers other than 1 and 2, and
// a zero horizontal delta. Any negative horizontal delta, even -30, is one left-tilt notch, and
// any positive one is a right-tilt notch.
TEST(MouseInput, ClassifiesTheButtonsTheLibraryTakesOver) {
  const struct {
    uint32_t message;
    uint32_t data;
    std::optional<ButtonEvent> expected;
  } cases[] = {
      {msg::kRightDown, 0, ButtonEvent{Button::kRight, Edge::kDown}},
      {msg::kRightUp, 0, ButtonEvent{Button::kRight, Edge::kUp}},
      {msg::kMiddleDown, 0, ButtonEvent{Button::kMiddle, Edge::kDown}},
      {msg::kMiddleUp, 0, ButtonEvent{Button::kMiddle, Edge::kUp}},
      {msg::kXDown, HighWord(1), ButtonEvent{Button::kBack, Edge::kDown}},
      {msg::kXUp, HighWord(1), ButtonEvent{Button::kBack, Edge::kUp}},
      {msg::kXDown, HighWord(2), ButtonEvent{Button::kForward, Edge::kDown}},
      {msg::kXUp, HighWord(2) | 0x1234, ButtonEvent{Button::kForward, Edge::kUp}},  // low word ignored
      {msg::kXDown, HighWord(3), std::nullopt},
      {msg::kHorizontalWheel, HighWord(120), ButtonEvent{Button::kTiltRight, Edge::kNotch}},
      {msg::kHorizontalWheel, HighWord(-120), ButtonEvent{Button::kTiltLeft, Edge::kNotch}},
      {msg::kHorizontalWheel, HighWord(-30), ButtonEvent{Button::kTiltLeft, Edge::kNotch}},
      {msg::kHorizontalWheel, 0, std::nullopt},
      {msg::kLeftDown, 0, std::nullopt},
      {msg::kLeftUp, 0, std::nullopt},
      {msg::kWheel, HighWord(120), std::nullopt},
      {msg::kMove, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vxlib::ClassifyMouseMessage(c.message, c.data), c.expected) << std::hex << c.message << " " << c.data;
  }
}

// The two models differ in type, model id, pid and USB product id, so a trigger built for one
// never matches the other.
const VX_FILTER_DEF kModel = Filter(2, 0x21, 0x2103, 0x4b, 0x1d57, 0xfa60);
const VX_FILTER_DEF kMouseButtonModel = Filter(254, 0x30, 0x3001, 0x4b, 0x1d57, 0xfa61);

// Each case builds a table for one served model from a single trigger and expects exactly one
// button taken, or none. The cases show what disqualifies a trigger. Bit 0 (left) and bits beyond
// 4 do. So do tilt mask 3, a HID code pair, setting both button masks, a tilt together with a bit,
// any id that differs from the served model, and function type 255.
TEST(ButtonTriggers, TakesOverTheButtonsOfTheServedModelOnly) {
  const VX_FUNCTION_DEF copy = Function(2, {1, 0x11, 0x43}, {0, 0x43, 0x11});
  // Builds the back trigger and applies one change to it, so each "other ..." case differs from
  // the served model in exactly one field.
  const auto other_ids = [&](auto change) {
    VX_TRIGGER_DEF t = ButtonBitTrigger(kModel, 3, copy);
    change(t);
    return t;
  };
  // The next three triggers each add a second way of naming the button to an otherwise valid
  // trigger: a HID code pair, a mouse_button mask, or a hid_button bit on a tilt. Each one must
  // then take nothing.
  VX_TRIGGER_DEF hid_code = ButtonBitTrigger(kModel, 3, copy);
  hid_code.hid_num_down = 0xFA;
  hid_code.hid_num_up = 0xFB;
  VX_TRIGGER_DEF both_masks = ButtonBitTrigger(kModel, 3, copy);
  both_masks.mouse_button = 1u << 3;
  VX_TRIGGER_DEF tilt_and_bit = TiltDirectionTrigger(kModel, 1, copy);
  tilt_and_bit.hid_button = 1u << 3;

  const struct {
    const char* name;
    VX_FILTER_DEF model;
    VX_TRIGGER_DEF trigger;
    std::optional<Button> taken;
  } cases[] = {
      {"right", kModel, ButtonBitTrigger(kModel, 1, copy), Button::kRight},
      {"middle", kModel, ButtonBitTrigger(kModel, 2, copy), Button::kMiddle},
      {"back", kModel, ButtonBitTrigger(kModel, 3, copy), Button::kBack},
      {"forward", kModel, ButtonBitTrigger(kModel, 4, copy), Button::kForward},
      {"tilt left", kModel, TiltDirectionTrigger(kModel, 1, copy), Button::kTiltLeft},
      {"tilt right", kModel, TiltDirectionTrigger(kModel, 2, copy), Button::kTiltRight},
      {"mouse-button model", kMouseButtonModel, ButtonBitTrigger(kMouseButtonModel, 2, copy), Button::kMiddle},
      {"left button is never taken", kModel, ButtonBitTrigger(kModel, 0, copy), std::nullopt},
      {"a model button beyond the mouse's", kModel, ButtonBitTrigger(kModel, 5, copy), std::nullopt},
      {"tilt mask 3", kModel, TiltDirectionTrigger(kModel, 3, copy), std::nullopt},
      {"HID code pair", kModel, hid_code, std::nullopt},
      {"mask of the other model type", kMouseButtonModel, ButtonBitTrigger(kModel, 2, copy), std::nullopt},
      {"both masks", kModel, both_masks, std::nullopt},
      {"tilt and bit", kModel, tilt_and_bit, std::nullopt},
      {"other model id", kModel, other_ids([](VX_TRIGGER_DEF& t) { t.model_id = 0x22; }), std::nullopt},
      {"other pid", kModel, other_ids([](VX_TRIGGER_DEF& t) { t.pid = 0x2104; }), std::nullopt},
      {"other vid", kModel, other_ids([](VX_TRIGGER_DEF& t) { t.vid = 0x4c; }), std::nullopt},
      {"other usb vid", kModel, other_ids([](VX_TRIGGER_DEF& t) { t.usb_vid = 0; }), std::nullopt},
      {"other usb pid", kModel, other_ids([](VX_TRIGGER_DEF& t) { t.usb_pid = 0; }), std::nullopt},
      {"default function", kModel, ButtonBitTrigger(kModel, 3, Function(255)), std::nullopt},
  };
  for (const auto& c : cases) {
    const vxlib::ButtonTriggers table(std::vector{c.trigger}, c.model);
    // One bit at the taken button's index, or 0. For example, back gives 1u << Index(kBack).
    const uint32_t expected_mask = c.taken ? 1u << vxlib::Index(*c.taken) : 0;
    EXPECT_EQ(table.taken_mask(), expected_mask) << c.name;
    // Find must answer only for the taken button, and with the trigger's own function (type 2 from
    // copy).
    for (size_t i = 0; i < vxlib::kButtonCount; ++i) {
      const auto* f = table.Find(static_cast<Button>(i));
      EXPECT_EQ(f != nullptr, c.taken && vxlib::Index(*c.taken) == i) << c.name << " button " << i;
      if (f) {
        EXPECT_EQ(f->type, 2) << c.name;
      }
    }
  }
}

// Twenty other models, each assigning buttons 1 and 2, surround the served model's four buttons
// and two tilts. The table must keep only the served model's actions and give each button its own.
TEST(ButtonTriggers, EveryButtonGetsItsOwnActionAmongManyTriggers) {
  std::vector<VX_TRIGGER_DEF> triggers;
  // Other models' triggers around the served model's ones.
  for (uint16_t m = 1; m <= 20; ++m) {
    // Model ids 1 to 20, pids 0x1001 to 0x1014 and USB pids 1 to 20 never equal kModel's 0x21,
    // 0x2103 and 0xfa60.
    const VX_FILTER_DEF other = Filter(2, m, 0x1000 + m, 0x4b, 0x1d57, m);
    for (int p = 1; p <= 2; ++p) triggers.push_back(ButtonBitTrigger(other, p, Function(4)));
  }
  for (int p = 1; p <= 4; ++p) triggers.push_back(ButtonBitTrigger(kModel, p, Function(3, {1, uint8_t(0xB0 + p)})));
  triggers.push_back(TiltDirectionTrigger(kModel, 1, Function(7, {1, 255})));
  triggers.push_back(TiltDirectionTrigger(kModel, 2, Function(7, {1, 1})));

  const vxlib::ButtonTriggers table(triggers, kModel);
  // All six buttons taken gives 0b111111. A default-built table takes none.
  EXPECT_EQ(table.taken_mask(), 0b111111u);
  for (Button b : {Button::kRight, Button::kMiddle, Button::kBack, Button::kForward}) {
    ASSERT_NE(table.Find(b), nullptr);
    EXPECT_EQ(table.Find(b)->press[1], 0xB0 + vxlib::Index(b) + 1);
  }
  EXPECT_EQ(table.Find(Button::kTiltLeft)->press[1], 255);
  EXPECT_EQ(table.Find(Button::kTiltRight)->press[1], 1);
  EXPECT_EQ(vxlib::ButtonTriggers().taken_mask(), 0u);
}

// One event given to the hook's decision, with the buttons that triggers
// take over at that moment.
struct HookStep {
  // The buttons taken over at this step. A fresh snapshot with this mask is adopted just before
  // the event is decided.
  uint32_t taken_mask;
  uint32_t message;
  uint32_t data;
  Verdict verdict;
};

// One-bit masks by button index. kBackData and kForwardData carry X-button number 1 or 2 in the
// high word.
constexpr uint32_t kBackTaken = 1u << vxlib::Index(Button::kBack);
constexpr uint32_t kMiddleTaken = 1u << vxlib::Index(Button::kMiddle);
constexpr uint32_t kTiltLeftTaken = 1u << vxlib::Index(Button::kTiltLeft);
const uint32_t kBackData = HighWord(1);
const uint32_t kForwardData = HighWord(2);

// The snapshot of kModel's only mouse (handle 1) with a trigger for each
// button in mask.
std::shared_ptr<const vxlib::TriggerSnapshot> Taking(uint32_t mask) {
  // Tilt buttons are assigned through tilt direction 1 (left) or 2 (right), and the others through
  // bit index + 1. Every action is the same Function(4), because here only which buttons are taken
  // matters.
  std::vector<VX_TRIGGER_DEF> triggers;
  for (size_t i = 0; i < vxlib::kButtonCount; ++i) {
    if (!(mask & (1u << i))) continue;
    const auto b = static_cast<Button>(i);
    const VX_FUNCTION_DEF f = Function(4);
    if (b == Button::kTiltLeft || b == Button::kTiltRight) {
      triggers.push_back(TiltDirectionTrigger(kModel, b == Button::kTiltLeft ? 1 : 2, f));
    } else {
      triggers.push_back(ButtonBitTrigger(kModel, static_cast<int>(i) + 1, f));
    }
  }
  const std::vector<VX_FILTER_DEF> filters = {kModel};
  // The single device, handle 1, has kModel's USB ids, so a last device of 1 resolves to kModel.
  const std::vector<VX_ITEM_DEF> devices = {vxlib::DeviceItem(1, vxlib::UsbIds{0x1d57, 0xfa60}, filters)};
  return std::make_shared<const vxlib::TriggerSnapshot>(triggers, filters, devices);
}

// A release takes the verdict its press got, not the mask of its own moment. A release with no
// seen press passes. Back, forward and middle each keep their own pair, and tilt notches follow
// the mask at each notch.
TEST(HookDecision, PairsEachReleaseWithItsPress) {
  constexpr auto P = Verdict::kPass;
  constexpr auto S = Verdict::kSwallow;
  const struct {
    const char* name;
    std::vector<HookStep> steps;
  } cases[] = {
      {"taken press and release", {{kBackTaken, msg::kXDown, kBackData, S}, {kBackTaken, msg::kXUp, kBackData, S}}},
      {"trigger removed while held: the release stays swallowed",
       {{kBackTaken, msg::kXDown, kBackData, S}, {0, msg::kXUp, kBackData, S}}},
      {"trigger installed while held: the release still passes",
       {{0, msg::kXDown, kBackData, P}, {kBackTaken, msg::kXUp, kBackData, P}}},
      {"a release whose press was not seen passes", {{kBackTaken, msg::kXUp, kBackData, P}}},
      {"a pair is forgotten after its release",
       {{kBackTaken, msg::kXDown, kBackData, S},
        {kBackTaken, msg::kXUp, kBackData, S},
        {0, msg::kXDown, kBackData, P},
        {kBackTaken, msg::kXUp, kBackData, P}}},
      {"back and forward pair on their own",
       {{kBackTaken, msg::kXDown, kBackData, S},
        {kBackTaken, msg::kXDown, kForwardData, P},
        {0, msg::kXUp, kBackData, S},
        {kBackTaken | (1u << vxlib::Index(Button::kForward)), msg::kXUp, kForwardData, P}}},
      {"middle",
       {{kMiddleTaken, msg::kMiddleDown, 0, S}, {kMiddleTaken, msg::kRightDown, 0, P}, {0, msg::kMiddleUp, 0, S}}},
      {"tilt steps follow the trigger of the moment",
       {{kTiltLeftTaken, msg::kHorizontalWheel, HighWord(-120), S},
        {kTiltLeftTaken, msg::kHorizontalWheel, HighWord(120), P},
        {0, msg::kHorizontalWheel, HighWord(-120), P}}},
      {"left button and moves always pass", {{0b111111, msg::kLeftDown, 0, P}, {0b111111, msg::kMove, 0, P}}},
  };
  for (const auto& c : cases) {
    // The last device stays 1, the only listed mouse. Since no program is in front, no profile can
    // apply.
    const std::atomic<uint32_t> last_device{1};
    test_support::NoProgramInFront nothing_in_front;
    vxlib::HookDecider decider(last_device, nothing_in_front);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const HookStep& s = c.steps[i];
      // Adopt returns the held buttons whose action it ended. The device never leaves here, so it
      // returns 0 even when a held button's trigger disappears.
      EXPECT_EQ(decider.Adopt(Taking(s.taken_mask)), 0u) << c.name << " step " << i;
      const auto d = decider.Decide(s.message, s.data);
      EXPECT_EQ(d.verdict, s.verdict) << c.name << " step " << i;
      // The worker hears of exactly the swallowed events.
      const auto event = s.verdict == S ? vxlib::ClassifyMouseMessage(s.message, s.data) : std::nullopt;
      EXPECT_EQ(d.perform.has_value(), event.has_value()) << c.name << " step " << i;
      if (d.perform) {
        EXPECT_EQ(d.perform->event, *event) << c.name << " step " << i;
      }
    }
  }
}

// Reinstalled receives the buttons the system holds down. Back was swallowed, so the system does
// not know it as held. If the system now holds back, the press it saw was a new, unseen one, and
// the release passes with it. Otherwise the old pairing stands and the release stays swallowed.
TEST(HookDecision, AfterAReinstallAReleaseGoesWhereItsPressWent) {
  // Back was taken over when the hook was lost; the system's buttons tell
  // what happened meanwhile.
  const struct {
    const char* name;
    uint32_t system_down;
    Verdict release;
  } cases[] = {
      {"still held, unknown to the system: the release stays swallowed", 0, Verdict::kSwallow},
      {"let go and pressed again unseen: the system holds it, the release passes", kBackTaken, Verdict::kPass},
      {"another button held by the system changes nothing", kMiddleTaken, Verdict::kSwallow},
  };
  for (const auto& c : cases) {
    const std::atomic<uint32_t> last_device{1};
    test_support::NoProgramInFront nothing_in_front;
    vxlib::HookDecider decider(last_device, nothing_in_front);
    // Adopt's returned mask is not needed here. Nothing is held yet, so nothing can end.
    decider.Adopt(Taking(kBackTaken));
    ASSERT_EQ(decider.Decide(msg::kXDown, kBackData).verdict, Verdict::kSwallow) << c.name;
    decider.Reinstalled(c.system_down);
    EXPECT_EQ(decider.Decide(msg::kXUp, kBackData).verdict, c.release) << c.name;
  }
}

}  // namespace
