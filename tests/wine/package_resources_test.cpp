/*
 * Checks that packages and tables are built into the test executable as BINARY resources, and that
 * OpenPackage prefers a package file beside the executable over the embedded resource. The fixture
 * makes an empty temporary folder whose name no ANSI code page can express, and makes it the
 * application folder through a module path inside it. Tests copy resource bytes out with
 * ResourceBytes and write them there under a chosen name. The picture test decodes package members
 * with GDI+, so it keeps a GdiplusSession alive while it runs.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalog/packages/image_win.h"
#include "catalog/packages/package.h"
#include "catalog/packages/password.h"
#include "ui/dialog/gdi_raii_win.h"

namespace {

namespace fs = std::filesystem;
using tessaro::kPackagePassword;

// The bytes of one of this program's BINARY resources (language 0: any).
std::vector<uint8_t> ResourceBytes(int id, WORD language = 0) {
  // FindResourceExW takes the type before the name and FindResourceW the name before the type. A
  // language of 0 picks FindResourceW and leaves the choice of language to the loader.
  HRSRC found = language ? FindResourceExW(nullptr, L"BINARY", MAKEINTRESOURCEW(id), language)
                         : FindResourceW(nullptr, MAKEINTRESOURCEW(id), L"BINARY");
  // A missing resource gives an empty vector, which the tests read as "not embedded".
  if (!found) return {};
  HGLOBAL loaded = LoadResource(nullptr, found);
  const auto* data = static_cast<const uint8_t*>(LockResource(loaded));
  // The bytes are copied out of the module's resource memory into a vector the caller owns. A null
  // lock also gives an empty vector.
  return data ? std::vector<uint8_t>(data, data + SizeofResource(nullptr, found)) : std::vector<uint8_t>();
}

// An empty folder that plays the executable's folder: AppFolder points there.
// Its name is one that no ANSI code page expresses whole, as a user's folder
// may be.
class PackageFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH + 1];
    ASSERT_GT(GetTempPathW(MAX_PATH + 1, temp), 0u);
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folders.
    folder_ = fs::path(temp) /
              (L"tessaro-packages-" + std::to_wstring(GetCurrentProcessId()) + L" Pr\u00FCfung \u6E2C\u8A66");
    // Clears anything left by an earlier process with the same id, so every test starts with no
    // file beside the executable.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // No Tessaro.exe is ever written here; the path only supplies the folder.
    tessaro::SetAppFolderFromModuleName(((folder_ / L"Tessaro.exe").u16string()));
  }
  void TearDown() override {
    std::error_code ignored;
    // The error_code overload keeps a failed cleanup from throwing out of TearDown.
    fs::remove_all(folder_, ignored);
  }

  void PlaceBeside(const wchar_t* file_name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(folder_ / file_name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  fs::path folder_;
};

TEST(EmbeddedResources, ThePackagesAndTablesAreInTheExecutable) {
  // Each id must exist in whatever language FindResourceW picks.
  for (const int id : {130, 131, 135, 136}) EXPECT_FALSE(ResourceBytes(id).empty()) << id;
  // This table is looked up only under this one explicit language.
  EXPECT_FALSE(ResourceBytes(142, 1028).empty()) << "key code table, language 1028";
}

// Reads the executable's resource where it lies.
TEST_F(PackageFolderTest, WithoutAFileBesideThePackageComesFromTheResource) {
  const struct {
    const char16_t* file;
    int resource;
    const char* member;
  } cases[] = {
      {u"skin.pkg", 130, "skin.json"},
      {u"model.pkg", 131, "model.json"},
      {u"function.pkg", 135, "function.json"},
  };
  for (const auto& c : cases) {
    const auto package = tessaro::OpenPackage(c.file, c.resource);
    EXPECT_TRUE(package->is_open()) << c.resource;
    // With no buffer and size 0, a positive result is enough to show the member was found inside
    // the resource-backed package.
    EXPECT_GT(tessaro::ReadPackageMember(*package, c.member, nullptr, 0, kPackagePassword), 0u) << c.member;
  }
}

TEST_F(PackageFolderTest, AFileBesideTheExecutableWinsOverTheResource) {
  // The model package under the skin's name: only the file can hold model.json.
  PlaceBeside(L"skin.pkg", ResourceBytes(131));
  // Resource 130 alone would yield skin.json, so finding model.json proves the file was read
  // instead.
  const auto package = tessaro::OpenPackage(u"skin.pkg", 130);
  EXPECT_GT(tessaro::ReadPackageMember(*package, "model.json", nullptr, 0, kPackagePassword), 0u);
  // Zero here shows the resource's members are not merged with the file's.
  EXPECT_EQ(tessaro::ReadPackageMember(*package, "skin.json", nullptr, 0, kPackagePassword), 0u);
}

TEST_F(PackageFolderTest, PictureMembersDecodeThroughGdiplus) {
  // DecodeImageBytes depends on GDI+ being started, and the session lasts until the test ends.
  const tessaro::GdiplusSession gdiplus;
  ASSERT_TRUE(gdiplus);
  PlaceBeside(L"model.pkg", ResourceBytes(131));

  const auto package = tessaro::OpenPackage(u"model.pkg", 131);
  const auto decoded = [&](const char* suffix) {
    // ".png" is given as a name ending and still finds a picture, and a whole member name works
    // the same way.
    return tessaro::DecodeImageBytes(tessaro::ReadPackageMemberBytes(*package, suffix, kPackagePassword));
  };
  const auto picture = decoded(".png");
  ASSERT_NE(picture, nullptr);
  EXPECT_GT(picture->GetWidth(), 0u);
  EXPECT_GT(picture->GetHeight(), 0u);
  EXPECT_EQ(decoded("model.json"), nullptr) << "not a picture";
  // A member that is missing yields bytes that decode to null rather than failing.
  EXPECT_EQ(decoded("no such member.png"), nullptr);

  // An upper-case ending still reaches a picture, and it must match the width of the one read
  // through the package.
  const auto model_picture = tessaro::DecodeImageBytes(tessaro::ReadModelPictureFile(u".PNG"));
  ASSERT_NE(model_picture, nullptr);
  EXPECT_EQ(model_picture->GetWidth(), picture->GetWidth());
}

}  // namespace
