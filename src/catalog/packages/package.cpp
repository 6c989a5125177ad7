/*
 * Reads members of a zip archive through minizip, over either bytes in memory or a file the
 * package opened itself. Each source gets a table of read-only file functions whose opaque value
 * is the source object, so minizip's open just returns it. Member lookup walks the central
 * directory in archive order, matching a name suffix ignoring ASCII case, and leaves the match as
 * minizip's current member. ReadCurrent then opens that member raw and hands its stored bytes to
 * DecodeMember for decryption, inflation and the size and CRC check.
 */
#include "catalog/packages/package.h"

#include <unzip.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "catalog/packages/member_decoder.h"
#include "catalog/packages/platform.h"

namespace tessaro {

// --- MemoryZipSource and the archive reader's file functions over it ---

uint32_t MemoryZipSource::Read(void* out, uint32_t count) {
  // size - position cannot underflow: Seek keeps position within [0, size], and Read advances it
  // by at most what remains, so a read at the end gives 0.
  const uint32_t n = std::min(count, size - position);
  if (n > 0) std::memcpy(out, data + position, n);
  position += n;
  return n;
}

long MemoryZipSource::Seek(int64_t offset, int origin) {
  int64_t base = 0;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
      base = 0;
      break;
    case ZLIB_FILEFUNC_SEEK_CUR:
      base = position;
      break;
    case ZLIB_FILEFUNC_SEEK_END:
      base = size;
      break;
    default:
      return -1;
  }
  // base + offset within [0, size], compared without overflowing.
  if (offset < -base || offset > static_cast<int64_t>(size) - base) return -1;
  // Example: with size 100 and position 40, SEEK_CUR by -50 fails (-50 < -40), while +60 lands on
  // 100, the end, which is allowed.
  position = static_cast<uint32_t>(base + offset);
  return 0;
}

namespace {

MemoryZipSource& Source(voidpf stream) { return *static_cast<MemoryZipSource*>(stream); }

// The opaque value is the source itself, so opening ignores the name and mode and just returns it.
voidpf ZCALLBACK OpenSource(voidpf opaque, const void*, int) { return opaque; }

uLong ZCALLBACK ReadSource(voidpf, voidpf stream, void* buf, uLong size) {
  // uLong can be wider than 32 bits; the clamp keeps the cast from cutting a large count to a
  // small one.
  const uLong count = std::min<uLong>(size, std::numeric_limits<uint32_t>::max());
  return Source(stream).Read(buf, static_cast<uint32_t>(count));
}

ZPOS64_T ZCALLBACK TellSource(voidpf, voidpf stream) { return Source(stream).Tell(); }

long ZCALLBACK SeekSource(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  return Source(stream).Seek(static_cast<int64_t>(offset), origin);
}

// Does nothing: the Package owns source_ and frees it only after unzClose.
int ZCALLBACK CloseSource(voidpf, voidpf) { return 0; }

int ZCALLBACK TestSourceError(voidpf, voidpf) { return 0; }

// --- the archive reader's file functions over a file the package opened ---

std::FILE* OpenedFile(voidpf stream) { return static_cast<std::FILE*>(stream); }

voidpf ZCALLBACK OpenPackageFile(voidpf opaque, const void*, int) { return opaque; }

uLong ZCALLBACK ReadPackageFile(voidpf, voidpf stream, void* buf, uLong size) {
  // A short count is what minizip sees on an error; the error itself is reported by
  // TestPackageFileError through ferror.
  return static_cast<uLong>(std::fread(buf, 1, size, OpenedFile(stream)));
}

// The reader's 64-bit positions as the C library's: a file too large for
// them cannot be a package.
ZPOS64_T ZCALLBACK TellPackageFile(voidpf, voidpf stream) {
  const long position = std::ftell(OpenedFile(stream));
  // A failed ftell (-1) becomes the largest ZPOS64_T value instead of a negative position.
  return position < 0 ? static_cast<ZPOS64_T>(-1) : static_cast<ZPOS64_T>(position);
}

long ZCALLBACK SeekPackageFile(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  int whence = SEEK_SET;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
      whence = SEEK_SET;
      break;
    case ZLIB_FILEFUNC_SEEK_CUR:
      whence = SEEK_CUR;
      break;
    case ZLIB_FILEFUNC_SEEK_END:
      whence = SEEK_END;
      break;
    default:
      return -1;
  }
  // Offsets are two's complement in the unsigned type (a seek back from the
  // end is negative).
  const auto signed_offset = static_cast<int64_t>(offset);
  // Where long is 32 bits, offsets beyond its range are refused rather than cut to a wrong
  // position.
  if (signed_offset < std::numeric_limits<long>::min() || signed_offset > std::numeric_limits<long>::max()) return -1;
  return std::fseek(OpenedFile(stream), static_cast<long>(signed_offset), whence) == 0 ? 0 : -1;
}

// The package closes the file after the archive.
int ZCALLBACK ClosePackageFile(voidpf, voidpf) { return 0; }

int ZCALLBACK TestPackageFileError(voidpf, voidpf stream) { return std::ferror(OpenedFile(stream)); }

// File functions for the archive reader, which only reads: no write.
constexpr zlib_filefunc64_def ReadingFunctions(open64_file_func open, read_file_func read, tell64_file_func tell,
                                               seek64_file_func seek, close_file_func close,
                                               testerror_file_func error) {
  // Slots follow zlib_filefunc64_def: open, read, write, tell, seek, close, testerror, opaque;
  // write stays null, and opaque is filled in by OpenArchive.
  return {open, read, nullptr, tell, seek, close, error, nullptr};
}
constexpr zlib_filefunc64_def kSourceFunctions =
    ReadingFunctions(OpenSource, ReadSource, TellSource, SeekSource, CloseSource, TestSourceError);
constexpr zlib_filefunc64_def kPackageFileFunctions = ReadingFunctions(
    OpenPackageFile, ReadPackageFile, TellPackageFile, SeekPackageFile, ClosePackageFile, TestPackageFileError);

// The archive over stream, which the functions are given as their opaque
// value and open returns.
unzFile OpenArchive(zlib_filefunc64_def functions, voidpf stream) {
  // The table arrives by value, so setting opaque changes only this copy, never the constexpr
  // tables; stream also goes in as the name, which the open functions ignore.
  functions.opaque = stream;
  return unzOpen2_64(stream, &functions);
}

// --- member search and reading ---

// Member names longer than this (with their terminating zero) are never
// matched or walked: a cut name would be compared by its wrong end.
constexpr uLong kNameBufferSize = 1024;

struct Entry {
  std::string name;
  unz_file_info64 info{};
};

// Null when the archive failed to open; ForEachEntry and ReadCurrentMember check for that.
unzFile Zip(const Package& package) { return static_cast<unzFile>(package.archive()); }

// Calls visit for each member in archive order until it returns false or
// the directory cannot be read further.
template <class Visit>
void ForEachEntry(unzFile zip, Visit&& visit) {
  if (!zip) return;
  // When visit returns false, no unzGoToNextFile follows, so the member it saw stays current;
  // FindMember and ReadCurrentMember rely on that.
  for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
    Entry entry;
    char name[kNameBufferSize];
    if (unzGetCurrentFileInfo64(zip, &entry.info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) return;
    // size_filename is the full name length even when the buffer cut it. Example: a 1023-byte name
    // fits with its zero and is kept, while a 1024-byte name is skipped.
    if (entry.info.size_filename >= kNameBufferSize) continue;
    entry.name.assign(name, entry.info.size_filename);
    if (!visit(entry)) return;
  }
}

// Only ASCII letters are folded; bytes of the 8-bit code page outside A-Z compare exactly.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EndsWithIgnoringCase(std::string_view name, std::string_view suffix) {
  // Example: "Models/Car.PNG" ends with "car.png", so it matches; a suffix longer than the name
  // never matches.
  return name.size() >= suffix.size() &&
         std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                    [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
}

// Leaves the first member whose name ends with suffix as the current one.
bool FindMember(unzFile zip, std::string_view suffix, unz_file_info64& info) {
  bool found = false;
  ForEachEntry(zip, [&](const Entry& entry) {
    // found turns true at the first match, and returning !found stops the walk there, leaving that
    // member current.
    found = EndsWithIgnoringCase(entry.name, suffix);
    if (found) info = entry.info;
    return !found;
  });
  return found;
}

class CurrentMemberRaw {
 public:
  explicit CurrentMemberRaw(unzFile zip) : zip_(zip) {
    int method = 0, level = 0;
    // raw = 1 makes minizip return the stored bytes without inflating them, and no password is
    // given to it, so DecodeMember does both decryption and inflation.
    open_ = unzOpenCurrentFile2(zip_, &method, &level, 1) == UNZ_OK;
  }
  ~CurrentMemberRaw() {
    if (open_) unzCloseCurrentFile(zip_);
  }
  CurrentMemberRaw(const CurrentMemberRaw&) = delete;
  CurrentMemberRaw& operator=(const CurrentMemberRaw&) = delete;

  bool is_open() const { return open_; }

 private:
  unzFile zip_;
  bool open_;
};

// Reads the current member whole (see DecodeMember): its stored bytes come
// raw from the archive reader and are decrypted and checked here.
bool ReadCurrent(unzFile zip, const unz_file_info64& info, const char* password, uint8_t* out, uint32_t capacity) {
  // Checked before the member is opened, so an oversized declared size never reaches DecodeMember.
  if (info.uncompressed_size > kMaxMemberSize) return false;
  CurrentMemberRaw member(zip);
  if (!member.is_open()) return false;
  const MemberLayout layout{static_cast<uint32_t>(info.compression_method), (info.flag & 1u) != 0,
                            info.uncompressed_size, static_cast<uint32_t>(info.crc)};
  // unzReadCurrentFile's result already follows StoredBytesReader's convention: the count read, 0
  // at the end, negative on an error.
  const StoredBytesReader read = [zip](uint8_t* into, uint32_t count) { return unzReadCurrentFile(zip, into, count); };
  return DecodeMember(layout, password, read, out, capacity);
}

}  // namespace

// --- Package ---

Package::~Package() {
  // Runs in the body, before members are destroyed, so file_ and source_ are still alive while the
  // archive closes.
  if (archive_) unzClose(static_cast<unzFile>(archive_));
}

std::unique_ptr<Package> Package::FromFile(std::u16string_view path) {
  std::unique_ptr<Package> package(new Package());
  package->file_ = platform::OpenForReading(path);
  if (package->file_) package->archive_ = OpenArchive(kPackageFileFunctions, package->file_.get());
  return package;
}

std::unique_ptr<Package> Package::FromMemory(std::vector<uint8_t> bytes) {
  std::unique_ptr<Package> package(new Package());
  package->bytes_ = std::move(bytes);
  package->OpenOver(package->bytes_.data(), package->bytes_.size());
  return package;
}

std::unique_ptr<Package> Package::FromResource(std::span<const uint8_t> bytes) {
  std::unique_ptr<Package> package(new Package());
  package->OpenOver(bytes.data(), bytes.size());
  return package;
}

void Package::OpenOver(const uint8_t* data, size_t size) {
  // MemoryZipSource holds 32-bit sizes, so a larger block leaves the package empty.
  if (size > std::numeric_limits<uint32_t>::max()) return;
  source_ = std::make_unique<MemoryZipSource>();
  source_->data = data;
  source_->size = static_cast<uint32_t>(size);
  archive_ = OpenArchive(kSourceFunctions, source_.get());
}

uint32_t ReadPackageMember(Package& package, std::string_view name_suffix, uint8_t* buffer, uint32_t capacity,
                           const char* password) {
  unzFile zip = Zip(package);
  unz_file_info64 info{};
  if (!FindMember(zip, name_suffix, info)) return 0;
  // A null buffer means the size is all that is asked for: DecodeMember still decodes everything
  // into its scratch area and checks it.
  if (!buffer) capacity = 0;
  if (!ReadCurrent(zip, info, password, buffer, capacity)) return 0;
  // The cast cannot cut the size, because ReadCurrent refused anything above kMaxMemberSize.
  const auto size = static_cast<uint32_t>(info.uncompressed_size);
  // Example: a 10-byte member with capacity 16 gets buffer[10] = 0; with capacity 10 there is no
  // room for the zero; with capacity 0 nothing is written.
  if (size < capacity) buffer[size] = 0;
  return size;
}

std::vector<uint8_t> ReadPackageMemberBytes(Package& package, std::string_view name_suffix, const char* password) {
  unzFile zip = Zip(package);
  unz_file_info64 info{};
  if (!FindMember(zip, name_suffix, info) || info.uncompressed_size == 0 || info.uncompressed_size > kMaxMemberSize)
    return {};
  // Sized to exactly the declared size, so the capacity covers all of the content and nothing
  // reaches the scratch area.
  std::vector<uint8_t> bytes(static_cast<size_t>(info.uncompressed_size));
  if (!ReadCurrent(zip, info, password, bytes.data(), static_cast<uint32_t>(bytes.size()))) return {};
  return bytes;
}

void WalkPackageMembers(Package& package, const MemberVisitor& visit) {
  ForEachEntry(Zip(package), [&](const Entry& entry) {
    const PackageMember member{
        platform::FromArchiveText(entry.name),
        static_cast<uint32_t>(std::min<ZPOS64_T>(entry.info.uncompressed_size, std::numeric_limits<uint32_t>::max()))};
    return visit(member);
  });
}

bool ReadCurrentMember(Package& package, std::vector<uint8_t>& out, const char* password) {
  out.clear();
  unzFile zip = Zip(package);
  unz_file_info64 info{};
  // Reads the info of whatever member the walk left current, with no search, so it names the
  // visited member only when called inside visit.
  if (!zip || unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
  if (info.uncompressed_size > kMaxMemberSize) return false;
  out.resize(static_cast<size_t>(info.uncompressed_size));
  if (ReadCurrent(zip, info, password, out.data(), static_cast<uint32_t>(out.size()))) return true;
  // Cleared so that a failed read never leaves a vector of the member's size filled with the zeros
  // DecodeMember erased it to.
  out.clear();
  return false;
}

}  // namespace tessaro
