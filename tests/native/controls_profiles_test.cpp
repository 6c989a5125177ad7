// The title bar's profile list: which programs it offers to add, its rows,
// and what choosing a profile, adding one and removing one do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/common/utf.h"
#include "device/stores/profile_store.h"
#include "shell/profiles/profile_list.h"
#include "shell/profiles/selection.h"
#include "support/fake_vxlib.h"
#include "support/recording_views.h"
#include "support/setting_builders.h"
#include "support/settings_sandbox.h"

namespace {

using namespace tessaro;
using Strings = std::vector<std::string>;

// Each program becomes "name path" in UTF-8 so that whole lists compare as plain strings.
Strings Names(const std::vector<RunningProgram>& programs) {
  Strings names;
  for (const RunningProgram& p : programs) names.push_back(Utf16ToUtf8(p.name) + " " + Utf16ToUtf8(p.path));
  return names;
}

// Expected behaviour: Tessaro's own path is dropped although its case differs from the argument.
// editor.exe is dropped because "Editor.exe" already has a profile, despite the case. ZED.EXE and
// the second viewer.exe differ only in case from earlier entries, so each program is offered once,
// with the path seen first. A path ending in a backslash has no file name and is skipped.
// viewer.exe comes out before zed.exe although zed.exe's window came first.
TEST(ProfileList, OffersEachProgramWithAWindowOnceUnlessItHasAProfileOrIsTessaro) {
  const ProgramProfileArray profiles = {{u"Editor.exe", u"", {}}};
  const std::vector<std::u16string> windows = {
      u"C:\\Apps\\zed.exe",  u"C:\\Tessaro\\Tessaro.exe", u"C:\\Apps\\viewer.exe",
      u"D:\\Other\\ZED.EXE", u"C:\\Apps\\editor.exe",     u"C:\\Apps\\Viewer.exe",
      u"C:\\Apps\\",  // no file name
  };
  EXPECT_EQ(Names(ProgramsToAdd(windows, u"c:\\tessaro\\tessaro.exe", profiles)),
            (Strings{"viewer.exe C:\\Apps\\viewer.exe", "zed.exe C:\\Apps\\zed.exe"}));
}

// Each row is printed as kind, parent, id, function index and name. The folder from AddProgram
// (kind 1, id 3, index -1) holds the programs to add as children with parent 1 and their index in
// to_add. Profile rows have id 2 and carry their profile index.
TEST(ProfileList, RowsNameEveryProfileAndOfferRemovalOnlyForTheShownOne) {
  const ProgramProfileArray profiles = {{u"Editor.exe", u"C:\\Apps\\Editor.exe", {}}, {u"viewer.exe", u"", {}}};
  const std::vector<RunningProgram> to_add = {{u"zed.exe", u"C:\\Apps\\zed.exe"}};
  // The menu text is looked up by these keys and shown as the mapped values.
  const TextMap texts = {{u"all programs", u"All programs"},
                         {u"add program", u"Add a program\u2026"},
                         {u"remove profile", u"Remove this profile"}};
  Strings icons_asked;
  // The callback records every path it is asked for. The expected order is zed.exe's path,
  // Editor.exe's path, then an empty path for viewer.exe, whose profile stores none. The fixed
  // rows ask for no icon.
  const auto icon_of = [&](const std::u16string& path) -> void* {
    icons_asked.push_back(Utf16ToUtf8(path));
    return nullptr;
  };
  // Both runs expect the same rows and icon requests, except for the remove row.
  for (const std::u16string shown : {u"", u"viewer.exe"}) {
    SCOPED_TRACE(Utf16ToUtf8(shown));
    icons_asked.clear();
    const RowArray rows = BuildProfileMenuRows(profiles, shown, to_add, texts, icon_of);
    Strings seen;
    for (const _QnItemListDB& row : rows) {
      seen.push_back(std::to_string(row.kind) + " " + std::to_string(row.parent) + " " + std::to_string(row.id) + " " +
                     std::to_string(row.function_index) + " " + Utf16ToUtf8(row.name));
    }
    // "Add a program…" and "Remove this profile" before the profiles: never
    // scrolled away, however many there are.
    Strings expected = {"0 0 1 0 All programs", "1 0 3 -1 Add a program\xe2\x80\xa6", "0 1 3 0 zed.exe"};
    // The remove row (id 4) appears only while a profile is shown.
    if (!shown.empty()) expected.push_back("0 0 4 0 Remove this profile");
    expected.insert(expected.end(), {"2 0 0 0 ", "0 0 2 0 Editor.exe", "0 0 2 1 viewer.exe"});
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(icons_asked, (Strings{"C:\\Apps\\zed.exe", "C:\\Apps\\Editor.exe", ""}));
  }
}

// However many profiles there are, "Add a program…" and "Remove this
// profile" are among the first rows, which the list shows without
// scrolling.
TEST(ProfileList, AddAndRemoveComeBeforeManyProfiles) {
  ProgramProfileArray profiles;
  for (int i = 0; i < 300; ++i) profiles.push_back({u"p" + Utf8ToUtf16(std::to_string(i)) + u".exe", u"", {}});
  const TextMap texts = {{u"add program", u"Add"}, {u"remove profile", u"Remove"}};
  const RowArray rows =
      BuildProfileMenuRows(profiles, u"p150.exe", {}, texts, [](const std::u16string&) -> void* { return nullptr; });
  // The count is All programs, the add folder, the remove row, the separator and the 300 profiles.
  // There are no program children because to_add is empty.
  ASSERT_EQ(rows.size(), 1u + 1 + 1 + 1 + 300);
  EXPECT_EQ(rows[1].id, kAddProgramRow);
  EXPECT_EQ(rows[1].kind, kRowFolder);
  EXPECT_EQ(rows[2].id, kRemoveProfileRow);
  EXPECT_EQ(rows[3].kind, kRowSeparator);
  EXPECT_EQ(rows.back().function_index, 299);
  // Where a list opened from the keyboard starts.
  EXPECT_EQ(ShownProfileRow(rows, profiles, u"p150.exe"), 4 + 150);
  EXPECT_EQ(ShownProfileRow(rows, profiles, u""), 0) << "All programs";
  EXPECT_EQ(ShownProfileRow(rows, profiles, u"gone.exe"), -1);
}

TEST(ProfileList, AddingShowsTheNewProfileAndRemovingAsksFirst) {
  test_support::SettingsSandbox sandbox;
  test_support::RecordingSettingsView view;
  LoadProgramProfiles(view);
  test_support::FakeMainWindow window;

  // A program with an empty name is refused.
  EXPECT_FALSE(AddAndShowProfile({u"", u""}, window));
  ASSERT_TRUE(AddAndShowProfile({u"viewer.exe", u"C:\\Apps\\viewer.exe"}, window));
  EXPECT_EQ(ShownProfile(), u"viewer.exe");
  // Adding a profile also writes it to appProfiles.json at once.
  EXPECT_NE(sandbox.ReadFile("appProfiles.json").find("viewer.exe"), std::string::npos);
  ASSERT_TRUE(ApplyProfileSetting(
      u"viewer.exe", test_support::Setting(test_support::ButtonTrigger(test_support::TestModel(1, 2), 3), 2, u"Copy")));
  ASSERT_EQ(fake_vxlib::Profiles().size(), 1u);

  int asked = 0;
  // The question callback answers no: it is asked once, the call returns false, and the profile
  // stays both shown and installed.
  EXPECT_FALSE(RemoveShownProfile([&] { return ++asked, false; }, window));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(ShownProfile(), u"viewer.exe");
  EXPECT_EQ(fake_vxlib::Profiles().size(), 1u);

  window.calls.clear();
  // A yes clears the shown profile, removes it from the driver library and from appProfiles.json,
  // and rebuilds the function menu exactly once.
  EXPECT_TRUE(RemoveShownProfile([&] { return ++asked, true; }, window));
  EXPECT_EQ(ShownProfile(), u"");
  // The program's buttons act with the default assignments at once.
  EXPECT_TRUE(fake_vxlib::Profiles().empty());
  EXPECT_EQ(sandbox.ReadFile("appProfiles.json").find("viewer.exe"), std::string::npos);
  EXPECT_EQ(window.calls, Strings{"RebuildFunctionMenu"});
  // Nothing shown to remove: no question.
  EXPECT_FALSE(RemoveShownProfile([&] { return ++asked, true; }, window));
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(ShowProgramProfile(u"viewer.exe", window));
  // None of these steps creates the main settings file; profiles are kept in appProfiles.json.
  EXPECT_FALSE(sandbox.SettingsFileExists());
}

}  // namespace
