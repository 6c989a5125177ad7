/*
 * Keeps the bits of held keys and mouse buttons up to date from the records the library sends, and
 * builds their release events. Before a send, NotePresses marks only the downs; after delivery,
 * Note applies the delivered downs and ups, so an up clears its bit only once the system took it.
 */
#include "vxlib/actions/held_input.h"

#include <algorithm>
#include <iterator>

#include "vxlib/actions/slowdown.h"

namespace vxlib {

void HeldInput::NotePresses(std::span<const InputRecord> records) {
  for (const InputRecord& r : records) {
    // A mouse record counts as a press when its op equals any button's down op; the mouse data is
    // checked later, in Note.
    const bool press = r.kind == InputRecord::Kind::kKey
                           ? !r.key_up
                           : std::any_of(std::begin(kButtons), std::end(kButtons),
                                         [&](const MouseButton& b) { return r.mouse == b.down; });
    // Each press goes through Note one record at a time, so the bit logic lives in one place and
    // ups are skipped here.
    if (press) Note(std::span(&r, 1));
  }
}

InputBatch HeldInput::Releases() const {
  InputBatch releases;
  ForEachRelease([&](const InputRecord& r) { releases.push_back(r); });
  return releases;
}

void HeldInput::Note(std::span<const InputRecord> records) {
  for (const InputRecord& r : records) {
    if (r.kind == InputRecord::Kind::kKey) {
      // key / 64 picks one of the four words and key % 64 the bit in it: for key 65 that is word
      // 1, bit 1.
      const uint64_t bit = uint64_t{1} << (r.key % 64);
      if (r.key_up) {
        keys_[r.key / 64].fetch_and(~bit);
      } else {
        keys_[r.key / 64].fetch_or(bit);
      }
      continue;
    }
    for (const auto& b : kButtons) {
      // The mouse data tells the two X buttons apart: an X down with data 2 matches only the last
      // entry and sets bit 16. Wheel records match no down or up op and change nothing.
      if (r.mouse_data != b.data) continue;
      if (r.mouse == b.down) buttons_.fetch_or(b.bit);
      if (r.mouse == b.up) buttons_.fetch_and(~b.bit);
    }
  }
}

uint8_t HeldInput::HeldModifiers() const {
  // The generic code that stands for each of ModifierKeys::kKeys, or 0.
  constexpr uint8_t kGeneric[] = {0x11, 0, 0x10, 0, 0x12, 0, 0, 0};
  static_assert(std::size(kGeneric) == std::size(ModifierKeys::kKeys));
  uint8_t bits = 0;
  for (size_t i = 0; i < std::size(ModifierKeys::kKeys); ++i) {
    // Bit i is set when the specific key is held or, where kGeneric[i] is nonzero, the generic
    // code is. With only 0x11 held, bit 0 is set.
    if (KeyHeld(ModifierKeys::kKeys[i]) || (kGeneric[i] != 0 && KeyHeld(kGeneric[i]))) {
      bits |= static_cast<uint8_t>(1u << i);
    }
  }
  return bits;
}

}  // namespace vxlib
