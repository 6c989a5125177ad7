// The key capture dialog under Wine, fed by xdotool through the X server and
// Wine's raw input: combinations, right Alt, modifier-only capture, Enter
// and Escape that leave it open, and the widgets that end it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "catalog/catalogues/language_table.h"
#include "ui/dialog/gdi_raii_win.h"
#include "ui/key_capture/key_input_dlg_win.h"
#include "ui/panel/ui_font.h"
#include "wine/support/unix_command.h"

namespace tessaro {
namespace {

using test::PumpMessagesFor;
using test::PumpMessagesUntil;
using test::Xdotool;

constexpr float kUiScale = 0.48f;

// Runs the dialog modally on a thread of its own, as its openers do.
class KeyInputDlgTest : public ::testing::Test {
 protected:
  void SetUp() override { LoadLanguage(1033); }

  void TearDown() override {
    if (runner_.joinable()) {
      dialog_.RequestClose();
      runner_.join();
    }
  }

  void Start(CaptureMode mode) {
    dialog_.SetCaptureMode(mode);
    dialog_.SetScale(kUiScale);
    runner_ = std::thread([this, mode] {
      const GdiplusSession gdiplus;
      if (!through_capture_) {
        result_ = dialog_.RunModal(nullptr);
        return;
      }
      captured_ = dialog_.Capture(nullptr, mode);
      result_ = captured_ ? KeyInputDlg::kOk : KeyInputDlg::kCancel;
    });
    ASSERT_TRUE(PumpMessagesUntil([this] { return dialog_.window() && IsWindowVisible(dialog_.window()); }));
    // The pointer over the dialog gives it the keyboard of the X server.
    ASSERT_TRUE(Xdotool("mousemove " + Point(0.5f, 0.5f)));
    PumpMessagesFor(200);
  }

  // Screen point at fractions of the dialog's width and height.
  std::string Point(float fx, float fy) const {
    RECT r{};
    GetWindowRect(dialog_.window(), &r);
    return std::to_string(r.left + static_cast<int>((r.right - r.left) * fx)) + " " +
           std::to_string(r.top + static_cast<int>((r.bottom - r.top) * fy));
  }

  // Centre of the "ok" widget: right in the bottom bar.
  std::string OkPoint() const {
    RECT r{};
    GetWindowRect(dialog_.window(), &r);
    const float w = static_cast<float>(r.right - r.left);
    const float h = static_cast<float>(r.bottom - r.top);
    const float f = UiFontSize();
    const float bar_top = static_cast<float>(static_cast<int>(h - f * 1.3f - 4));
    const float bar_bottom = h - 1;
    const float bh = (bar_bottom - bar_top) * 0.7f;
    const float bw = 4 * bh + 40 * kUiScale;
    return std::to_string(r.left + static_cast<int>(w - 1 - 20 * kUiScale - bw / 2)) + " " +
           std::to_string(r.top + static_cast<int>((bar_top + bar_bottom) / 2));
  }

  bool Ended() {
    return PumpMessagesUntil([this] { return result_.load() != 0; });
  }

  KeyInputDlg dialog_;
  // Run through Capture, as the program's openers do, instead of RunModal.
  bool through_capture_ = false;
  std::optional<CapturedKeys> captured_;
  std::thread runner_;
  std::atomic<INT_PTR> result_{0};
};

// One window for every opener: while one runs it, another gets nothing at
// once and cannot change its mode, and the first gets what it recorded.
TEST_F(KeyInputDlgTest, ASecondOpenerGetsNothingWhileOneRunsIt) {
  through_capture_ = true;
  Start(kCaptureCombination);
  EXPECT_FALSE(dialog_.Capture(nullptr, kCaptureModifiersOnly));
  ASSERT_TRUE(Xdotool("key --delay 80 ctrl+b"));
  PumpMessagesFor(200);
  ASSERT_TRUE(Xdotool("mousemove " + OkPoint() + " click 1"));
  ASSERT_TRUE(Ended());
  runner_.join();
  ASSERT_TRUE(captured_);
  EXPECT_EQ(captured_->text, u"Ctrl + B");
  EXPECT_EQ(captured_->key, 'B');
  EXPECT_EQ(captured_->modifiers, kModLeftCtrl);
}

TEST_F(KeyInputDlgTest, EnterAndEscapeLeaveItOpenAndCtrlShiftAIsCapturedThroughRawInput) {
  Start(kCaptureCombination);
  ASSERT_TRUE(Xdotool("key --delay 80 Return Escape"));
  PumpMessagesFor(300);
  EXPECT_TRUE(IsWindowVisible(dialog_.window()));
  EXPECT_EQ(result_.load(), 0);

  ASSERT_TRUE(Xdotool("key --delay 80 ctrl+shift+a"));
  PumpMessagesFor(200);
  ASSERT_TRUE(Xdotool("mousemove " + OkPoint() + " click 1"));
  ASSERT_TRUE(Ended());
  runner_.join();
  EXPECT_EQ(result_.load(), KeyInputDlg::kOk);
  EXPECT_EQ(dialog_.display_text(), u"Ctrl + Shift + A");
  EXPECT_EQ(dialog_.captured_modifiers(), kModLeftCtrl | kModLeftShift);
  EXPECT_EQ(dialog_.captured_key(), 'A');
}

TEST_F(KeyInputDlgTest, RightAltAloneIsCapturedWithItsOwnBit) {
  Start(kCaptureCombination);
  ASSERT_TRUE(Xdotool("key --delay 80 Alt_R"));
  PumpMessagesFor(200);
  dialog_.RequestClose();
  ASSERT_TRUE(Ended());
  runner_.join();
  EXPECT_EQ(result_.load(), KeyInputDlg::kCancel);
  EXPECT_EQ(dialog_.display_text(), u"Alt");
  // Wine's raw input reports a right-hand modifier twice: once plain (as its
  // left twin) and once with the E0 prefix. Windows reports only the latter.
  EXPECT_TRUE(dialog_.captured_modifiers() & kModRightAlt);
  EXPECT_EQ(dialog_.captured_modifiers() & ~(kModRightAlt | kModLeftAlt), 0);
  EXPECT_EQ(dialog_.captured_key(), 0);
}

TEST_F(KeyInputDlgTest, ModifierModeIgnoresOtherKeysAndOkNeedsAModifier) {
  Start(kCaptureModifiersOnly);
  ASSERT_TRUE(Xdotool("key --delay 80 a"));
  ASSERT_TRUE(Xdotool("mousemove " + OkPoint() + " click 1"));  // disabled: nothing happens
  PumpMessagesFor(300);
  EXPECT_EQ(result_.load(), 0);

  ASSERT_TRUE(Xdotool("key --delay 80 Control_R"));
  ASSERT_TRUE(Xdotool("mousemove " + Point(0.5f, 0.5f) + " mousemove " + OkPoint() + " click 1"));
  ASSERT_TRUE(Ended());
  runner_.join();
  EXPECT_EQ(result_.load(), KeyInputDlg::kOk);
  EXPECT_TRUE(dialog_.captured_modifiers() & kModRightCtrl);  // with its left twin under Wine
  EXPECT_EQ(dialog_.captured_modifiers() & ~(kModRightCtrl | kModLeftCtrl), 0);
  EXPECT_EQ(dialog_.captured_key(), 0);
  EXPECT_EQ(dialog_.display_text(), u"Ctrl");
}

TEST_F(KeyInputDlgTest, DriverKeysCountAndTheRawInputRegistrationGoesWithTheDialog) {
  Start(kCaptureCombination);
  UINT count = 0;
  GetRegisteredRawInputDevices(nullptr, &count, sizeof(RAWINPUTDEVICE));
  EXPECT_EQ(count, 1u);
  dialog_.PostKey(17, 0xE01D, true);  // right Ctrl, as the driver library reports it
  dialog_.PostKey('B', 0x30, true);
  PumpMessagesFor(200);
  dialog_.RequestClose();
  ASSERT_TRUE(Ended());
  runner_.join();
  EXPECT_EQ(dialog_.display_text(), u"Ctrl + B");
  count = 0;
  GetRegisteredRawInputDevices(nullptr, &count, sizeof(RAWINPUTDEVICE));
  EXPECT_EQ(count, 0u);
}

// Not a check: with TESSARO_SCREENSHOT_DIR set, saves key_capture.png after
// Ctrl+Shift+A was typed.
TEST_F(KeyInputDlgTest, Screenshot) {
  const char* dir = std::getenv("TESSARO_SCREENSHOT_DIR");
  if (!dir) GTEST_SKIP() << "TESSARO_SCREENSHOT_DIR not set";
  Start(kCaptureCombination);
  ASSERT_TRUE(Xdotool("key --delay 80 ctrl+shift+a"));
  ASSERT_TRUE(Xdotool("mousemove " + OkPoint()));  // the hover look of "ok"
  PumpMessagesFor(400);
  RECT r{};
  GetWindowRect(dialog_.window(), &r);
  EXPECT_TRUE(
      test::CaptureScreen(std::string(dir) + "/key_capture.png", r.left, r.top, r.right - r.left, r.bottom - r.top));
}

}  // namespace
}  // namespace tessaro
