/*
 * Turns a named button event into the low-level mouse message the hook sees and runs it through
 * HookDecider. The decider reads the foreground program from this class itself, as its
 * ForegroundProgram, and reads the device from last_device_. SetForeground bumps a serial, so
 * Current hands the decider a new key each time.
 */
#include "vxlib/simulation/buttons.h"

#include <utility>

#include "program_name.h"

namespace vxlib {

namespace {

struct HookMessage {
  uint32_t message;
  uint32_t data;
};

// The low-level mouse message the system sends for the event: the inverse
// of ClassifyMouseMessage.
HookMessage MessageOf(ButtonEvent event) {
  namespace m = mouse_message;
  const bool down = event.edge == Edge::kDown;
  switch (event.button) {
    case Button::kRight:
      return {down ? m::kRightDown : m::kRightUp, 0};
    case Button::kMiddle:
      return {down ? m::kMiddleDown : m::kMiddleUp, 0};
    case Button::kBack:
      // The X buttons say which button they are in the high word of the message data.
      return {down ? m::kXDown : m::kXUp, static_cast<uint32_t>(m::kXButton1) << 16};
    case Button::kForward:
      return {down ? m::kXDown : m::kXUp, static_cast<uint32_t>(m::kXButton2) << 16};
    case Button::kTiltLeft:
      // A tilt is one horizontal wheel notch of 120 (WHEEL_DELTA), with its sign carried in the
      // high word as a 16-bit value.
      return {m::kHorizontalWheel, static_cast<uint32_t>(static_cast<uint16_t>(-120)) << 16};
    case Button::kTiltRight:
      return {m::kHorizontalWheel, 120u << 16};
  }
  return {};
}

}  // namespace

void SimButtons::SetForeground(std::u16string_view program) {
  foreground_ = std::u16string(ProgramFileName(program));
  key_ = FoldProgramName(*foreground_);
  // The serial changes on every call, even for the same name, so Current always reports a fresh
  // key.
  ++serial_;
}

SimButtons::Outcome SimButtons::Decide(std::shared_ptr<const TriggerSnapshot> snapshot, uint32_t device,
                                       ButtonEvent event) {
  if (snapshot != snapshot_) {
    snapshot_ = snapshot;
    decider_.Adopt(std::move(snapshot));
  }
  // This is the atomic the decider was built with; it reads it as the device of the latest report.
  last_device_ = device;
  const HookMessage message = MessageOf(event);
  const HookDecision d = decider_.Decide(message.message, message.data);
  Outcome outcome;
  outcome.swallowed = d.verdict == Verdict::kSwallow;
  // A release only reports the swallow verdict: it ends what its press started. An event with
  // nothing to perform stops here as well.
  if (!d.perform || event.edge == Edge::kUp) return outcome;
  outcome.profile = d.perform->profile;
  if (const VX_FUNCTION_DEF* f = snapshot_->Find(d.perform->model, event.button, d.perform->profile)) {
    outcome.function = *f;
  }
  return outcome;
}

}  // namespace vxlib
