#include "vxlib/triggers/press_pairing.h"

namespace vxlib {

PressPairing::Press* PressPairing::PairFor(Button b, uint32_t device) {
  Press* other = nullptr;
  Press* ended = nullptr;
  for (Press& p : presses_) {
    if (p.state == State::kNone || p.button != b) continue;
    if (p.state == State::kEnded) {
      ended = ended ? ended : &p;
    } else if (p.device == device) {
      return &p;
    } else {
      other = other ? other : &p;
    }
  }
  return other ? other : ended;
}

PressPairing::Press* PressPairing::FirstWith(State state) {
  for (Press& p : presses_) {
    if (p.state == state) return &p;
  }
  return nullptr;
}

Verdict PressPairing::Down(Button b, bool taken, uint32_t device, bool listed) {
  // A new press of b: a release of b whose device left is no longer
  // awaited, and the same device's earlier press lost its release.
  for (Press& p : presses_) {
    if (p.state != State::kNone && p.button == b && (p.state == State::kEnded || p.device == device)) p = {};
  }
  // Full only when releases were lost on every slot: an ended press goes
  // first, else the first slot.
  Press* slot = FirstWith(State::kNone);
  if (!slot) slot = FirstWith(State::kEnded);
  if (!slot) slot = &presses_[0];
  *slot = {taken ? State::kSwallowed : State::kPassed, b, listed, device};
  return taken ? Verdict::kSwallow : Verdict::kPass;
}

PressPairing::Release PressPairing::Up(Button b, uint32_t device) {
  Press* p = PairFor(b, device);
  if (!p) return {};
  const State was = p->state;
  *p = {};
  if (was == State::kPassed) return {};
  return {Verdict::kSwallow, was == State::kSwallowed};
}

void PressPairing::Reinstalled(uint32_t system_down) {
  for (Press& p : presses_) {
    const bool held_by_system = (system_down & (1u << Index(p.button))) != 0;
    if (held_by_system && (p.state == State::kSwallowed || p.state == State::kEnded)) p.state = State::kPassed;
  }
}

}  // namespace vxlib
