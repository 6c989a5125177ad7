/*
 * Creates a uniquely named folder under the system temporary directory, makes it the program's
 * application folder for the life of the object and deletes it afterwards. Helpers put plain files
 * and packages, written with the program's package password, into it by name.
 */
#include "support/temp_app_folder.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "catalog/common/utf.h"
#include "catalog/packages/package.h"
#include "catalog/packages/password.h"

namespace test_support {

namespace fs = std::filesystem;

TempAppFolder::TempAppFolder() {
  std::random_device random;
  // Two random numbers are joined as decimal text; create_directories also succeeds when the
  // folder is already there.
  path_ = fs::temp_directory_path() / ("tessaro-app-" + std::to_string(random()) + std::to_string(random()));
  fs::create_directories(path_);
  // AppFolder is cut after the module name's last backslash.
  tessaro::SetAppFolderFromModuleName(tessaro::Utf8ToUtf16(path_.string()) + u"\\Tessaro.exe");
}

TempAppFolder::~TempAppFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void TempAppFolder::WriteFile(const std::string& name, std::string_view bytes) const {
  // trunc drops any earlier content; the check after the write catches both a failed open and a
  // failed write.
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + name);
}

void TempAppFolder::WritePackage(const std::string& name, const std::vector<pkgtool::Member>& members) const {
  if (!pkgtool::WritePackage((path_ / name).string(), members, tessaro::kPackagePassword))
    throw std::runtime_error("cannot write package " + name);
}

// A file that is not there is no error here, since remove returns false; other failures throw
// filesystem_error.
void TempAppFolder::Remove(const std::string& name) const { fs::remove(path_ / name); }

pkgtool::Member TextMember(std::string name, std::string_view text) {
  return {std::move(name), std::vector<uint8_t>(text.begin(), text.end())};
}

std::vector<uint8_t> ReadFileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  // A file that cannot be opened throws rather than giving empty bytes, unlike
  // SettingsSandbox::ReadFile.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace test_support
