/*
 * Reads and writes the program-profile document: a JSON object with a version and an array of
 * profiles, each naming a program, a path and its button assignments. ReadProfileDocument keeps
 * every part that is well formed and sets damaged for anything it had to drop.
 * FormatProfileDocument writes each object's members in a fixed order.
 */
#include "catalog/stored/profile_document.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "catalog/common/json_values.h"
#include "catalog/stored/settings_document.h"
#include "catalog/stored/settings_entry.h"
#include "program_name.h"

namespace tessaro {
namespace {

using nlohmann::json;

constexpr int kVersion = 1;

// The profile's entries as an array; false when it is of the wrong form.
bool ReadEntries(const json& profile, ButtonSettingArray& entries) {
  const json* list = PresentMember(profile, "entries");
  // A profile without entries has none; this is not damage.
  if (!list) return true;
  if (!list->is_array()) return false;
  bool whole = true;
  for (size_t i = 0; i < list->size(); ++i) {
    try {
      // A null result skips the entry without marking damage. An exception marks the profile
      // incomplete, but the loop goes on with the remaining entries.
      const auto setting = ReadSettingsEntry((*list)[i], i);
      if (!setting) continue;
      // No index is passed, so a later entry of the same identity overwrites an earlier one, and a
      // type 255 entry removes it.
      for (const BUTTON_SETTING_DEF& assignment : EntryAssignments(*setting)) ApplyToList(entries, assignment);
    } catch (const std::exception&) {
      whole = false;
    }
  }
  return whole;
}

// One profile; false when it is of the wrong form (what could be read of
// it is in out).
bool ReadProfile(const json& profile, ProgramProfileArray& out) {
  if (!profile.is_object()) return false;
  const std::u16string program = ReadJsonText(profile, "program");
  // An invalid name, or a program already read, rejects the profile. The first profile of a name
  // wins.
  if (!ValidProgramName(program) || FindProgramProfile(out, program)) return false;
  // The profile is appended before its entries are read, so one with bad entries keeps the entries
  // that could be read.
  ProgramProfile& read = out.emplace_back(ProgramProfile{program, ReadJsonText(profile, "path"), {}});
  return ReadEntries(profile, read.entries);
}

}  // namespace

std::string FormatProfileDocument(const ProgramProfileArray& profiles) {
  std::string out = "{\"profiles\":[";
  for (size_t p = 0; p < profiles.size(); ++p) {
    if (p) out += ',';
    out += "{\"entries\":[";
    const ButtonSettingArray& entries = profiles[p].entries;
    for (size_t i = 0; i < entries.size(); ++i) {
      if (i) out += ',';
      AppendSettingsEntry(out, entries[i]);
    }
    out += "],\"path\":";
    AppendJsonText(out, profiles[p].path);
    out += ",\"program\":";
    AppendJsonText(out, profiles[p].program);
    out += '}';
  }
  // The version is written as a quoted string, "1".
  out += "],\"version\":\"" + std::to_string(kVersion) + "\"}";
  return out;
}

ProfileDocument ReadProfileDocument(std::string_view text) {
  ProfileDocument read;
  // Empty text gives no profiles and is not damaged.
  if (text.empty()) return read;
  json document;
  try {
    // A parse failure, a value that is not an object, or a version other than 1 discards the whole
    // document as damaged.
    if (!ParseJsonDocument(text, document) || !document.is_object() || ReadJsonInt(document, "version") != kVersion) {
      read.damaged = true;
      return read;
    }
  } catch (const std::exception&) {
    read.damaged = true;
    return read;
  }
  const json* profiles = PresentMember(document, "profiles");
  // A document without profiles is empty but not damaged.
  if (!profiles) return read;
  if (!profiles->is_array()) {
    read.damaged = true;
    return read;
  }
  for (const json& profile : *profiles) {
    // One bad profile marks the document damaged, but the others are still read.
    if (!ReadProfile(profile, read.profiles)) read.damaged = true;
  }
  return read;
}

}  // namespace tessaro
