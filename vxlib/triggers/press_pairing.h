// Keeps the down and up event of a button together: an up event gets the
// verdict its down event got, so the system never sees a release without
// its press or a press without its release, even when a trigger is
// installed or removed while the button is held, or the hook is installed
// afresh meanwhile. Presses pair per device and button: two mice may hold
// the same button, one taken over and one not. Fixed storage: the hook
// allocates nothing.
#pragma once

#include <array>
#include <cstdint>

#include "vxlib/triggers/mouse_input.h"

namespace vxlib {

enum class Verdict : uint8_t { kPass, kSwallow };

class PressPairing {
 public:
  struct Release {
    Verdict verdict = Verdict::kPass;
    // Whether the worker is to end what the press started; false when its
    // device left meanwhile and the action ended then.
    bool ends_action = false;
  };

  // taken: whether a trigger takes b over at this moment. device: the
  // device the event is put down to (the latest report); listed: whether
  // the snapshot lists it, so that it can leave.
  Verdict Down(Button b, bool taken, uint32_t device, bool listed);
  // Pairs with the press of b by device, else with another device's press
  // of b (a report of another mouse came in between). An up event whose
  // down event was not seen (it came before the hook, or while the hook was
  // lost) reached the system's own state: it passes.
  Release Up(Button b, uint32_t device);
  // After the hook was lost and installed afresh: system_down has bit
  // Index(b) for each button the system holds down now. A swallowed press
  // keeps its release swallowed, unless the system holds the button: then
  // a press reached it while the hook was lost, and that press's release
  // must reach it too.
  void Reinstalled(uint32_t system_down);
  // The listed devices for which gone(device) holds have left. Returns the
  // buttons (bit Index(b)) whose press by such a device was swallowed: the
  // actions they started are to end. Their releases stay swallowed, should
  // they come after all and before the button is pressed again (the mouse
  // reconnects with the button still down: a lone back-button release would
  // take a browser back).
  template <class Gone>
  uint32_t Forget(Gone gone) {
    uint32_t swallowed = 0;
    for (Press& p : presses_) {
      if (!p.listed || (p.state != State::kPassed && p.state != State::kSwallowed) || !gone(p.device)) continue;
      if (p.state == State::kSwallowed) {
        swallowed |= 1u << Index(p.button);
        p.state = State::kEnded;
      } else {
        // The system holds the press it got; its release passes unpaired.
        p = {};
      }
    }
    return swallowed;
  }

 private:
  // kEnded: swallowed, its device left and its action ended.
  enum class State : uint8_t { kNone, kPassed, kSwallowed, kEnded };
  struct Press {
    State state = State::kNone;
    Button button = Button::kRight;
    bool listed = false;
    uint32_t device = 0;
  };
  // More than buttons a hand holds on three mice at once.
  static constexpr size_t kPresses = 16;

  // The press of b that an up event put down to device pairs with: that
  // device's, else another device's, else one whose device left; null for
  // none.
  Press* PairFor(Button b, uint32_t device);
  Press* FirstWith(State state);

  std::array<Press, kPresses> presses_{};
};

}  // namespace vxlib
