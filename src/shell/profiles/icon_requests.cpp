/*
 * Tracks each program's icon as listed, asked or arrived, so that Drawn answers true at most once
 * per key.
 */
#include "shell/profiles/icon_requests.h"

namespace tessaro {

// try_emplace keeps an existing state, so building the row again never asks twice.
void IconRequests::Listed(const std::u16string& key) { states_.try_emplace(key, State::kListed); }

bool IconRequests::Drawn(const std::u16string& key) {
  const auto found = states_.find(key);
  if (found == states_.end() || found->second != State::kListed) return false;
  found->second = State::kAsked;
  return true;
}

void IconRequests::Arrived(const std::u16string& key) { states_[key] = State::kArrived; }

}  // namespace tessaro
