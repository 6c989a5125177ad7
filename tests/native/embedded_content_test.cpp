// Checks of the shipped data: the language table and the packages the build
// makes from data/, read the way the program reads them.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "catalog/catalogues/function_catalogue.h"
#include "catalog/catalogues/language_table.h"
#include "catalog/catalogues/model_catalogue.h"
#include "catalog/common/json_values.h"
#include "catalog/common/message_box.h"
#include "catalog/common/utf.h"
#include "catalog/packages/package.h"
#include "catalog/packages/password.h"
#include "catalog/stored/document_text.h"
#include "support/fake_vxlib.h"
#include "support/temp_app_folder.h"

namespace {

using nlohmann::json;

// Both sizes stay zero until ReadPngSize fills them.
struct PngSize {
  uint32_t width = 0;
  uint32_t height = 0;
};

// Width and height from the IHDR chunk, which a PNG file must start with;
// false for anything that is not a PNG.
bool ReadPngSize(const std::vector<uint8_t>& bytes, PngSize& size) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 24 bytes is the least that holds the 8-byte signature, the 4-byte chunk length, the 4-byte
  // type at offset 12 and the 8 bytes of width and height at offsets 16 to 23.
  if (bytes.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin())) return false;
  if (std::string(bytes.begin() + 12, bytes.begin() + 16) != "IHDR") return false;
  // Reads four bytes as a big-endian number: 00 00 04 80 gives 1152.
  const auto be32 = [&](size_t at) {
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
  };
  size = {be32(16), be32(20)};
  // A header that declares a zero width or height is rejected as well.
  return size.width > 0 && size.height > 0;
}

// Every member of a shipped package by name, read whole.
std::map<std::string, std::vector<uint8_t>> PackageMembers(const std::string& file) {
  const auto package = tessaro::Package::FromFile(tessaro::Utf8ToUtf16(std::string(TESSARO_PACKAGE_DIR "/") + file));
  std::map<std::string, std::vector<uint8_t>> members;
  // A member that fails to read is reported under its name, but its bytes are still stored, so the
  // checks that follow see it too.
  tessaro::WalkPackageMembers(*package, [&](const tessaro::PackageMember& member) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(tessaro::ReadCurrentMember(*package, bytes, tessaro::kPackagePassword))
        << tessaro::Utf16ToUtf8(member.name);
    // emplace keeps the first member when two members share a name.
    members.emplace(tessaro::Utf16ToUtf8(member.name), std::move(bytes));
    return true;
  });
  return members;
}

// A document that fails to parse fails the test here and comes back as a null json.
json ParseMember(const std::vector<uint8_t>& bytes) {
  json document;
  EXPECT_TRUE(tessaro::ParseJsonDocument(tessaro::DocumentText(bytes), document));
  return document;
}

bool EndsWith(const std::string& name, const std::string& suffix) {
  // The size check comes first so compare is never handed a start before the beginning; "a.json"
  // never matches "/function.json".
  return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

const std::vector<uint8_t>* MemberEndingWith(const std::map<std::string, std::vector<uint8_t>>& members,
                                             const std::string& suffix) {
  // The map is ordered by name, so the first match in name order wins; the pointer stays valid
  // only as long as the map it points into.
  for (const auto& [name, bytes] : members)
    if (EndsWith(name, suffix)) return &bytes;
  return nullptr;
}

// The language table is read straight from data/, not from a package.
json LanguageDocument() { return ParseMember(test_support::ReadFileBytes(TESSARO_DATA_DIR "/language.json")); }

TEST(EmbeddedContent, LanguageTableHasTenSectionsWithEveryEnglishKey) {
  const json document = LanguageDocument();
  const std::map<std::string, std::string> expected = {
      {"1028", "中文(繁體)"}, {"1031", "Deutsch"}, {"1033", "English"},    {"1036", "Français"},   {"1040", "Italiano"},
      {"1041", "日本語"},     {"1042", "한국어"},  {"1043", "Nederlands"}, {"2052", "中文(简体)"}, {"3082", "Español"},
  };
  std::map<std::string, std::string> names;
  // A section without "language name" shows up as an empty name, so the map comparison fails on it
  // just as it does on a missing or extra section.
  for (const auto& [lcid, section] : document.items()) names[lcid] = section.value("language name", "");
  EXPECT_EQ(names, expected);

  // English is the reference: every section must hold every English key as a non-empty string.
  const json& english = document["1033"];
  for (const auto& [lcid, section] : document.items()) {
    for (const auto& [key, text] : english.items()) {
      // ASSERT ends the test before section[key] is read for a missing key.
      ASSERT_TRUE(section.contains(key)) << lcid << " lacks " << key;
      EXPECT_TRUE(section[key].is_string() && !section[key].get<std::string>().empty()) << lcid << " " << key;
    }
    // Once every English key has been found, equal sizes mean the section has no keys of its own.
    EXPECT_EQ(section.size(), english.size()) << lcid << " has keys English lacks";
  }
}

TEST(EmbeddedContent, EveryFunctionIsNamedInEveryLanguageAndHasAPngIcon) {
  const auto members = PackageMembers("function.pkg");
  const std::vector<uint8_t>* document_bytes = MemberEndingWith(members, "/function.json");
  ASSERT_NE(document_bytes, nullptr);
  const json document = ParseMember(*document_bytes);
  const json languages = LanguageDocument();
  // Checked before elements are indexed by position.
  ASSERT_TRUE(document.is_array());
  for (size_t i = 0; i < document.size(); ++i) {
    const json& element = document[i];
    if (element.contains("function_name")) {
      for (const auto& [lcid, section] : languages.items())
        EXPECT_FALSE(tessaro::ReadJsonText(element["function_name"], lcid).empty()) << "element " << i << " " << lcid;
    }
    if (element.contains("image_file")) {
      const std::string icon = element["image_file"].get<std::string>();
      // Matched by suffix, so the icon may sit under any folder inside the package.
      const std::vector<uint8_t>* bytes = MemberEndingWith(members, icon);
      PngSize size;
      EXPECT_TRUE(bytes && ReadPngSize(*bytes, size)) << icon;
    }
  }
}

TEST(EmbeddedContent, EveryPictureMemberIsAPng) {
  for (const char* package : {"function.pkg", "model.pkg"}) {
    int pictures = 0;
    for (const auto& [name, bytes] : PackageMembers(package)) {
      // Every member that is not a JSON document must be a PNG, and each package must hold at
      // least one picture.
      if (EndsWith(name, ".json")) continue;
      PngSize size;
      EXPECT_TRUE(EndsWith(name, ".png") && ReadPngSize(bytes, size)) << package << ": " << name;
      ++pictures;
    }
    EXPECT_GT(pictures, 0) << package;
  }
}

TEST(EmbeddedContent, EveryModelLoadsAndItsMarkersLieOnItsPicture) {
  const auto members = PackageMembers("model.pkg");
  int documents = 0;
  for (const auto& [name, bytes] : members) {
    // The suffix has no slash, so any member name that ends in model.json counts.
    if (!EndsWith(name, "model.json")) continue;
    ++documents;
    tessaro::ModelItem catalogue;
    // The program's own parser must add at least one model before the marker positions are checked
    // against the raw document.
    catalogue.ParseModel(tessaro::DocumentText(bytes));
    ASSERT_FALSE(catalogue.models.empty()) << name << " adds no model";

    const json document = ParseMember(bytes);
    const std::string picture_name = document["model_image"].get<std::string>();
    const std::vector<uint8_t>* picture = MemberEndingWith(members, picture_name);
    PngSize size;
    ASSERT_TRUE(picture && ReadPngSize(*picture, size)) << name << ": " << picture_name;
    for (const char* list : {"button_pos", "tilt_pos", "hid_num"}) {
      if (!document.contains(list)) continue;
      for (const json& entry : document[list]) {
        // x is checked for being non-negative before the cast, so a negative value fails instead
        // of turning into a huge unsigned number; the bound is strict, so x = 1152 on a 1152-wide
        // picture also fails.
        const int32_t x = tessaro::ReadJsonInt(entry, "x");
        const int32_t y = tessaro::ReadJsonInt(entry, "y");
        EXPECT_TRUE(x >= 0 && y >= 0 && static_cast<uint32_t>(x) < size.width && static_cast<uint32_t>(y) < size.height)
            << name << " " << list << " (" << x << ", " << y << ") outside " << size.width << " x " << size.height;
      }
    }
  }
  EXPECT_GT(documents, 0);
}

TEST(EmbeddedContent, ShippedFunctionCatalogueLoadsWholeInEveryLanguage) {
  // The temporary map lives until the end of the full expression, so the pointer into it is used
  // before the map is destroyed.
  const json document = ParseMember(*MemberEndingWith(PackageMembers("function.pkg"), "/function.json"));
  size_t functions = 0;
  for (const json& element : document)
    functions += element.contains("function_define") && !element.contains("folder") && !element.contains("image");

  fake_vxlib::Reset();  // answers "Windows 11": every function is kept
  // Points the app folder at the package directory, so the loader finds the shipped function.pkg
  // beside this executable name.
  tessaro::SetAppFolderFromModuleName(tessaro::Utf8ToUtf16(TESSARO_PACKAGE_DIR) + u"\\Tessaro.exe");
  // Messages left over from earlier tests are drained, so the final check sees only this test's.
  tessaro::TakeShownMessages();
  const json languages = LanguageDocument();
  for (const auto& [lcid, section] : languages.items()) {
    tessaro::LanguageId = std::stoi(lcid);
    tessaro::LoadFunctionCatalogue();
    const auto catalogue = tessaro::FunctionCatalogueSnapshot();
    // Every language must yield the same number of definitions as the raw count: no language drops
    // a function.
    EXPECT_EQ(catalogue->function_defs.size(), functions) << lcid;
    EXPECT_FALSE(catalogue->function_rows.empty()) << lcid;
    EXPECT_FALSE(catalogue->hid_function_rows.empty()) << lcid;
    EXPECT_FALSE(catalogue->default_function_name.empty()) << lcid;
    EXPECT_GE(catalogue->hid_plus_one_row, 0) << lcid;
    EXPECT_GE(catalogue->hid_minus_one_row, 0) << lcid;
  }
  // LanguageId is process-wide; it is set back to English for the tests that follow.
  tessaro::LanguageId = 1033;
  EXPECT_TRUE(tessaro::TakeShownMessages().empty());
}

}  // namespace
