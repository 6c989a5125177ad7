/*
 * Answers Of from a fixed array of entries. A hit on a cached process id returns its stored serial
 * and folded name. A miss takes an entry from Room, opens the process through the probe, and folds
 * the name in place. Free closes an entry's handle and marks the entry free.
 */
#include "vxlib/profiles/program_cache.h"

#include "program_name.h"

namespace vxlib {

ProgramCache::~ProgramCache() {
  for (Entry& e : entries_) Free(e);
}

void ProgramCache::Free(Entry& e) {
  if (e.handle) probe_.Close(e.handle);
  e.process_id = 0;
  e.handle = 0;
}

ForegroundKey ProgramCache::Of(uint32_t process_id, uintptr_t window) {
  if (process_id == 0) return {};
  for (Entry& e : entries_) {
    // An entry without a handle matches only the same window, since its process id may since name
    // another process.
    if (e.process_id == process_id && (e.handle != 0 || e.window == window)) {
      e.used = ++clock_;
      return {e.serial, {e.key.data(), e.length}};
    }
  }
  Entry& e = Room();
  const ProcessProbe::Opened opened = probe_.Open(process_id, e.key);
  e.process_id = process_id;
  e.handle = opened.handle;
  e.window = window;
  e.serial = ++last_serial_;
  e.used = ++clock_;
  e.length = static_cast<uint16_t>(opened.length);
  for (size_t i = 0; i < e.length; ++i) e.key[i] = FoldProgramChar(e.key[i]);
  return {e.serial, {e.key.data(), e.length}};
}

ProgramCache::Entry& ProgramCache::Room() {
  Entry* room = nullptr;
  for (Entry& e : entries_) {
    if (e.handle && probe_.Ended(e.handle)) Free(e);
    // Any free entry, including one just freed because its process ended, beats every occupied
    // one; among occupied entries, the smallest used is evicted.
    if (e.process_id == 0) {
      if (!room || room->process_id != 0) room = &e;
    } else if (!room || (room->process_id != 0 && e.used < room->used)) {
      room = &e;
    }
  }
  Free(*room);
  return *room;
}

}  // namespace vxlib
