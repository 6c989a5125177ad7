// Which programs' icons to extract for the profile list, and when. Reading
// an icon loads the executable, which on a share that does not answer
// takes the network's time-out: so each program's icon is asked for once,
// only when a list has drawn its row (of hundreds of profiles a list shows
// a dozen), and its row shows the generic program icon until it arrives.
// Keys are the programs' folded paths.
#pragma once

#include <map>
#include <string>

namespace tessaro {

class IconRequests {
 public:
  // A row of the program was built: it shows the generic icon for now.
  void Listed(const std::u16string& key);
  // A list drew the program's row: true when its icon is to be asked for
  // now (the first drawing); false for one asked for before or unlisted.
  bool Drawn(const std::u16string& key);
  // The program's icon arrived (or could not be read): never asked again.
  void Arrived(const std::u16string& key);

 private:
  enum class State { kListed, kAsked, kArrived };
  std::map<std::u16string, State> states_;
};

}  // namespace tessaro
