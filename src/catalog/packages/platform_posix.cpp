// Native stand-ins: UTF-8 paths and names; '\' separates folders as it does
// in the program's own paths (AppFolder ends in one).
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>

#include "catalog/common/utf.h"
#include "catalog/packages/platform.h"

namespace tessaro::platform {

namespace {

// Converts the program's UTF-16 path to UTF-8 and turns each '\' into '/', so u"pkg\\model.zip"
// becomes "pkg/model.zip". The result is also the key of the fault map, so a fault set with either
// separator matches the same file.
std::string NativePath(std::u16string_view path) {
  std::string out = Utf16ToUtf8(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

struct Resources {
  std::mutex mutex;
  std::map<int, std::vector<uint8_t>> bytes;
};
// Created on first use. ModuleResource hands out spans into the vectors held here, which stay
// valid until SetModuleResource replaces or erases that id.
Resources& NativeResources() {
  static Resources resources;
  return resources;
}

struct Faults {
  std::mutex mutex;
  std::map<std::string, FileFault> by_path;
};
Faults& NativeFaults() {
  // Never deleted, so the fault map stays usable while other statics are being destroyed.
  static Faults* const faults = new Faults;
  return *faults;
}

}  // namespace

bool FileExists(std::u16string_view path) {
  struct stat info {};
  // stat follows links. S_ISREG rejects folders, so a folder path gives false.
  return stat(NativePath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

File OpenForReading(std::u16string_view path) {
  OpenFailure ignored;
  return OpenForReading(path, ignored);
}

File OpenForReading(std::u16string_view path, OpenFailure& failure) {
  // A fault set by the tests is checked before the real file system, so a kUnreadable or kLocked
  // path fails even when the file is there. kWriteDenied and kDiskFull leave reading alone.
  const FileFault fault = FaultOf(path);
  if (fault == FileFault::kUnreadable || fault == FileFault::kLocked) {
    failure = OpenFailure::kUnreadable;
    return nullptr;
  }
  File file(std::fopen(NativePath(path).c_str(), "rb"));
  // errno is read straight after fopen fails. ENOENT, or ENOTDIR (a part of the path is a file),
  // counts as missing; anything else, such as EACCES, counts as unreadable.
  if (!file) failure = errno == ENOENT || errno == ENOTDIR ? OpenFailure::kMissing : OpenFailure::kUnreadable;
  return file;
}

void SetFileFault(std::u16string_view path, FileFault fault) {
  Faults& faults = NativeFaults();
  std::lock_guard lock(faults.mutex);
  // kNone erases the entry, so the map holds only faults still in force.
  if (fault == FileFault::kNone)
    faults.by_path.erase(NativePath(path));
  else
    faults.by_path[NativePath(path)] = fault;
}

FileFault FaultOf(std::u16string_view path) {
  Faults& faults = NativeFaults();
  std::lock_guard lock(faults.mutex);
  const auto found = faults.by_path.find(NativePath(path));
  return found == faults.by_path.end() ? FileFault::kNone : found->second;
}

bool ToArchiveText(std::u16string_view text, std::string& out) {
  // Reports success whatever the text holds, since the native archive text is UTF-8.
  out = Utf16ToUtf8(text);
  return true;
}

std::u16string FromArchiveText(std::string_view text) { return Utf8ToUtf16(text); }

std::span<const uint8_t> ModuleResource(int id) {
  Resources& resources = NativeResources();
  std::lock_guard lock(resources.mutex);
  const auto found = resources.bytes.find(id);
  if (found == resources.bytes.end()) return {};
  // The span points into the vector in the map. It outlives the lock, and a later
  // SetModuleResource for this id invalidates it.
  return found->second;
}

void SetModuleResource(int id, std::vector<uint8_t> bytes) {
  Resources& resources = NativeResources();
  std::lock_guard lock(resources.mutex);
  // No bytes means the id is erased; an empty vector is never stored.
  if (bytes.empty())
    resources.bytes.erase(id);
  else
    resources.bytes[id] = std::move(bytes);
}

}  // namespace tessaro::platform
