/*
 * Packs a Handover into one 64-bit word for a thread message and unpacks it on the worker. Perform
 * then either ends a button's action or looks up and starts the action the current snapshot holds
 * for it.
 */
#include "vxlib/triggers/handover.h"

namespace vxlib {

uint64_t Pack(const Handover& h) {
  // Profile goes in bits 32 to 63, model in 16 to 31, button index in 8 to 15 and edge in 0 to 7.
  // Profile 2, model 1, kBack (2) and kDown (0) give 0x0000000200010200.
  return static_cast<uint64_t>(h.profile) << 32 | static_cast<uint64_t>(h.model) << 16 |
         static_cast<uint64_t>(Index(h.event.button)) << 8 | static_cast<uint64_t>(h.event.edge);
}

std::optional<Handover> Unpack(uint64_t word) {
  const auto button = static_cast<size_t>(word >> 8 & 0xFF);
  const auto edge = static_cast<uint8_t>(word & 0xFF);
  // Out-of-range button or edge bytes are refused, so the casts below only produce listed
  // enumerators.
  if (button >= kButtonCount || edge > static_cast<uint8_t>(Edge::kNotch)) return std::nullopt;
  return Handover{{static_cast<Button>(button), static_cast<Edge>(edge)},
                  static_cast<ModelIndex>(word >> 16 & 0xFFFF),
                  static_cast<uint32_t>(word >> 32)};
}

void Perform(ActionRunner& runner, const TriggerSnapshot& snapshot, const Handover& h, ActionRunner::TimePoint now) {
  const Button b = h.event.button;
  if (h.event.edge == Edge::kUp) {
    // An up event needs no look-up: it ends whatever the runner holds for b.
    runner.Up(b);
    return;
  }
  const VX_FUNCTION_DEF* f = snapshot.Find(h.model, b, h.profile);
  if (!f) return;
  if (h.event.edge == Edge::kNotch) {
    runner.Notch(b, *f, now);
  } else {
    runner.Down(b, *f, now);
  }
}

}  // namespace vxlib
