/*
 * Records every view call as one line of text. FakeMainWindow keeps each timer's due time in due_,
 * and Advance fires the due timers in time order on the fake clock.
 */
#include "support/recording_views.h"

#include <algorithm>

#include "catalog/common/utf.h"
#include "device/stores/settings_store.h"

namespace test_support {

void RecordingSettingsView::ShowSlowdown() {
  // Reads the stored slowdown values at call time, so the line shows what the view would display
  // then.
  calls.push_back("ShowSlowdown " + std::to_string(tessaro::SlowdownEnabled.load()) + " " +
                  std::to_string(tessaro::SlowdownModifier.load()));
}
void RecordingSettingsView::StopRepaintTimer() { calls.push_back("StopRepaintTimer"); }
void RecordingSettingsView::InvalidateWindow() { calls.push_back("InvalidateWindow"); }
void RecordingSettingsView::ShowMessage(std::u16string_view text) {
  calls.push_back("ShowMessage " + tessaro::Utf16ToUtf8(text));
}

void FakeMainWindow::RestartTimer(int id, int milliseconds) {
  calls.push_back("RestartTimer " + std::to_string(id) + " " + std::to_string(milliseconds));
  // A restart replaces any earlier due time for the same id, since due_ holds one entry per id.
  due_[id] = now + milliseconds;
}
void FakeMainWindow::StopTimer(int id) {
  calls.push_back("StopTimer " + std::to_string(id));
  due_.erase(id);
}
void FakeMainWindow::InvalidateWindow() { calls.push_back("InvalidateWindow"); }
void FakeMainWindow::RedrawModelLayer() { calls.push_back("RedrawModelLayer"); }
void FakeMainWindow::RebuildFunctionMenu() { calls.push_back("RebuildFunctionMenu"); }

void FakeMainWindow::Advance(int milliseconds) {
  // For example, from now 0 with timer 1 due at 80 and timer 2 due at 30, Advance(100) fires 2 at
  // 30, then 1 at 80, and leaves now at 100. Timers due at the same time fire lowest id first,
  // because the map is ordered by id and min_element returns the first minimum.
  const int until = now + milliseconds;
  for (;;) {
    const auto next =
        std::min_element(due_.begin(), due_.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    // A timer due exactly at until still fires; later ones wait for the next Advance.
    if (next == due_.end() || next->second > until) break;
    now = next->second;
    fired.push_back({next->first, now});
    // Erasing makes each timer one-shot; it fires again only after another RestartTimer.
    due_.erase(next);
  }
  now = until;
}

}  // namespace test_support
