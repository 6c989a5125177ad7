/*
 * Loads the display-language texts and the language menu list from language.json. Load reads the
 * document from the file beside the executable, or else from the embedded resource. The language
 * list is built once, from the first document that parses. Load then takes the section for the
 * requested language, or "1033", and swaps a freshly built text map into texts_ under mutex_.
 * Readers copy a text or the list under that lock, or take the shared pointer, which stays valid
 * after later loads.
 */
#include "catalog/catalogues/language_table.h"

#include <charconv>
#include <span>
#include <string_view>
#include <vector>

#include "catalog/common/json_values.h"
#include "catalog/common/message_box.h"
#include "catalog/common/utf.h"
#include "catalog/packages/package.h"
#include "catalog/packages/platform.h"
#include "catalog/stored/document_text.h"
#include "vxlib.h"

namespace tessaro {

namespace {

// The driver library shows this text when a screenshot region is too large.
const char16_t* SelectionTooLongText(int32_t lcid) {
  switch (lcid) {
    case 1028:
      return u"選取內容太長,請縮小範圍";
    case 1041:
      return u"選択範囲が長すぎます。範囲を狭めてください";
    case 2052:
      return u"选取内容太长,请缩小范围";
    default:
      return u"The selection is too long.";
  }
}

// A file beside the executable replaces the embedded table, even when empty.
std::vector<uint8_t> ReadLanguageDocument() {
  std::vector<uint8_t> bytes;
  // A file that opens wins even when it is empty; Load then skips the embedded table and reports
  // "no language file".
  if (ReadWholeFile(AppFolder() + u"language.json", bytes)) return bytes;
  const std::span<const uint8_t> resource = platform::ModuleResource(kLanguageResourceId);
  return std::vector<uint8_t>(resource.begin(), resource.end());
}

// Leading decimal digits of a section key; 0 when there are none.
int32_t SectionLanguageId(std::string_view key) {
  int32_t value = 0;
  // from_chars stops at the first non-digit, so "2052abc" gives 2052. A leading minus is also
  // read, and a value out of int32_t range gives 0.
  const auto result = std::from_chars(key.data(), key.data() + key.size(), value);
  return result.ec == std::errc() ? value : 0;
}

RowArray BuildLanguageList(const nlohmann::json& document) {
  RowArray rows;
  for (const auto& [key, section] : document.items()) {
    _QnItemListDB row{};
    // A section that is not an object is still listed, with an empty name.
    const std::u16string name = section.is_object() ? ReadJsonText(section, "language name") : std::u16string();
    CopyToField(name, row.name, std::size(row.name));
    row.function_index = SectionLanguageId(key);
    AddRow(rows, row);
  }
  return rows;
}

}  // namespace

void LanguageTable::Load(int32_t lcid) {
  VX_SetErrStr(0, SelectionTooLongText(lcid));

  auto texts = std::make_shared<TextMap>();
  bool found = false;
  const std::vector<uint8_t> bytes = ReadLanguageDocument();
  if (!bytes.empty()) {
    nlohmann::json document;
    // On failure the texts end up empty and found stays false, so "no language file" is shown
    // after this message as well.
    if (!ParseJsonDocument(DocumentText(bytes), document) || !document.is_object()) {
      ShowMessage(u"load language err");
    } else {
      {
        std::lock_guard lock(mutex_);
        // The list is built only at the first document that parses; later loads never rebuild it.
        if (list_pending_) {
          list_ = BuildLanguageList(document);
          list_pending_ = false;
        }
      }
      auto section = document.find(std::to_string(lcid));
      // Falls back to "1033" only when the requested section is absent. A section that is present
      // but not an object is not replaced.
      if (section == document.end()) section = document.find("1033");
      if (section != document.end()) {
        found = true;
        if (section->is_object()) {
          for (const auto& [key, value] : section->items()) (*texts)[Utf8ToUtf16(key)] = ReadJsonText(*section, key);
        } else {
          ShowMessage(u"load language err");
        }
      }
    }
  }
  {
    std::lock_guard lock(mutex_);
    // The texts are replaced even after a failure, so a failed reload leaves them empty. Entries
    // added by SetText are lost at each Load.
    texts_ = std::move(texts);
  }
  if (!found) ShowMessage(u"no language file");
}

std::u16string TextIn(const TextMap& texts, std::u16string_view key) {
  const auto it = texts.find(std::u16string(key));
  return it != texts.end() ? it->second : std::u16string();
}

std::u16string LanguageTable::Text(std::u16string_view key) const {
  std::lock_guard lock(mutex_);
  return TextIn(*texts_, key);
}

void LanguageTable::SetText(std::u16string_view key, std::u16string_view text) {
  std::lock_guard lock(mutex_);
  // SetText copies the map instead of editing it, because readers may still hold the old pointer
  // from Texts().
  auto next = std::make_shared<TextMap>(*texts_);
  (*next)[std::u16string(key)] = std::u16string(text);
  texts_ = std::move(next);
}

std::shared_ptr<const TextMap> LanguageTable::Texts() const {
  std::lock_guard lock(mutex_);
  return texts_;
}

RowArray LanguageTable::List() const {
  std::lock_guard lock(mutex_);
  return list_;
}

LanguageTable& Languages() {
  static LanguageTable table;
  return table;
}

void LoadLanguage(int32_t lcid) { Languages().Load(lcid); }
std::u16string LanguageText(std::u16string_view key) { return Languages().Text(key); }
std::shared_ptr<const TextMap> LanguageTexts() { return Languages().Texts(); }
RowArray LanguageList() { return Languages().List(); }

}  // namespace tessaro
