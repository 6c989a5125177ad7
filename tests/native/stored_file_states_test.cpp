// What each state of a stored file leads to, at a load and at a save, for
// the settings file and the profile file: what acts, what is kept, what is
// said and what is written. The native stand-ins play the states Windows
// gives (a file held without sharing, denied, offline, a protected folder,
// a full disk); the user's read-only mark is real.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "catalog/catalogues/language_table.h"
#include "catalog/common/message_box.h"
#include "catalog/common/utf.h"
#include "catalog/packages/platform.h"
#include "catalog/stored/profile_document.h"
#include "device/assignments/button_setting.h"
#include "device/assignments/program_profiles.h"
#include "device/stores/profile_store.h"
#include "device/stores/settings_store.h"
#include "device/stores/stored_file_state.h"
#include "support/recording_views.h"
#include "support/setting_builders.h"
#include "support/settings_sandbox.h"
#include "support/temp_app_folder.h"

namespace {

using namespace tessaro;
using namespace test_support;
using Strings = std::vector<std::string>;
using platform::FileFault;

const MODEL_DEF kModel = TestModel(0x0d, 0x8106);

enum class State { kMissing, kUnreadable, kLocked, kReadOnly, kDamaged, kWriteDenied, kDiskFull };

const char* Name(State state) {
  switch (state) {
    case State::kMissing:
      return "missing";
    case State::kUnreadable:
      return "unreadable";
    case State::kLocked:
      return "locked";
    case State::kReadOnly:
      return "read-only";
    case State::kDamaged:
      return "damaged";
    case State::kWriteDenied:
      return "write denied";
    default:
      return "disk full";
  }
}

// The shipped language table, for the messages.
class StoredFileStates : public ::testing::Test {
 protected:
  StoredFileStates() {
    const std::vector<uint8_t> table = ReadFileBytes(TESSARO_DATA_DIR "/language.json");
    app_.WriteFile("language.json", std::string(table.begin(), table.end()));
    LoadLanguage(1033);
    TakeShownMessages();
  }
  ~StoredFileStates() override {
    for (const std::string& name : {std::string("buttonSetting.json"), std::string("appProfiles.json")}) {
      platform::SetFileFault(Path(name), FileFault::kNone);
      chmod((sandbox_.folder() + "/" + name).c_str(), 0644);
    }
  }

  std::u16string Path(const std::string& name) const { return Utf8ToUtf16(sandbox_.folder() + "/" + name); }

  // The file put in the state; good is what it holds when there is one.
  void Prepare(const std::string& name, State state, const std::string& good) const {
    if (state != State::kMissing) sandbox_.WriteFile(name, good);
    const std::u16string path = Path(name);
    if (state == State::kUnreadable) platform::SetFileFault(path, FileFault::kUnreadable);
    if (state == State::kLocked) platform::SetFileFault(path, FileFault::kLocked);
    if (state == State::kWriteDenied) platform::SetFileFault(path, FileFault::kWriteDenied);
    if (state == State::kDiskFull) platform::SetFileFault(path, FileFault::kDiskFull);
    if (state == State::kReadOnly) chmod((sandbox_.folder() + "/" + name).c_str(), 0444);
  }

  // A message as the table names it.
  std::string Said(std::u16string_view text, const std::u16string& path) const {
    if (text == u"errr") return "errr";
    if (text == LanguageText(u"profiles damaged")) return "damaged";
    if (text == LanguageText(u"profiles damaged kept")) return "damaged, kept";
    if (text == UnreadableText(path)) return "unreadable";
    for (const auto& [problem, name] :
         std::vector<std::pair<SaveProblem, std::string>>{{SaveProblem::kAccessDenied, "denied"},
                                                          {SaveProblem::kDiskFull, "disk full"},
                                                          {SaveProblem::kReadOnly, "read-only"},
                                                          {SaveProblem::kDamagedInPlace, "not moved aside"},
                                                          {SaveProblem::kFailed, "not written"}}) {
      if (text == SaveProblemText(problem, path)) return name;
    }
    return "? " + Utf16ToUtf8(text);
  }
  std::string SaidByLoad(const std::u16string& path) {
    std::string said;
    for (const std::string& call : view_.calls) {
      if (call.rfind("ShowMessage ", 0) != 0) continue;
      said += (said.empty() ? "" : ", ") + Said(Utf8ToUtf16(call.substr(12)), path);
    }
    view_.calls.clear();
    return said;
  }
  std::string SaidBySave(const std::u16string& path) const {
    std::string said;
    for (const std::u16string& text : TakeShownMessages()) said += (said.empty() ? "" : ", ") + Said(text, path);
    return said;
  }

  TempAppFolder app_;
  SettingsSandbox sandbox_;
  RecordingSettingsView view_;
};

// The assignments that act, by name, in list order.
std::string Acting() {
  std::string names;
  for (const BUTTON_SETTING_DEF& setting : CopyButtonSettingList()) {
    names +=
        (names.empty() ? "" : " ") +
        Utf16ToUtf8(std::u16string_view(setting.function_name, FieldLength(setting.function_name, kFunctionNameUnits)));
  }
  return names;
}

TEST_F(StoredFileStates, SettingsFile) {
  // The file every row starts from: "Copy" on button 3, and for the damaged
  // row an entry after it that cannot be read.
  std::string good;
  {
    ApplyButtonSetting(Setting(ButtonTrigger(kModel, 3), 3, u"Copy"));
    SettingsLoaded = 1;
    ASSERT_TRUE(SaveButtonSettings());
    good = sandbox_.ReadSettingsFile();
    sandbox_.ResetState();
    std::remove(sandbox_.FilePath().c_str());
  }
  std::string damaged = good;
  damaged.insert(damaged.rfind("]}"), R"(,{"event":7,"function_define":{},"function_name":"Broken"})");
  const std::u16string path = Path("buttonSetting.json");

  struct Row {
    State state;
    // The load: what acts, what is said, whether the file is as it was.
    std::string load_acts, load_says;
    // A change (Paste on button 4) and its save: written, said.
    bool save_writes;
    std::string save_says;
    // A refresh after it and a second change: what acts, what is said.
    std::string after_acts, again_says;
  };
  const std::vector<Row> table = {
      {State::kMissing, "", "", true, "", "Paste Cut", ""},
      // Kept as it is: the defaults act (none here), told once, not written.
      {State::kUnreadable, "", "unreadable", false, "", "Paste Cut", ""},
      {State::kLocked, "", "unreadable", false, "", "Paste Cut", ""},
      {State::kReadOnly, "Copy", "", false, "read-only", "Copy Paste Cut", ""},
      // The entry kept at every save, said once however often it is saved.
      {State::kDamaged, "Copy", "errr", true, "", "Copy Paste Cut", ""},
      {State::kWriteDenied, "Copy", "", false, "denied", "Copy Paste Cut", ""},
      {State::kDiskFull, "Copy", "", false, "disk full", "Copy Paste Cut", ""},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(Name(row.state));
    sandbox_.ResetState();
    std::remove(sandbox_.FilePath().c_str());
    const std::string before = row.state == State::kDamaged ? damaged : good;
    Prepare("buttonSetting.json", row.state, before);

    LoadButtonSettings(view_);
    EXPECT_EQ(Acting(), row.load_acts);
    EXPECT_EQ(SaidByLoad(path), row.load_says);
    EXPECT_EQ(sandbox_.ReadSettingsFile(), row.state == State::kMissing ? "" : before);

    {
      const SettingsChange change;
      ApplyButtonSetting(Setting(ButtonTrigger(kModel, 4), 3, u"Paste"));
      EXPECT_EQ(SaveButtonSettings(), row.save_writes);
    }
    EXPECT_EQ(SaidBySave(path), row.save_says);
    const std::string saved = sandbox_.ReadSettingsFile();
    if (row.save_writes) {
      EXPECT_NE(saved.find("Paste"), std::string::npos);
      if (row.state == State::kDamaged) {
        EXPECT_NE(saved.find("Broken"), std::string::npos);
      }
    } else {
      EXPECT_EQ(saved, before);  // byte for byte
    }

    // The next device refresh, then another change.
    LoadButtonSettings(view_);
    {
      const SettingsChange change;
      ApplyButtonSetting(Setting(ButtonTrigger(kModel, 5), 3, u"Cut"));
      EXPECT_EQ(SaveButtonSettings(), row.save_writes);
    }
    LoadButtonSettings(view_);
    EXPECT_EQ(Acting(), row.after_acts);
    EXPECT_EQ(SaidByLoad(path) + SaidBySave(path), row.again_says);
    if (!row.save_writes) {
      EXPECT_EQ(sandbox_.ReadSettingsFile(), before);
    }
    EXPECT_EQ(sandbox_.FolderEntries(),
              row.state == State::kMissing && !row.save_writes ? Strings{} : Strings{"buttonSetting.json"});
    platform::SetFileFault(path, FileFault::kNone);
    chmod(sandbox_.FilePath().c_str(), 0644);
  }
}

// Unreadable at the first load and then readable again without a change in
// between: the file acts, and saves write again.
TEST_F(StoredFileStates, ASettingsFileReadLaterActsAndIsSaved) {
  sandbox_.WriteSettingsFile(
      R"({"language id":"1033","setting_ver":"2","slowdown enable":"1","slowdown modifier":"4"})");
  const std::u16string path = Path("buttonSetting.json");
  platform::SetFileFault(path, FileFault::kUnreadable);
  LoadButtonSettings(view_);
  EXPECT_EQ(SaidByLoad(path), "unreadable");
  EXPECT_EQ(SlowdownEnabled.load(), 0);  // the start values act meanwhile
  LoadButtonSettings(view_);
  EXPECT_EQ(SaidByLoad(path), "");  // once

  platform::SetFileFault(path, FileFault::kNone);
  LoadButtonSettings(view_);
  EXPECT_EQ(SaidByLoad(path), "");
  EXPECT_EQ(SlowdownEnabled.load(), 1);
  EXPECT_EQ(SlowdownModifier.load(), 4);
  SlowdownModifier = 2;
  EXPECT_TRUE(SaveButtonSettings());
  EXPECT_NE(sandbox_.ReadSettingsFile().find(R"("slowdown modifier":"2")"), std::string::npos);

  // Unreadable again: told again, once.
  platform::SetFileFault(path, FileFault::kLocked);
  LoadButtonSettings(view_);
  EXPECT_EQ(SaidByLoad(path), "unreadable");
  EXPECT_EQ(SlowdownModifier.load(), 2);  // what acted stays
}

// A language switch before the first load, while the file cannot be read:
// not written, said once, and the first load says nothing more.
TEST_F(StoredFileStates, ASaveBeforeTheFirstLoadNeverWritesOverAnUnreadableFile) {
  const std::string stored = R"({"language id":"1041","setting_ver":"2"})";
  sandbox_.WriteSettingsFile(stored);
  const std::u16string path = Path("buttonSetting.json");
  platform::SetFileFault(path, FileFault::kLocked);
  EXPECT_EQ(ReadStoredLanguageId(1033), 1033);
  LanguageId = 1031;
  EXPECT_FALSE(SaveButtonSettings());
  EXPECT_EQ(SaidBySave(path), "unreadable");
  LoadButtonSettings(view_);
  EXPECT_EQ(SaidByLoad(path), "");
  EXPECT_FALSE(SaveButtonSettings());
  EXPECT_EQ(SaidBySave(path), "");
  EXPECT_EQ(sandbox_.ReadSettingsFile(), stored);
}

// A save before the first load that failed (a read-only file, a language
// switch at start) does not keep the first load from taking the file.
TEST_F(StoredFileStates, AFailedSaveBeforeTheFirstLoadStillLetsItReadTheFile) {
  ApplyButtonSetting(Setting(ButtonTrigger(kModel, 3), 3, u"Copy"));
  SettingsLoaded = 1;
  ASSERT_TRUE(SaveButtonSettings());
  const std::string stored = sandbox_.ReadSettingsFile();
  sandbox_.ResetState();
  chmod(sandbox_.FilePath().c_str(), 0444);
  const std::u16string path = Path("buttonSetting.json");
  LanguageId = 1031;
  EXPECT_FALSE(SaveButtonSettings());
  EXPECT_EQ(SaidBySave(path), "read-only");
  LoadButtonSettings(view_);
  EXPECT_EQ(Acting(), "Copy");
  EXPECT_EQ(SaidByLoad(path), "");
  EXPECT_EQ(sandbox_.ReadSettingsFile(), stored);
}

// A file that appears where the load found none has not been read: it is
// not written over.
TEST_F(StoredFileStates, AFileThatAppearedAfterTheLoadIsNotWrittenOver) {
  LoadButtonSettings(view_);
  sandbox_.WriteSettingsFile(R"({"setting_ver":"2"})");
  EXPECT_FALSE(SaveButtonSettings());
  EXPECT_EQ(sandbox_.ReadSettingsFile(), R"({"setting_ver":"2"})");
}

// A save that failed for a cause is said again once a save succeeded in
// between; both files failing for one cause say it once.
TEST_F(StoredFileStates, EachCauseIsSaidOnceUntilASaveSucceeds) {
  const std::u16string settings = Path("buttonSetting.json");
  const std::u16string profiles = Path("appProfiles.json");
  LoadButtonSettings(view_);
  LoadProgramProfiles(view_);
  platform::SetFileFault(settings, FileFault::kWriteDenied);
  platform::SetFileFault(profiles, FileFault::kWriteDenied);
  SlowdownModifier = 2;
  EXPECT_FALSE(SaveButtonSettings());
  EXPECT_FALSE(SaveProgramProfiles());
  EXPECT_EQ(SaidBySave(settings), "denied");
  SlowdownModifier = 4;
  EXPECT_FALSE(SaveButtonSettings());
  EXPECT_EQ(SaidBySave(settings), "");

  platform::SetFileFault(settings, FileFault::kNone);
  platform::SetFileFault(profiles, FileFault::kNone);
  EXPECT_TRUE(SaveButtonSettings());
  EXPECT_TRUE(SaveProgramProfiles());
  EXPECT_NE(sandbox_.ReadSettingsFile().find(R"("slowdown modifier":"4")"), std::string::npos);
  platform::SetFileFault(settings, FileFault::kWriteDenied);
  SlowdownModifier = 8;
  EXPECT_FALSE(SaveButtonSettings());
  EXPECT_EQ(SaidBySave(settings), "denied");
}

TEST_F(StoredFileStates, ProfileFile) {
  const ProgramProfileArray stored = {{u"editor.exe", u"", {Setting(ButtonTrigger(kModel, 3), 3, u"Copy")}}};
  const std::string good = FormatProfileDocument(stored);
  // A profile that is no object after the good one.
  const std::string damaged = good.substr(0, good.find("],\"version\"")) + ",7],\"version\":\"1\"}";
  const std::u16string path = Path("appProfiles.json");

  struct Row {
    State state;
    bool damaged;
    std::string load_acts, load_says;
    bool kept_in_place;  // after the load, the file is as it was
    bool save_writes;
    std::string save_says;
    std::string after_acts;
  };
  const std::vector<Row> table = {
      {State::kMissing, false, "", "", false, true, "", "viewer.exe"},
      {State::kUnreadable, false, "", "unreadable", true, false, "", "viewer.exe"},
      {State::kLocked, false, "", "unreadable", true, false, "", "viewer.exe"},
      {State::kReadOnly, false, "editor.exe", "", true, false, "read-only", "editor.exe viewer.exe"},
      // Kept aside, what could be read written in its place.
      {State::kDamaged, true, "editor.exe", "damaged", false, true, "", "editor.exe viewer.exe"},
      // Marked read-only by the user: it stays where it is.
      {State::kReadOnly, true, "editor.exe", "damaged, kept", true, false, "read-only", "editor.exe viewer.exe"},
      {State::kWriteDenied, false, "editor.exe", "", true, false, "denied", "editor.exe viewer.exe"},
      {State::kDiskFull, false, "editor.exe", "", true, false, "disk full", "editor.exe viewer.exe"},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(std::string(Name(row.state)) + (row.damaged ? ", damaged" : ""));
    sandbox_.ResetState();
    for (const std::string& name : sandbox_.FolderEntries()) std::remove((sandbox_.folder() + "/" + name).c_str());
    const std::string before = row.damaged ? damaged : good;
    Prepare("appProfiles.json", row.state, before);

    LoadProgramProfiles(view_);
    std::string acting;
    for (const ProgramProfile& p : CopyProgramProfileList())
      acting += (acting.empty() ? "" : " ") + Utf16ToUtf8(p.program);
    EXPECT_EQ(acting, row.load_acts);
    EXPECT_EQ(SaidByLoad(path), row.load_says);
    if (row.kept_in_place) {
      EXPECT_EQ(sandbox_.ReadFile("appProfiles.json"), before);
    }

    {
      const SettingsChange change;
      AddProgramProfile(u"viewer.exe", u"");
      EXPECT_EQ(SaveProgramProfiles(), row.save_writes);
    }
    EXPECT_EQ(SaidBySave(path), row.save_says);
    if (row.save_writes) {
      EXPECT_NE(sandbox_.ReadFile("appProfiles.json").find("viewer.exe"), std::string::npos);
    } else {
      EXPECT_EQ(sandbox_.ReadFile("appProfiles.json"), before);
    }
    // A refresh and another save: what acts stays, nothing more is said.
    LoadProgramProfiles(view_);
    {
      const SettingsChange change;
      EXPECT_EQ(SaveProgramProfiles(), row.save_writes);
    }
    acting.clear();
    for (const ProgramProfile& p : CopyProgramProfileList())
      acting += (acting.empty() ? "" : " ") + Utf16ToUtf8(p.program);
    EXPECT_EQ(acting, row.after_acts);
    EXPECT_EQ(SaidByLoad(path) + SaidBySave(path), "");
    platform::SetFileFault(path, FileFault::kNone);
    chmod((sandbox_.folder() + "/appProfiles.json").c_str(), 0644);
  }
}

}  // namespace
