// What package access needs from the operating system. Windows implements
// it in platform_win.cpp; the native build has stand-ins that treat
// '\' as a folder separator, so AppFolder-style paths work there too.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro::platform {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// True when path names an existing file (not a folder).
bool FileExists(std::u16string_view path);

// Opens a file for binary reading; null when it cannot be opened.
File OpenForReading(std::u16string_view path);

// Why OpenForReading gave null.
enum class OpenFailure {
  kMissing,     // there is no such file (its folder may be missing too)
  kUnreadable,  // it exists, or may: denied, held without sharing, offline,
                // on a network path that does not answer
};
// The same, and on failure why. Windows takes a file as missing only when
// the system says so of the file, or of its folder while the folder above
// that one is there; anything else may hide an intact file.
File OpenForReading(std::u16string_view path, OpenFailure& failure);

// Member names: the archive reader's 8-bit text (ANSI code page on Windows,
// UTF-8 natively) to and from UTF-16. ToArchiveText is false when the text
// cannot be expressed exactly.
bool ToArchiveText(std::u16string_view text, std::string& out);
std::u16string FromArchiveText(std::string_view text);

// The bytes of the executable's BINARY resource id where the system mapped
// them: nothing is copied, so only the pages a reader touches become
// resident (the model package's pictures of models not connected never
// do). Valid for the whole run; empty when there is no such resource.
std::span<const uint8_t> ModuleResource(int id);

#ifndef _WIN32
// Native stand-in: what a file of this path does from now on, as Windows
// would do it (the tests run as root, whom no permission stops). kNone
// ends it.
enum class FileFault {
  kNone,
  kUnreadable,   // opening it for reading fails; writes work
  kLocked,       // held without sharing: reading and replacing it fail
  kWriteDenied,  // reads work; writing in its folder is denied
  kDiskFull,     // reads work; writing runs out of room
};
void SetFileFault(std::u16string_view path, FileFault fault);
FileFault FaultOf(std::u16string_view path);

// Native stand-in: what ModuleResource gives for id from now on; no bytes
// remove the resource. A view given out before for the same id becomes
// invalid.
void SetModuleResource(int id, std::vector<uint8_t> bytes);
#endif

}  // namespace tessaro::platform
