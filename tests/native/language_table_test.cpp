/*
 * Tests LanguageTable, which loads one language's texts by LCID. The texts come from a
 * language.json beside the executable or, when no such file exists, from a resource embedded in
 * the executable. Load first hands error text 0 to the fake vxlib and reports problems through the
 * shown-message queue. It publishes the texts as a snapshot map shared by Text, Texts and SetText.
 * List gives one row per top-level section for a language menu.
 */
#include "catalog/catalogues/language_table.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "catalog/common/message_box.h"
#include "catalog/common/utf.h"
#include "catalog/packages/platform.h"
#include "support/fake_vxlib.h"
#include "support/temp_app_folder.h"

namespace {

using tessaro::LanguageTable;
using tessaro::TakeShownMessages;
using Messages = std::vector<std::u16string>;

class LanguageTableTest : public ::testing::Test {
 protected:
  // Each test starts with no embedded table, no recorded vxlib calls and an empty message queue,
  // so messages from earlier tests do not leak into the expectations.
  void SetUp() override {
    fake_vxlib::Reset();
    Embed({});
    TakeShownMessages();
  }
  void TearDown() override {
    fake_vxlib::Reset();
    Embed({});
  }

  // The executable's embedded table; no bytes: none embedded.
  static void Embed(std::vector<uint8_t> bytes) {
    // Sets the module resource that the table reads under kLanguageResourceId.
    tessaro::platform::SetModuleResource(tessaro::kLanguageResourceId, std::move(bytes));
  }
  static void EmbedShippedTable() { Embed(test_support::ReadFileBytes(TESSARO_DATA_DIR "/language.json")); }

  test_support::TempAppFolder folder_;
  LanguageTable table_;
};

TEST_F(LanguageTableTest, ErrorTextZeroFollowsTheLanguageAndComesFirst) {
  const struct {
    int32_t lcid;
    std::u16string error_text;
    std::u16string language_name;
  } cases[] = {
      {1041, u"選択範囲が長すぎます。範囲を狭めてください", u"日本語"},
      {1042, u"The selection is too long.", u"한국어"},
      {1028, u"選取內容太長,請縮小範圍", u"中文(繁體)"},
      {2052, u"选取内容太长,请缩小范围", u"中文(简体)"},
      {1034, u"The selection is too long.", u"English"},  // no section: English texts
  };
  // Each case reloads from the shipped table alone. The first vxlib call must be VX_SetErrStr with
  // argument 0 and that section's error text. LCID 1034 has no section and gets the English texts.
  for (const auto& c : cases) {
    fake_vxlib::Reset();
    EmbedShippedTable();
    table_.Load(c.lcid);
    const auto calls = fake_vxlib::Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().op, "VX_SetErrStr") << c.lcid;
    EXPECT_EQ(calls.front().args, std::vector<int>{0}) << c.lcid;
    EXPECT_EQ(calls.front().text, c.error_text) << c.lcid;
    EXPECT_EQ(table_.Text(u"language name"), c.language_name) << c.lcid;
  }
  EXPECT_TRUE(TakeShownMessages().empty());
}

TEST_F(LanguageTableTest, AFileBesideTheExecutableReplacesTheEmbeddedTable) {
  EmbedShippedTable();
  // The file holds only a "1031" section, yet it replaces the embedded table outright.
  folder_.WriteFile("language.json", R"({"1031": {"language name": "Deutsch", "ok": "OK!"}})");
  table_.Load(1031);
  EXPECT_EQ(table_.Text(u"ok"), u"OK!");
  EXPECT_TRUE(TakeShownMessages().empty());

  table_.Load(1033);  // the fallback section is missing in that file
  EXPECT_EQ(TakeShownMessages(), Messages{u"no language file"});
  EXPECT_TRUE(table_.Texts()->empty());
  EXPECT_EQ(table_.Text(u"ok"), u"");
}

TEST_F(LanguageTableTest, DocumentsWithoutALanguageReportIt) {
  // A document that does not parse, or whose top level is not an object, shows "load language err"
  // and then "no language file". A section that is not an object shows only the first message.
  // Text after a zero byte is cut off before parsing.
  const struct {
    const char* name;
    bool file;  // else embedded
    std::string document;
    Messages messages;
  } cases[] = {
      {"empty file, embedded table present", true, "", {u"no language file"}},
      {"nothing at all", false, "", {u"no language file"}},
      {"not JSON", true, "{\"1033\": {", {u"load language err", u"no language file"}},
      {"top level not an object", true, R"([{"1033": {}}])", {u"load language err", u"no language file"}},
      {"section not an object", true, R"({"1033": 5})", {u"load language err"}},
      {"embedded, not JSON", false, "{{", {u"load language err", u"no language file"}},
      {"text after a zero byte is ignored", true, std::string(R"({"1033": {}})") + '\0' + "garbage", {}},
  };
  // Each case clears both sources first. The file cases also embed the shipped table, to show that
  // a file which is present is used even when it is empty or broken.
  for (const auto& c : cases) {
    fake_vxlib::Reset();
    Embed({});
    folder_.Remove("language.json");
    if (c.file) {
      EmbedShippedTable();
      folder_.WriteFile("language.json", c.document);
    } else if (!c.document.empty()) {
      Embed({c.document.begin(), c.document.end()});
    }
    LanguageTable table;
    table.Load(1033);
    EXPECT_EQ(TakeShownMessages(), c.messages) << c.name;
    // Whatever failed, no language name is left in the table.
    EXPECT_EQ(table.Text(u"language name"), u"") << c.name;
  }
}

TEST_F(LanguageTableTest, KeysMissingFromTheSectionStayEmptyAndNothingLingers) {
  folder_.WriteFile("language.json", R"({
    "1033": {"a": "A", "reset prompt": "Reset?", "number": 5},
    "1031": {"a": "AA"}
  })");
  table_.Load(1033);
  EXPECT_EQ(table_.Text(u"reset prompt"), u"Reset?");
  // A value that is not a string is still kept, as an empty entry.
  EXPECT_EQ(table_.Texts()->count(u"number"), 1u);  // not a text: stored empty
  EXPECT_EQ(table_.Text(u"number"), u"");

  // Each Load replaces the whole map, so keys missing from the new section are gone.
  table_.Load(1031);
  EXPECT_EQ(table_.Text(u"a"), u"AA");
  EXPECT_EQ(table_.Text(u"reset prompt"), u"");  // no fallback to "1033" per key
  EXPECT_EQ(table_.Texts()->size(), 1u);
  EXPECT_TRUE(TakeShownMessages().empty());
}

// List is built once, on the first Load whose document parses, from all sections in key text
// order: "1028", "1031", "3082", "999", then "abc". Each row holds the section's language name cut
// to 127 units, or empty text when the section has no name or is not an object. It also holds the
// key as a number, or 0 when the key is not a number.
TEST_F(LanguageTableTest, ListIsBuiltOnceInKeyTextOrder) {
  const std::string long_name(200, 'x');
  folder_.WriteFile("language.json", R"({"1033": ["broken"]})");
  table_.Load(1033);  // parses: the list is built even though the section is broken
  TakeShownMessages();
  LanguageTable later;
  folder_.WriteFile("language.json", "not json");
  later.Load(1033);  // does not parse: the list of this table stays unbuilt
  TakeShownMessages();
  folder_.WriteFile("language.json", R"json({
    "3082": {"language name": "Español"},
    "999": {"language name": ")json" + long_name +
                                         R"json("},
    "1028": {"language name": "中文(繁體)"},
    "abc": {"ok": "no name"},
    "1031": 7
  })json");
  // This Load parses, so the table that stayed unbuilt builds its list now from this document.
  later.Load(1033);
  const auto rows = later.List();
  const std::vector<std::pair<std::u16string, int32_t>> expected = {
      {u"中文(繁體)", 1028}, {u"", 1031}, {u"Español", 3082}, {std::u16string(127, u'x'), 999}, {u"", 0}};
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(std::u16string(rows[i].name), expected[i].first) << i;
    EXPECT_EQ(rows[i].function_index, expected[i].second) << i;
    EXPECT_EQ(rows[i].kind, tessaro::kRowItem);
    EXPECT_EQ(rows[i].parent, 0);
    EXPECT_EQ(rows[i].image, nullptr);
  }

  folder_.WriteFile("language.json", R"({"1033": {"language name": "English"}})");
  later.Load(1033);
  // The file now has a single section, yet the row count still matches the list built earlier.
  EXPECT_EQ(later.List().size(), expected.size());  // not rebuilt
  // table_ built its list from the broken document, whose only key gives one row for 1033.
  ASSERT_EQ(table_.List().size(), 1u);
  EXPECT_EQ(table_.List()[0].function_index, 1033);
}

TEST_F(LanguageTableTest, SetTextReplacesOneEntryWithoutTouchingSnapshots) {
  folder_.WriteFile("language.json", R"({"1033": {"dbclick mode": "from the table", "ok": "Ok"}})");
  table_.Load(1033);
  const auto before = table_.Texts();
  // SetText publishes a new map. Other entries carry over, and a snapshot taken before the call
  // keeps the old text.
  table_.SetText(u"dbclick mode", u"Double click mode");
  EXPECT_EQ(table_.Text(u"dbclick mode"), u"Double click mode");
  EXPECT_EQ(table_.Text(u"ok"), u"Ok");
  EXPECT_EQ(before->at(u"dbclick mode"), u"from the table");
}

TEST_F(LanguageTableTest, ReadersNeverSeeAHalfBuiltTable) {
  // Builds two sections of 200 keys each, with every value set to the section's own LCID, so any
  // snapshot that mixes sections or misses keys shows up.
  std::string document = "{";
  for (const char* lcid : {"1033", "1031"}) {
    document += std::string(document.size() > 1 ? "," : "") + "\"" + lcid + "\": {";
    for (int k = 0; k < 200; ++k) document += (k ? "," : "") + ("\"key" + std::to_string(k) + "\": \"" + lcid + "\"");
    document += "}";
  }
  document += "}";
  folder_.WriteFile("language.json", document);
  table_.Load(1033);

  std::atomic<bool> done = false;
  std::thread loader([&] {
    for (int i = 0; i < 40; ++i) table_.Load(i % 2 ? 1031 : 1033);
    done = true;
  });
  int reads = 0;
  // Reading goes on until the loader finishes, and happens at least once even if the loader ends
  // first.
  while (!done || reads == 0) {
    const auto texts = table_.Texts();
    ASSERT_EQ(texts->size(), 200u);
    const std::u16string first = texts->at(u"key0");
    // Every value in one snapshot must match, so each Load has to swap in a complete map rather
    // than fill the shared one.
    for (const auto& [key, text] : *texts) ASSERT_EQ(text, first);
    const std::u16string one = table_.Text(u"key199");
    ASSERT_TRUE(one == u"1033" || one == u"1031");
    ++reads;
  }
  loader.join();
  EXPECT_TRUE(TakeShownMessages().empty());
}

}  // namespace
