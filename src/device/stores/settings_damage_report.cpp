#include "device/stores/settings_damage_report.h"

#include <algorithm>
#include <functional>

namespace tessaro {
namespace {

// The pieces the previous load found. Never destroyed: a refresh worker
// may still load while the process exits.
std::vector<SettingsDamageReport::Piece>& Previous() {
  static auto* const previous = new std::vector<SettingsDamageReport::Piece>;
  return *previous;
}

}  // namespace

void SettingsDamageReport::Add(std::string_view kind, std::string_view piece) {
  std::string text(kind);
  text.append(1, '\0').append(piece);
  pieces_.push_back({std::hash<std::string>{}(text), text.size()});
}

void SettingsDamageReport::Finish(SettingsView& view) {
  std::vector<Piece>& previous = Previous();
  const bool known = std::all_of(pieces_.begin(), pieces_.end(), [&](const Piece& piece) {
    return std::find(previous.begin(), previous.end(), piece) != previous.end();
  });
  if (!known) view.ShowMessage(u"errr");
  previous = std::move(pieces_);
  pieces_.clear();
}

void SettingsDamageReport::Forget() { Previous().clear(); }

}  // namespace tessaro
