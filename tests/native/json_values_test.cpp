/*
 * Checks the JSON helpers that read ints, texts and byte buffers out of a parsed object, that
 * format numbers as text, and that parse documents under a nesting limit. Each test builds its
 * document through ParseJsonDocument and then drives one helper over a table of keys and expected
 * results. The tables pin down how each odd input is treated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/common/json_values.h"

namespace {

using nlohmann::json;

// Parses text that must be valid. A failure marks the test failed, but the default document is
// still returned so that the case loop goes on.
json Parse(std::string_view text) {
  json document;
  EXPECT_TRUE(tessaro::ParseJsonDocument(text, document)) << text;
  return document;
}

// Builds depth opening brackets followed by as many closing ones, so Nested(2) gives "[[]]", an
// array nesting depth levels deep.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(ReadJsonInt, ReadsNumbersAndNumberTexts) {
  const json object = Parse(R"({
    "hex": "0x1B", "hex_upper": "0X1b", "hex_trailing_blank": "0x046d ", "hex_marks": "0x10x1",
    "hex_empty": "0x", "decimal": "12 ", "negative": "-42", "digits_then_other": "7x", "no_digits": "abc",
    "empty": "", "float": 3.9, "negative_float": -3.9, "huge_float": 1e20, "tiny_float": -1e20,
    "integer": -5, "unsigned_wraps": 4294967295, "low_bits": 4294967297, "null": null
  })");
  // Number texts are read as hex after a 0x or 0X prefix and as decimal otherwise. Reading stops
  // at the first non-digit, and text with no digit gives 0, as "abc", "" and "0x" show. Floats
  // truncate toward zero and clamp to the int32 range. Large integers keep their low 32 bits, so
  // 4294967295 becomes -1 and 4294967297 becomes 1. The "hex_marks" case pins "0x10x1" reading as
  // 0x11.
  const std::pair<const char*, int32_t> cases[] = {
      {"hex", 27},          {"hex_upper", 27},       {"hex_trailing_blank", 1133}, {"hex_marks", 0x11},
      {"hex_empty", 0},     {"decimal", 12},         {"negative", -42},            {"digits_then_other", 7},
      {"no_digits", 0},     {"empty", 0},            {"float", 3},                 {"negative_float", -3},
      {"huge_float", INT32_MAX}, {"tiny_float", INT32_MIN}, {"integer", -5},       {"unsigned_wraps", -1},
      {"low_bits", 1},      {"null", 0},             {"missing", 0},
  };
  for (const auto& [key, value] : cases) EXPECT_EQ(tessaro::ReadJsonInt(object, key), value) << key;
  // A container that is not an object gives 0 rather than throwing, even for a key that looks like
  // an index.
  EXPECT_EQ(tessaro::ReadJsonInt(json::array({1}), "0"), 0) << "not an object";
}

TEST(ReadJsonInt, OtherTypesRaiseTheLibrarysTypeError) {
  const json object = Parse(R"({"flag": true, "object": {}, "array": [1]})");
  // Booleans, objects and arrays are not converted; the library's type_error passes through. Only
  // the end of the message is checked, because the library puts an error id in front of it.
  const std::pair<const char*, const char*> cases[] = {
      {"flag", "type must be number, but is boolean"},
      {"object", "type must be number, but is object"},
      {"array", "type must be number, but is array"},
  };
  for (const auto& [key, message] : cases) {
    try {
      tessaro::ReadJsonInt(object, key);
      // This line is reached only if the call returned, so a silent 0 for these types fails the
      // test.
      ADD_FAILURE() << key << " did not throw";
    } catch (const json::type_error& e) {
      EXPECT_TRUE(std::string(e.what()).ends_with(message)) << e.what();
    }
  }
}

TEST(ReadJsonText, ConvertsShortStringsOnly) {
  json object = Parse(R"({"name": "Gr\u00e2phite \ud83d\uddb1", "number": 5, "null": null, "empty": ""})");
  // 8191 characters is the longest string still converted. At 8192 the result is empty, the same
  // as for non-strings, null and missing keys.
  object["just_short"] = std::string(8191, 'a');
  object["too_long"] = std::string(8192, 'a');
  const std::pair<const char*, std::u16string> cases[] = {
      {"name", u"Gr\u00e2phite \U0001F5B1"},
      {"number", u""},
      {"null", u""},
      {"empty", u""},
      {"missing", u""},
      {"just_short", std::u16string(8191, u'a')},
      {"too_long", u""},
  };
  for (const auto& [key, text] : cases) EXPECT_EQ(tessaro::ReadJsonText(object, key), text) << key;
}

// ReadJsonBytes wants an array of number texts, each read like ReadJsonInt and cut to its low
// byte, so "0x1ff" and "-1" both give 0xFF.
TEST(ReadJsonBytes, FillsTheBufferFromNumberTexts) {
  json object = Parse(R"({"pair": ["0x11", "16"], "wide": ["0x1ff", "-1"], "number": 7, "empty": [], "null": null})");
  json many = json::array();
  for (int i = 0; i < 300; ++i) many.push_back(std::to_string(i));
  object["many"] = many;

  // The buffer starts filled with 0xAA. A missing or null key leaves it untouched and returns
  // false. Any other value ends with every byte zero apart from the elements written, so a plain
  // number fails with zeros and an empty array succeeds with zeros.
  const struct {
    const char* key;
    bool result;
    std::vector<uint8_t> head;  // the rest of the 256 bytes
    uint8_t rest;
  } cases[] = {
      {"pair", true, {17, 16}, 0},
      {"wide", true, {0xFF, 0xFF}, 0},
      {"number", false, {}, 0},
      {"empty", true, {}, 0},
      {"missing", false, {}, 0xAA},
      {"null", false, {}, 0xAA},
  };
  for (const auto& c : cases) {
    uint8_t out[256];
    std::fill(std::begin(out), std::end(out), uint8_t{0xAA});
    EXPECT_EQ(tessaro::ReadJsonBytes(object, c.key, out), c.result) << c.key;
    std::vector<uint8_t> expected(256, c.rest);
    std::copy(c.head.begin(), c.head.end(), expected.begin());
    EXPECT_EQ(std::vector<uint8_t>(std::begin(out), std::end(out)), expected) << c.key;
  }

  uint8_t out[256];
  // Of the 300 elements only the first 256 are written, and the decimal texts "0" to "255" land at
  // matching indexes.
  EXPECT_TRUE(tessaro::ReadJsonBytes(object, "many", out)) << "elements past 256 are ignored";
  for (int i = 0; i < 256; ++i) EXPECT_EQ(out[i], static_cast<uint8_t>(i));
}

TEST(ReadJsonBytes, NonTextElementsRaiseTheLibrarysTypeError) {
  const json object = Parse(R"({"bytes": ["0x01", 2]})");
  uint8_t out[256];
  // A number element inside the array is not converted; the library's type_error escapes from the
  // call.
  EXPECT_THROW(tessaro::ReadJsonBytes(object, "bytes", out), json::type_error);
}

// A positive width writes "0x" and lowercase hex padded to at least width digits and never cut, so
// 300 at width 2 gives "0x12c". Width 0 writes decimal. A negative value in hex shows 32 bits, so
// -1 becomes "0xffffffff".
TEST(FormatNumberText, WritesHexadecimalByWidthOrDecimal) {
  const struct {
    int64_t value;
    int width;
    const char* text;
  } cases[] = {
      {5, 2, "0x05"},  {5, 0, "5"},          {5, 4, "0x0005"},     {1133, 4, "0x046d"}, {255, 1, "0xff"},
      {300, 2, "0x12c"}, {70000, 4, "0x11170"}, {-1, 0, "-1"},     {-1, 2, "0xffffffff"},
  };
  for (const auto& c : cases) EXPECT_EQ(tessaro::FormatNumberText(c.value, c.width), c.text) << c.value;
}

// At most 64 levels nest, with objects and arrays counted alike: an object holding 63 nested
// arrays is 64 levels and parses, and one more level fails. Brackets inside strings are not
// counted, even after an escaped quote. Invalid UTF-8, truncated documents and empty text all
// fail.
TEST(ParseJsonDocument, RefusesDeepNestingBadUtf8AndNonJson) {
  const struct {
    std::string text;
    bool parses;
  } cases[] = {
      {Nested(64), true},
      {Nested(65), false},
      {"{\"a\":" + Nested(63) + "}", true},
      {"{\"a\":" + Nested(64) + "}", false},
      {"{\"text\": \"" + std::string(200, '[') + "\"}", true},     // brackets in strings do not nest
      {"{\"text\": \"\\\"" + std::string(200, '{') + "\"}", true}, // nor after an escaped quote
      {"{\"name\": \"caf\xc3\xa9\"}", true},
      {"{\"name\": \"caf\xc3\"}", false},
      {"{\"name\": \"\xff\"}", false},
      {"{\"a\": 1", false},
      {"]][[", false},
      {"", false},
  };
  for (const auto& c : cases) {
    // The output starts with a known value, so that a failed parse can be shown to leave it
    // unchanged and no caller ever sees a half-parsed document.
    json document = "untouched";
    EXPECT_EQ(tessaro::ParseJsonDocument(c.text, document), c.parses) << c.text.substr(0, 80);
    if (!c.parses) {
      EXPECT_EQ(document, "untouched");
    }
  }
}

}  // namespace
