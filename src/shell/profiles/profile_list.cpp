/*
 * Builds the rows of the profile list from the stored profiles and the running programs, and
 * carries out what each row does: show, add or remove a profile. Rows name profiles and programs
 * only by their position in the arrays they were built from, so a chosen row means something only
 * against those same arrays. Adding and removing change the profiles inside a SettingsChange scope
 * and save there. The marker column is rebuilt through the window only after that scope ends.
 */
#include "shell/profiles/profile_list.h"

#include <algorithm>
#include <iterator>

#include "catalog/catalogues/language_table.h"
#include "catalog/common/utf.h"
#include "device/stores/profile_store.h"
#include "device/stores/settings_store.h"
#include "program_name.h"
#include "shell/profiles/selection.h"

namespace tessaro {
namespace {

// The folder row of the programs to add; its children name it as parent.
constexpr int32_t kAddFolderIndex = 1;

// Every row starts zeroed. The name is cut to fit the fixed name field.
_QnItemListDB Row(ProfileRowKind kind, std::u16string_view name, int32_t value = 0, void* image = nullptr) {
  _QnItemListDB row{};
  row.id = kind;
  row.function_index = value;
  row.image = image;
  CopyToField(name, row.name, std::size(row.name));
  return row;
}

// Compares folded names, so the order does not depend on how each name is written.
bool ByName(const RunningProgram& a, const RunningProgram& b) {
  return FoldProgramName(a.name) < FoldProgramName(b.name);
}

}  // namespace

std::vector<RunningProgram> ProgramsToAdd(const std::vector<std::u16string>& window_programs,
                                          std::u16string_view own_path, const ProgramProfileArray& profiles) {
  const std::u16string own_key = FoldProgramName(own_path);
  std::vector<RunningProgram> programs;
  for (const std::u16string& path : window_programs) {
    const std::u16string_view name = ProgramFileName(path);
    // A window's program is skipped when its file name is not valid, when it is this program
    // itself (compared by folded path), or when a profile exists for its name.
    if (!ValidProgramName(name) || FoldProgramName(path) == own_key || FindProgramProfile(profiles, name)) continue;
    const bool listed = std::any_of(programs.begin(), programs.end(),
                                    [&](const RunningProgram& p) { return SameProgramName(p.name, name); });
    // Several windows of one program give one entry, which keeps the path of the first such window
    // in the input.
    if (!listed) programs.push_back({std::u16string(name), path});
  }
  std::sort(programs.begin(), programs.end(), ByName);
  return programs;
}

RowArray BuildProfileMenuRows(const ProgramProfileArray& profiles, std::u16string_view shown,
                              const std::vector<RunningProgram>& to_add, const TextMap& texts,
                              const std::function<void*(const std::u16string& path)>& icon_of) {
  RowArray rows;
  AddRow(rows, Row(kShowAllProgramsRow, TextIn(texts, u"all programs")));
  // What the list does comes before the profiles, so that it is reached
  // without scrolling however many profiles there are.
  _QnItemListDB add = Row(kAddProgramRow, TextIn(texts, u"add program"), -1);
  // Its value is -1, so the folder row never resolves to a program to add. Its children point to
  // it through kAddFolderIndex.
  add.kind = kRowFolder;
  add.index = kAddFolderIndex;
  AddRow(rows, add);
  for (size_t i = 0; i < to_add.size(); ++i) {
    // The value i is the program's place in to_add and is looked up again when the row is chosen.
    _QnItemListDB program = Row(kAddProgramRow, to_add[i].name, static_cast<int32_t>(i), icon_of(to_add[i].path));
    program.parent = kAddFolderIndex;
    AddRow(rows, program);
  }
  // Removal is offered only while a program's profile is shown.
  if (!shown.empty()) AddRow(rows, Row(kRemoveProfileRow, TextIn(texts, u"remove profile")));
  // With no profiles the separator is left out as well, so the list does not end in a line.
  if (profiles.empty()) return rows;
  _QnItemListDB line{};
  line.kind = kRowSeparator;
  AddRow(rows, line);
  for (size_t i = 0; i < profiles.size(); ++i) {
    AddRow(rows, Row(kShowProfileRow, profiles[i].program, static_cast<int32_t>(i), icon_of(profiles[i].path)));
  }
  return rows;
}

// Finds the first row that matches. When nothing is shown, that is the all-programs row. Otherwise
// it is the profile row whose value lies inside profiles and names shown. The range check keeps a
// stale value from indexing past the array.
int32_t ShownProfileRow(const RowArray& rows, const ProgramProfileArray& profiles, std::u16string_view shown) {
  return FindRow(rows, [&](const _QnItemListDB& row) {
    if (row.id == kShowAllProgramsRow) return shown.empty();
    const size_t profile = static_cast<size_t>(row.function_index);
    return row.id == kShowProfileRow && profile < profiles.size() && profiles[profile].program == shown;
  });
}

void ShowAllPrograms(MainWindowControl& window) {
  // An empty selection stands for "All programs", the default assignments.
  SelectProfile({});
  window.RebuildFunctionMenu();
}

bool ShowProgramProfile(std::u16string_view program, MainWindowControl& window) {
  // When the entries cannot be copied, neither the selection nor the column changes.
  if (!CopyProfileEntries(program)) return false;
  SelectProfile(program);
  window.RebuildFunctionMenu();
  return true;
}

bool AddAndShowProfile(const RunningProgram& program, MainWindowControl& window) {
  if (!ValidProgramName(program.name)) return false;
  {
    const SettingsChange change;
    // A false from AddProgramProfile saves nothing, yet the program is still shown below. A
    // program that had a profile by now is shown that way.
    if (AddProgramProfile(program.name, program.path)) SaveProgramProfiles();
  }
  return ShowProgramProfile(program.name, window);
}

bool RemoveShownProfile(const std::function<bool()>& confirm, MainWindowControl& window) {
  const std::u16string program = ShownProfile();
  // There is nothing to remove while "All programs" is shown.
  if (program.empty()) return false;
  // Not while asking: a settings load must not wait on the user.
  if (!confirm()) return false;
  {
    const SettingsChange change;
    // If the profile has gone meanwhile, nothing is saved and the column is not rebuilt.
    if (!RemoveProgramProfile(program)) return false;
    SaveProgramProfiles();
  }
  ShowAllPrograms(window);
  return true;
}

}  // namespace tessaro
