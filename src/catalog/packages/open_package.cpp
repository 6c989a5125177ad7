// Where a package comes from: the file beside the executable, else the
// embedded resource.
#include "catalog/packages/package.h"
#include "catalog/packages/platform.h"

namespace tessaro {

namespace {

// A function-local static, so it exists before any caller reads it; it stays empty until
// SetAppFolderFromModuleName runs.
std::u16string& AppFolderValue() {
  static std::u16string folder;
  return folder;
}

}  // namespace

const std::u16string& AppFolder() { return AppFolderValue(); }

void SetAppFolderFromModuleName(std::u16string_view module_file_name) {
  const size_t slash = module_file_name.rfind(u'\\');
  // Example: u"C:\\app\\run.exe" cuts at index 6 and gives u"C:\\app\\"; u"run.exe" has no slash
  // and gives u"run.exe\\".
  std::u16string folder(slash == std::u16string_view::npos ? module_file_name : module_file_name.substr(0, slash));
  folder.push_back(u'\\');
  AppFolderValue() = std::move(folder);
}

std::unique_ptr<Package> OpenPackage(std::u16string_view file_name, int resource_id) {
  const std::u16string path = AppFolder() + std::u16string(file_name);
  // Only existence is checked: a file that exists but cannot be opened gives an empty package, not
  // the resource.
  if (platform::FileExists(path)) return Package::FromFile(path);
  return Package::FromResource(platform::ModuleResource(resource_id));
}

}  // namespace tessaro
