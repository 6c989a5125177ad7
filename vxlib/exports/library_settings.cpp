/*
 * Keeps the program's interface settings under one mutex. Each setter builds its new value before
 * taking the lock, and Snapshot returns a copy of all of them at once.
 */
#include "vxlib/exports/library_settings.h"

namespace vxlib {

namespace {

std::u16string BoundedText(const char16_t* text) {
  std::u16string out;
  if (!text) return out;
  while (out.size() < LibrarySettings::kMaxText && text[out.size()] != 0) out.push_back(text[out.size()]);
  return out;
}

}  // namespace

bool LibrarySettings::SetErrorText(int index, const char16_t* text) {
  if (index < 0 || index >= kErrorTexts) return false;
  auto value = BoundedText(text);
  std::lock_guard lock(mutex_);
  settings_.error_texts[index] = std::move(value);
  return true;
}

void LibrarySettings::SetFont(const char16_t* name, int size) {
  auto value = BoundedText(name);
  std::lock_guard lock(mutex_);
  settings_.font_name = std::move(value);
  settings_.font_size = size;
}

void LibrarySettings::SetCursors(int cursor_id, const int* ids) {
  CursorSet cursors{cursor_id, {}};
  // A non-null table is read as exactly kCursorCount ids. With null the set keeps an empty list.
  if (ids) cursors.cursor_ids.assign(ids, ids + kCursorCount);
  std::lock_guard lock(mutex_);
  settings_.cursors = std::move(cursors);
}

void LibrarySettings::SetInstance(uint64_t instance) {
  std::lock_guard lock(mutex_);
  settings_.instance = instance;
}

void LibrarySettings::Reset() {
  std::lock_guard lock(mutex_);
  settings_ = {};
}

SettingsSnapshot LibrarySettings::Snapshot() const {
  std::lock_guard lock(mutex_);
  return settings_;
}

}  // namespace vxlib
