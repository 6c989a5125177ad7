#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "catalog/common/unique_handle_win.h"
#include "catalog/stored/file_replace.h"

namespace tessaro {
namespace {

const wchar_t* Wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

std::u16string Decimal(unsigned long value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

// A name no other writer, in this process or another, is using now.
UniqueHandle CreateTemporary(const std::u16string& target, std::u16string& name) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = target + u"." + Decimal(GetCurrentProcessId()) + u"." + Decimal(counter++) + u".tmp";
    UniqueHandle file(CreateFileW(Wide(name), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return UniqueHandle();
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 20));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// A reader (a virus scanner, an editor) may hold the old file open for a
// moment; the rename is tried again before giving up. ERROR_SUCCESS when
// it is in place, else the last error.
DWORD MoveIntoPlace(const std::u16string& from, const std::u16string& to) {
  DWORD error = ERROR_SUCCESS;
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (MoveFileExW(Wide(from), Wide(to), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return ERROR_SUCCESS;
    error = GetLastError();
    if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED && error != ERROR_LOCK_VIOLATION) return error;
    Sleep(20);
  }
  // Still refused: a file held by another program is no denial of access.
  return error == ERROR_ACCESS_DENIED ? ERROR_SHARING_VIOLATION : error;
}

// Not named in every SDK's headers.
constexpr DWORD kDiskQuotaExceeded = 1295;

WriteResult FromError(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED:  // also Controlled Folder Access
      return WriteResult::kAccessDenied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case kDiskQuotaExceeded:
      return WriteResult::kDiskFull;
    case ERROR_WRITE_PROTECT:
      return WriteResult::kReadOnly;
    default:
      return WriteResult::kFailed;
  }
}

}  // namespace

bool MarkedReadOnly(std::u16string_view path) {
  const DWORD attributes = GetFileAttributesW(Wide(std::u16string(path)));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

WriteResult ReplaceFileContents(std::u16string_view path, std::string_view contents) {
  const std::u16string target(path);
  // Windows refuses to move over a read-only file, but not every file
  // system does (nor Wine), so the mark is asked first.
  if (MarkedReadOnly(target)) return WriteResult::kReadOnly;
  std::u16string temporary;
  UniqueHandle file = CreateTemporary(target, temporary);
  if (!file) return FromError(GetLastError());
  DWORD error = ERROR_SUCCESS;
  if (!WriteAll(file.get(), contents) || !FlushFileBuffers(file.get())) error = GetLastError();
  file.reset();
  if (error == ERROR_SUCCESS) error = MoveIntoPlace(temporary, target);
  if (error == ERROR_SUCCESS) return WriteResult::kWritten;
  DeleteFileW(Wide(temporary));
  return FromError(error);
}

bool RenameFileKeepingOthers(std::u16string_view from, std::u16string_view to) {
  // Without MOVEFILE_REPLACE_EXISTING an existing target is an error.
  return MoveFileExW(Wide(std::u16string(from)), Wide(std::u16string(to)), MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace tessaro
