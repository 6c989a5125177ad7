/*
 * RealBackend builds its parts on Start and takes them down on Stop. Start enumerates the present
 * mice, publishes a first trigger snapshot, then makes the action worker, the hooks that post to
 * the worker's thread and the system watch that calls back into the backend, and only then
 * registers itself as the running backend. mutex_ guards the data the snapshot is built from and
 * the sink, while parts_mutex_ guards the three parts. Every change to what buttons act with ends
 * in PublishLocked. Trigger changes made while staging wait for Settled.
 */
#include "vxlib/real_pc/backend_win.h"

#include <algorithm>

#include "vxlib/real_pc/pointer_speed_win.h"
#include "vxlib/real_pc/raw_mice_win.h"

namespace vxlib {

std::mutex RealBackend::running_mutex_;
RealBackend* RealBackend::running_ = nullptr;

namespace {

std::vector<VX_ITEM_DEF> PresentMice(std::span<const VX_FILTER_DEF> filters) {
  std::vector<VX_ITEM_DEF> items;
  for (const auto& mouse : EnumerateMice()) items.push_back(DeviceItem(DeviceHandle(mouse.handle), mouse.ids, filters));
  return items;
}

}  // namespace

void RealBackend::Start(std::span<const VX_FILTER_DEF> filters, EventSink& sink) {
  {
    std::lock_guard parts(parts_mutex_);
    // A second Start while running returns here, keeping the first run's filters and sink.
    if (worker_) return;
  }
  // A previous run that ended without restoring the pointer speed.
  PointerSpeed::RecoverSaved();
  {
    std::lock_guard lock(mutex_);
    filters_.assign(filters.begin(), filters.end());
    sink_ = &sink;
    // The devices present at start are announced by kind 4 alone.
    devices_.Update(PresentMice(filters_));
    PublishLocked();
  }
  // The worker comes first: the hooks need its thread id to post handovers.
  auto worker = std::make_unique<ActionWorker>(published_, held_);
  auto hooks = std::make_unique<InputHooks>(published_, last_device_, held_, worker->thread_id());
  SystemWatch::Listener& listener = *this;
  auto watch = std::make_unique<SystemWatch>(listener, *hooks, last_device_);
  {
    // The parts become visible only as a complete set, after each one was made.
    std::lock_guard parts(parts_mutex_);
    worker_ = std::move(worker);
    hooks_ = std::move(hooks);
    watch_ = std::move(watch);
  }
  {
    std::lock_guard lock(running_mutex_);
    running_ = this;
  }
  std::lock_guard lock(mutex_);
  PostLocked(PendingEvent::Plain(VX_EVENT_DEVICES_READY));
}

void RealBackend::Stop() {
  {
    std::lock_guard lock(running_mutex_);
    // A backend that was never registered leaves another running one registered.
    if (running_ == this) running_ = nullptr;
  }
  std::unique_ptr<ActionWorker> worker;
  std::unique_ptr<InputHooks> hooks;
  std::unique_ptr<SystemWatch> watch;
  {
    std::lock_guard parts(parts_mutex_);
    // Moved out under the lock and destroyed outside it, since their threads call members that
    // take parts_mutex_ or mutex_.
    worker = std::move(worker_);
    hooks = std::move(hooks_);
    watch = std::move(watch_);
  }
  // The watch goes first, so no device or settle callback arrives while the sink is cleared.
  watch.reset();
  // A reprogramming still staged takes effect for the next start.
  Settled();
  {
    std::lock_guard lock(mutex_);
    // From here PostLocked drops every event.
    sink_ = nullptr;
  }
  // Hooks before the worker: nothing is handed over once the worker has
  // released what it holds.
  hooks.reset();
  worker.reset();
}

std::vector<VX_ITEM_DEF> RealBackend::Devices() const {
  std::lock_guard lock(mutex_);
  return devices_.items();
}

void RealBackend::RefreshDevices() {
  std::lock_guard lock(mutex_);
  UpdateDevicesLocked();
}

// Changes within a reprogramming (from a clear on) are published together
// once they stop; see StagedTriggers.
void RealBackend::SetTrigger(const VX_TRIGGER_DEF& trigger) {
  bool staging = false;
  {
    std::lock_guard lock(mutex_);
    triggers_.Set(trigger);
    staging = triggers_.Staging();
    if (!staging) PublishLocked();
  }
  if (staging) SettleLater();
}

bool RealBackend::RemoveTrigger(const VX_TRIGGER_DEF& trigger) {
  bool staging = false;
  bool removed = false;
  {
    std::lock_guard lock(mutex_);
    removed = triggers_.Remove(trigger);
    staging = triggers_.Staging();
    if (removed && !staging) PublishLocked();
  }
  if (staging) SettleLater();
  return removed;
}

void RealBackend::ClearTriggers() {
  {
    std::lock_guard lock(mutex_);
    triggers_.Clear();
  }
  SettleLater();
}

void RealBackend::SettleLater() {
  {
    std::lock_guard parts(parts_mutex_);
    // The watch returns true when it will call Settled itself; without a watch, or when it
    // declines, the staged triggers are committed at once.
    if (watch_ && watch_->SettleLater()) return;
  }
  Settled();
}

void RealBackend::Settled() {
  std::lock_guard lock(mutex_);
  // Nothing staged, for instance a second Settled after a commit: nothing to publish.
  if (!triggers_.Staging()) return;
  triggers_.Commit();
  PublishLocked();
}

bool RealBackend::SetAppProfile(std::u16string_view program, std::span<const VX_TRIGGER_DEF> triggers) {
  std::lock_guard lock(mutex_);
  if (!profiles_.Set(program, triggers)) return false;
  PublishLocked();
  return true;
}

bool RealBackend::SetButtonMask(uint32_t handle, const ButtonMask&) {
  // The masks belong to vendor firmware; a mouse served through the
  // system's own driver has none to set.
  std::lock_guard lock(mutex_);
  const auto& items = devices_.items();
  // Succeeds for any listed handle and fails for an unknown one; the mask is not applied.
  return std::any_of(items.begin(), items.end(), [&](const VX_ITEM_DEF& d) { return d.handle() == handle; });
}

void RealBackend::SetSlowdownModifier(int modifiers) {
  std::lock_guard parts(parts_mutex_);
  if (hooks_) hooks_->SetSlowdownHotkey(modifiers);
  if (watch_) watch_->WatchHooks();
}

void RealBackend::DeviceArrived() {
  std::lock_guard lock(mutex_);
  UpdateDevicesLocked();
}

void RealBackend::DeviceRemoved(HANDLE device) {
  std::lock_guard lock(mutex_);
  // A handle not listed, such as one an earlier update already dropped, posts and publishes
  // nothing.
  if (!devices_.Remove(DeviceHandle(device))) return;
  PostLocked(PendingEvent::Plain(VX_EVENT_DEVICE_REMOVED));
  PublishLocked();
}

void RealBackend::ForegroundChanged(HWND window) {
  std::lock_guard lock(mutex_);
  PostLocked(PendingEvent::WindowActivated(reinterpret_cast<uintptr_t>(window)));
}

void RealBackend::UpdateDevicesLocked() {
  const auto change = devices_.Update(PresentMice(filters_));
  // Example: one arrived, two removed gives two REMOVED events, then one ARRIVED, then READY, then
  // a new snapshot.
  if (change.arrived == 0 && change.removed == 0) return;
  for (int i = 0; i < change.removed; ++i) PostLocked(PendingEvent::Plain(VX_EVENT_DEVICE_REMOVED));
  for (int i = 0; i < change.arrived; ++i) PostLocked(PendingEvent::Plain(VX_EVENT_DEVICE_ARRIVED));
  if (change.arrived > 0) PostLocked(PendingEvent::Plain(VX_EVENT_DEVICES_READY));
  PublishLocked();
}

void RealBackend::PublishLocked() {
  // Built from the acting triggers, not the staged ones; held through a shared_ptr to const, so a
  // reader can keep using an older snapshot while a new one is published.
  published_.Publish(
      std::make_shared<const TriggerSnapshot>(triggers_.acting(), filters_, devices_.items(), profiles_.profiles()));
}

void RealBackend::PostLocked(PendingEvent event) {
  if (sink_) sink_->Post(std::move(event));
}

}  // namespace vxlib
