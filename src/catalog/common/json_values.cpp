/*
 * Converts JSON values into the ints, UTF-16 texts and byte arrays that the document readers
 * store. ParseJsonDocument checks the nesting depth first and then parses without exceptions.
 * Every reader finds its key through Member, which treats a null value like a missing key. Number
 * texts go through NumberFromText, which picks hexadecimal or decimal.
 */
#include "catalog/common/json_values.h"

#include <cinttypes>
#include <cstdio>
#include <limits>

#include "catalog/common/utf.h"
#include "vxlib.h"

namespace tessaro {

namespace {

using nlohmann::json;

constexpr size_t kMaxTextBytes = 8192;

// Counts [ and { outside strings. Closers without openers make the text
// invalid anyway, so they are refused here too.
bool NestingWithinLimit(std::string_view text) {
  // Brackets inside strings do not count, and escapes are honoured: in "\"[" the bracket is
  // skipped. 64 nested openers pass and the 65th is refused; a leading ] takes the depth to -1 and
  // is refused.
  int depth = 0;
  bool in_string = false;
  bool escaped = false;
  for (const char c : text) {
    if (in_string) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return false;
    } else if (c == ']' || c == '}') {
      if (--depth < 0) return false;
    }
  }
  return true;
}

const json* Member(const json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

// Decimal the way the shell's StrToIntW reads it: an optional minus, digits
// up to the first other character, 0 when there are none. Wraps in 32 bits.
int32_t DecimalPrefix(std::u16string_view text) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == u'-';
  if (negative) ++i;
  uint32_t value = 0;
  // The value builds up in unsigned 32 bits, so overflow wraps without undefined behaviour.
  // "-12ab" gives -12, "abc" and "-" give 0, and "4294967297" gives 1.
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) value = value * 10u + (text[i] - u'0');
  return static_cast<int32_t>(negative ? 0u - value : value);
}

bool IsHexMark(std::u16string_view text, size_t i) {
  return i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X');
}

// "0x"-prefixed hexadecimal (every 0x/0X mark removed, then the driver
// library's conversion) or decimal; trailing blanks ignored.
int32_t NumberFromText(std::string_view utf8) {
  // Only trailing blanks are trimmed, so a leading blank chooses decimal and reads 0.
  std::u16string text = Utf8ToUtf16(utf8);
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.pop_back();
  if (!IsHexMark(text, 0)) return DecimalPrefix(text);
  std::u16string digits;
  for (size_t i = 0; i < text.size(); ++i) {
    // Each 0x or 0X pair anywhere in the text is dropped, not only the leading one: "0x1F0x2"
    // leaves "1F2".
    if (IsHexMark(text, i))
      ++i;
    else
      digits.push_back(text[i]);
  }
  return VX_MISC_Hex2Dec(digits.c_str());
}

int32_t TruncateToInt32(double value) {
  // Truncates toward zero inside the range and clamps outside it: 3.9 gives 3, -3.9 gives -3, 1e10
  // gives 2147483647.
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

bool ParseJsonDocument(std::string_view text, nlohmann::json& out) {
  if (!NestingWithinLimit(text)) return false;
  try {
    // With allow_exceptions false, a syntax error gives a discarded value instead of a throw.
    json parsed = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) return false;
    out = std::move(parsed);
    return true;
  } catch (...) {  // out of memory, for instance: the document is simply not read
    return false;
  }
}

const nlohmann::json* PresentMember(const nlohmann::json& object, std::string_view key) { return Member(object, key); }

int32_t ReadJsonInt(const nlohmann::json& object, std::string_view key) {
  const json* value = Member(object, key);
  if (!value) return 0;
  switch (value->type()) {
    case json::value_t::string:
      return NumberFromText(value->get_ref<const std::string&>());
    case json::value_t::number_integer:
      return static_cast<int32_t>(value->get<int64_t>());
    case json::value_t::number_unsigned:
      // The value goes through uint32_t first, which keeps the low 32 bits: 4294967301 gives 5,
      // and 4294967295 gives -1.
      return static_cast<int32_t>(static_cast<uint32_t>(value->get<uint64_t>()));
    case json::value_t::number_float:
      return TruncateToInt32(value->get<double>());
    default:
      // This is the library's own type_error with id 302, so callers catch it together with the
      // library's conversion errors.
      throw json::type_error::create(302, std::string("type must be number, but is ") + value->type_name(), value);
  }
}

std::u16string ReadJsonText(const nlohmann::json& object, std::string_view key) {
  const json* value = Member(object, key);
  if (!value || !value->is_string()) return {};
  const std::string& text = value->get_ref<const std::string&>();
  // The size limit applies to the UTF-8 bytes and is checked before conversion.
  return text.size() < kMaxTextBytes ? Utf8ToUtf16(text) : std::u16string();
}

bool ReadJsonBytes(const nlohmann::json& object, std::string_view key, uint8_t (&out)[256]) {
  const json* value = Member(object, key);
  if (!value) return false;
  // out is zeroed before the array check, so a present non-array value clears it and still returns
  // false.
  std::fill(std::begin(out), std::end(out), uint8_t{0});
  if (!value->is_array()) return false;
  const size_t count = std::min(value->size(), std::size(out));
  // Only 8 bits of each element's number are kept: "300" gives 44.
  for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint8_t>(NumberFromText((*value)[i].get<std::string>()));
  return true;
}

std::string FormatNumberText(int64_t value, int width) {
  char text[32];
  const auto low = static_cast<uint32_t>(value);
  // The hexadecimal forms print the low 32 bits: -1 with width 2 gives "0xffffffff", and 26 with
  // width 4 gives "0x001a".
  if (width == 0)
    std::snprintf(text, sizeof text, "%" PRId64, value);
  else if (width == 4)
    std::snprintf(text, sizeof text, "0x%04" PRIx32, low);
  else
    std::snprintf(text, sizeof text, "0x%02" PRIx32, low);
  return text;
}

}  // namespace tessaro
