/*
 * Decides what happens to each button event the mouse hook sees. The most recent device selects a
 * view of the held snapshot, and ActingProfile checks whether the front program's profile
 * overrides the default triggers. PressPairing records each press so that its release gets the
 * same verdict. Adopt swaps in a new snapshot between events, drops the cached front-program
 * profile and reports the held presses of devices that left.
 */
#include "vxlib/triggers/hook_decision.h"

#include <utility>

namespace vxlib {

HookDecision HookDecider::DecideButton(uint32_t message, uint32_t mouse_data) {
  const auto event = ClassifyMouseMessage(message, mouse_data);
  if (!event) return {};
  const uint32_t device = last_device_.load(std::memory_order_relaxed);
  // Built lazily, so up events never look into the snapshot.
  const auto view = [&]() -> const TriggerSnapshot::View& { return snapshot_->For(device); };
  const auto taken = [](const TriggerSnapshot::View& v, Button b) { return ((v.taken_mask >> Index(b)) & 1u) != 0; };
  Verdict verdict = Verdict::kPass;
  ModelIndex model = kNoModel;
  uint32_t profile = 0;
  switch (event->edge) {
    case Edge::kDown: {
      const auto& v = view();
      profile = ActingProfile(v, event->button);
      // The button is taken when a profile acts or the default triggers claim it. listed records
      // whether the view names a device, which lets Adopt forget the press later.
      verdict = pairing_.Down(event->button, profile != 0 || taken(v, event->button), device, v.device != 0);
      model = v.model;
      break;
    }
    case Edge::kUp: {
      // Whatever is in front now: the release goes where its press went.
      const auto release = pairing_.Up(event->button, device);
      // Covers a passed release and a release whose action already ended with its device; the
      // latter is swallowed without a handover.
      if (!release.ends_action) return {release.verdict, std::nullopt};
      verdict = release.verdict;
      break;
    }
    case Edge::kNotch: {
      const auto& v = view();
      profile = ActingProfile(v, event->button);
      // A notch has no release, so it bypasses the pairing.
      verdict = profile != 0 || taken(v, event->button) ? Verdict::kSwallow : Verdict::kPass;
      model = v.model;
      break;
    }
  }
  // For an up event, model and profile keep kNoModel and 0; Perform does not use them for an up.
  if (verdict == Verdict::kPass) return {};
  return {verdict, Handover{*event, model, profile}};
}

uint32_t HookDecider::ActingProfile(const TriggerSnapshot::View& view, Button b) {
  // A cheap bit test spares the foreground query for buttons no profile assigns.
  if (((view.profile_mask >> Index(b)) & 1u) == 0) return 0;
  const ForegroundKey front = foreground_.Current();
  const ProfileTables& profiles = snapshot_->profiles();
  // The profile look-up runs only when the front program's serial differs from the cached one;
  // Adopt's reset to 0 forces it again.
  if (front.serial != program_serial_) {
    program_serial_ = front.serial;
    program_profile_ = profiles.Find(front.key);
  }
  // The program's profile acts only if it has a trigger for b on this model; otherwise the default
  // triggers decide.
  if (!program_profile_ || !profiles.Find(*program_profile_, view.model, b)) return 0;
  return profiles.id(*program_profile_);
}

uint32_t HookDecider::Adopt(std::shared_ptr<const TriggerSnapshot> snapshot) {
  // A null snapshot is ignored: the old one stays and no buttons are reported.
  if (!snapshot) return 0;
  snapshot_ = std::move(snapshot);
  // Profiles may have come or gone: the program in front is worked out anew.
  program_serial_ = 0;
  program_profile_.reset();
  // Any device the new snapshot no longer lists counts as gone.
  return pairing_.Forget([&](uint32_t device) { return !snapshot_->Lists(device); });
}

}  // namespace vxlib
