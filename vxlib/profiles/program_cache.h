// The file names of the processes whose windows were in front, cached per
// process id on the hook's thread, so that the name of a process is looked
// up once. A process id is given to another process only once every handle
// to the old one is closed: the cache keeps each cached process open, so
// the id it caches under still names that process. Each new look-up first
// lets go of the processes that have ended. The entries are made at start:
// the hook allocates nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "vxlib.h"
#include "vxlib/profiles/foreground_program.h"

namespace vxlib {

// What the cache asks of the system.
class ProcessProbe {
 public:
  struct Opened {
    uintptr_t handle = 0;  // 0: the process could not be opened
    size_t length = 0;     // units of its file name written; 0 when it could not be read
  };
  // Writes the file name of the process's executable (no folder) to name,
  // cut to its size.
  virtual Opened Open(uint32_t process_id, std::span<char16_t> name) = 0;
  virtual bool Ended(uintptr_t handle) = 0;
  virtual void Close(uintptr_t handle) = 0;

 protected:
  ~ProcessProbe() = default;
};

class ProgramCache {
 public:
  static constexpr size_t kCapacity = 64;

  explicit ProgramCache(ProcessProbe& probe) : probe_(probe) {}
  ProgramCache(const ProgramCache&) = delete;
  ProgramCache& operator=(const ProgramCache&) = delete;
  ~ProgramCache();

  // The program of the process that owns window. A process that could not
  // be opened is not kept open either; its answer holds for that window
  // only, since its id may meanwhile name another process.
  ForegroundKey Of(uint32_t process_id, uintptr_t window);

 private:
  struct Entry {
    uint32_t process_id = 0;  // 0: free
    uintptr_t handle = 0;
    uintptr_t window = 0;  // for an entry without handle
    uint32_t serial = 0;
    uint32_t used = 0;  // when last asked for, to let the longest unused go
    uint16_t length = 0;
    std::array<char16_t, VX_PROGRAM_NAME_MAX> key;  // folded file name
  };
  // Lets go of ended processes; returns a free entry, else the one unused
  // longest, emptied.
  Entry& Room();
  void Free(Entry& e);

  ProcessProbe& probe_;
  std::array<Entry, kCapacity> entries_{};
  uint32_t last_serial_ = 0;
  uint32_t clock_ = 0;
};

}  // namespace vxlib
