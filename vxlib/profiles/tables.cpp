/*
 * Builds one ButtonTriggers table per served model for each profile, keeping profiles in the given
 * order. Each model's taken masks are ORed together. Look-ups are linear searches: by folded key,
 * by id, and by model within a profile.
 */
#include "vxlib/profiles/tables.h"

#include <algorithm>

namespace vxlib {

ProfileTables::ProfileTables(std::span<const AppProfile> profiles, std::span<const VX_FILTER_DEF> filters,
                             std::span<const size_t> models) {
  for (const size_t model : models) {
    // Models outside filters get no table and no mask, so AnyTakenMask returns 0 for them.
    if (model < filters.size()) any_taken_.emplace_back(model, 0);
  }
  for (const AppProfile& p : profiles) {
    Profile& profile = profiles_.emplace_back(Profile{p.id, p.key, {}});
    // any refers into any_taken_, so each profile's table adds its buttons to the model's mask:
    // masks 0x4 and 0x10 give 0x14.
    for (auto& [model, any] : any_taken_) {
      const Table& table = profile.tables.emplace_back(Table{model, ButtonTriggers(p.triggers, filters[model])});
      any |= table.triggers.taken_mask();
    }
  }
}

uint32_t ProfileTables::AnyTakenMask(size_t model) const {
  for (const auto& [m, any] : any_taken_) {
    if (m == model) return any;
  }
  return 0;
}

std::optional<size_t> ProfileTables::Find(std::u16string_view key) const {
  if (key.empty()) return std::nullopt;
  for (size_t i = 0; i < profiles_.size(); ++i) {
    if (profiles_[i].key == key) return i;
  }
  return std::nullopt;
}

std::optional<size_t> ProfileTables::ActingProfile(std::u16string_view key, size_t model, Button b) const {
  const auto profile = Find(key);
  // A profile that does not assign b gives nullopt, so the default trigger acts.
  if (!profile || !Find(*profile, model, b)) return std::nullopt;
  return profile;
}

std::optional<size_t> ProfileTables::WithId(uint32_t id) const {
  for (size_t i = 0; i < profiles_.size(); ++i) {
    if (profiles_[i].id == id) return i;
  }
  return std::nullopt;
}

const VX_FUNCTION_DEF* ProfileTables::Find(size_t profile, size_t model, Button b) const {
  const ButtonTriggers* table = TableOf(profile, model);
  return table ? table->Find(b) : nullptr;
}

const ButtonTriggers* ProfileTables::TableOf(size_t profile, size_t model) const {
  if (profile >= profiles_.size()) return nullptr;
  for (const Table& t : profiles_[profile].tables) {
    if (t.model == model) return &t.triggers;
  }
  return nullptr;
}

}  // namespace vxlib
