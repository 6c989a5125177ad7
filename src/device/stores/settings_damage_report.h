// "errr" once per damaged piece of the settings file, not once per file
// contents: the saves keep an entry that could not be read and write it
// back with every change, so the file's bytes change while its damage does
// not. A piece is said again only when a load without it came between.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "device/stores/settings_view.h"

namespace tessaro {

// What one settings load found damaged. Loads are serialised
// (SettingsChange), so what the previous load found needs no lock.
class SettingsDamageReport {
 public:
  // A piece that could not be read: an entry's JSON text, a global's name
  // and value, or the whole text when it is no JSON object.
  void Add(std::string_view kind, std::string_view piece);
  // Says "errr" when a piece was not found by the previous load, and
  // remembers this load's pieces in its place.
  void Finish(SettingsView& view);
  // For tests: as if no load had found damage.
  static void Forget();

  struct Piece {
    size_t hash = 0;
    size_t size = 0;
    bool operator==(const Piece&) const = default;
  };

 private:
  std::vector<Piece> pieces_;
};

}  // namespace tessaro
