// The shown model's reset: asked first, then the model's assignments leave
// the list, the driver library and the file.
#include <gtest/gtest.h>

#include "device/detection/device_detection.h"
#include "device/stores/settings_store.h"
#include "shell/controls/reset.h"
#include "support/fake_vxlib.h"
#include "support/recording_views.h"
#include "support/setting_builders.h"
#include "support/settings_sandbox.h"

namespace {

using tessaro::MODEL_DEF;
using namespace test_support;
using Strings = std::vector<std::string>;

// Only the first entry is connected and selected, and SettingsLoaded is set, so a reset has a
// shown model to act on.
class ResetTest : public ::testing::Test {
 protected:
  ResetTest() {
    tessaro::Models().models = {shown_, other_};
    tessaro::Models().models[0].connected = 1;
    tessaro::SelectedModel = 0;
    tessaro::SettingsLoaded = 1;
  }

  // Asks, counting the questions, and answers `yes`.
  bool Reset(bool yes) {
    // The question lambda counts each call in questions_ and returns the fixed answer, so tests
    // can tell "not asked" from "asked and refused".
    return tessaro::ResetShownModel(
        [&] {
          ++questions_;
          return yes;
        },
        window_);
  }

  // The names come in list order, so a removal shows up as a gap in this sequence.
  Strings Names() {
    Strings names;
    for (const auto& entry : tessaro::CopyButtonSettingList()) {
      const std::u16string name(entry.function_name);
      names.emplace_back(name.begin(), name.end());
    }
    return names;
  }

  SettingsSandbox sandbox_;
  MODEL_DEF shown_ = TestModel(0x10, 0x2103, 0x4b, 0x3a7c, 0x7a10, 2);
  // Differs from the shown model only in its USB product id.
  MODEL_DEF other_ = TestModel(0x10, 0x2103, 0x4b, 0x3a7c, 0x7a11, 2);
  FakeMainWindow window_;
  int questions_ = 0;
};

// The question is still asked here, but with no entry for the shown model there is nothing to
// remove. The call returns false, with no library calls, no file and no window calls.
TEST_F(ResetTest, WithoutEntriesItAsksThenNeitherSavesNorRebuilds) {
  tessaro::ApplyButtonSetting(Setting(ButtonTrigger(other_, 3), 3, u"Copy"));
  EXPECT_FALSE(Reset(true));
  EXPECT_EQ(questions_, 1);
  EXPECT_EQ(window_.calls, Strings{});
  EXPECT_FALSE(sandbox_.SettingsFileExists());
  EXPECT_TRUE(fake_vxlib::CallsNamed("VX_RemoveModelTriggerEvent").empty());
  EXPECT_EQ(Names(), Strings{"Copy"});
}

// Three of the four entries belong to the shown model. They are removed from the library in
// reverse order of adding: tilt, then HID, then the button. Button 1 appears as the mask 1 << 1 =
// 2, carrying the function type 3 it was stored with. Only the other model's trigger, pid 0x7a11,
// stays installed.
TEST_F(ResetTest, YesRemovesTheModelsEntriesLastFirstSavesAndRebuilds) {
  tessaro::ApplyButtonSetting(Setting(ButtonTrigger(shown_, 1), 3, u"Copy"));
  tessaro::ApplyButtonSetting(Setting(ButtonTrigger(other_, 1), 3, u"Paste"));
  tessaro::ApplyButtonSetting(Setting(HidTrigger(shown_, 0xfa, 0xfb), 6, u"Scroll up"));
  tessaro::ApplyButtonSetting(Setting(TiltTrigger(shown_, 2), 3, u"Cut"));

  EXPECT_TRUE(Reset(true));
  EXPECT_EQ(questions_, 1);
  EXPECT_EQ(Names(), Strings{"Paste"});
  const auto removed = fake_vxlib::CallsNamed("VX_RemoveModelTriggerEvent");
  ASSERT_EQ(removed.size(), 3u);
  EXPECT_EQ(removed[0].trigger.tilt_mask, 2);
  EXPECT_EQ(removed[1].trigger.hid_num_down, 0xfa);
  EXPECT_EQ(removed[2].trigger.hid_button, 1u << 1);
  EXPECT_EQ(removed[2].trigger.function.type, 3);  // the stored trigger, function and all
  ASSERT_EQ(fake_vxlib::InstalledTriggers().size(), 1u);
  EXPECT_EQ(fake_vxlib::InstalledTriggers()[0].usb_pid, 0x7a11u);

  // The saved file keeps Paste and drops the removed functions.
  const std::string file = sandbox_.ReadSettingsFile();
  EXPECT_NE(file.find("Paste"), std::string::npos);
  EXPECT_EQ(file.find("Copy"), std::string::npos);
  EXPECT_EQ(file.find("Scroll up"), std::string::npos);
  // The marker column shows the change; a refresh brings the model's HID
  // defaults back.
  EXPECT_EQ(window_.calls, (Strings{"RebuildFunctionMenu", "RestartTimer 2 30"}));
}

// Only a refusal reaches the question. A model that is disconnected, unselected (-1), or selected
// beyond the two entries (2) ends the call before any question.
TEST_F(ResetTest, NoOrAModelNotShownChangesNothing) {
  const struct {
    const char* what;
    int32_t selected;
    int32_t connected;
    bool yes;
    int questions;
  } cases[] = {
      {"answered no", 0, 1, false, 1},
      {"not connected", 0, 0, true, 0},
      {"no model shown", -1, 1, true, 0},
      {"beyond the catalogue", 2, 1, true, 0},
  };
  tessaro::ApplyButtonSetting(Setting(ButtonTrigger(shown_, 1), 3, u"Copy"));
  for (const auto& c : cases) {
    questions_ = 0;
    tessaro::SelectedModel = c.selected;
    tessaro::Models().models[0].connected = c.connected;
    // Resetting the fake discards the calls made by ApplyButtonSetting, so the emptiness check
    // covers the reset alone.
    fake_vxlib::Reset();
    EXPECT_FALSE(Reset(c.yes)) << c.what;
    EXPECT_EQ(questions_, c.questions) << c.what;
    EXPECT_EQ(Names(), Strings{"Copy"}) << c.what;
    EXPECT_TRUE(fake_vxlib::Calls().empty()) << c.what;
    EXPECT_EQ(window_.calls, Strings{}) << c.what;
    // ApplyButtonSetting by itself does not write the settings file, so any file here would have
    // come from the reset.
    EXPECT_FALSE(sandbox_.SettingsFileExists()) << c.what;
  }
}

}  // namespace
