/*
 * Reads a file whole into memory and tells apart a file that is missing from one that exists but
 * cannot be read. ReadWholeFile reduces that to success or failure.
 */
#include "catalog/packages/package.h"
#include "catalog/packages/platform.h"

namespace tessaro {

FileRead ReadFileTelling(std::u16string_view path, std::vector<uint8_t>& out) {
  // Starts as kUnreadable, so a failed open counts as missing only when the platform says so.
  platform::OpenFailure failure = platform::OpenFailure::kUnreadable;
  const platform::File file = platform::OpenForReading(path, failure);
  if (!file) return failure == platform::OpenFailure::kMissing ? FileRead::kMissing : FileRead::kUnreadable;
  // Read to the end rather than trusting a length taken beforehand.
  std::vector<uint8_t> bytes;
  uint8_t piece[64 * 1024];
  size_t count;
  while ((count = std::fread(piece, 1, sizeof piece, file.get())) > 0) bytes.insert(bytes.end(), piece, piece + count);
  // On a read error the bytes gathered so far are dropped, and out keeps its old contents.
  if (std::ferror(file.get())) return FileRead::kUnreadable;
  out = std::move(bytes);
  return FileRead::kRead;
}

bool ReadWholeFile(std::u16string_view path, std::vector<uint8_t>& out) {
  return ReadFileTelling(path, out) == FileRead::kRead;
}

}  // namespace tessaro
