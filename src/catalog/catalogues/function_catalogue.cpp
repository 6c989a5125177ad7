/*
 * Loads function.json from the function package into a FunctionCatalogue and publishes it for
 * other threads. LoadFunctionCatalogue finds the document member and parses it.
 * BuildFunctionCatalogue then turns it into a catalogue, using the current language and OS, and
 * the result is swapped into the shared Published slot. FunctionCatalogueSnapshot hands out that
 * shared pointer under the same mutex, so a reader keeps its catalogue alive across later loads.
 * UnloadFunctionCatalogue publishes an empty catalogue and only then clears the icon cache.
 */
#include "catalog/catalogues/function_catalogue.h"

#include <mutex>

#include "catalog/catalogues/function_document.h"
#include "catalog/catalogues/function_image_cache.h"
#include "catalog/catalogues/language_table.h"
#include "catalog/common/json_values.h"
#include "catalog/common/message_box.h"
#include "catalog/common/os_version.h"
#include "catalog/packages/package.h"
#include "catalog/packages/password.h"
#include "catalog/stored/document_text.h"

namespace tessaro {

namespace {

struct Published {
  std::mutex mutex;
  std::shared_ptr<const FunctionCatalogue> catalogue = std::make_shared<const FunctionCatalogue>();
};

Published& Current() {
  // A function-local static is built on first use, so any caller finds it ready, whatever the
  // order of static initialisation.
  static Published published;
  return published;
}

void Publish(FunctionCatalogue catalogue) {
  // The catalogue is moved into its shared block before the lock is taken, so only the pointer
  // swap happens under it.
  auto next = std::make_shared<const FunctionCatalogue>(std::move(catalogue));
  std::lock_guard lock(Current().mutex);
  Current().catalogue.swap(next);  // the old catalogue is freed after the lock
}

// The document is the member whose last name part is "function.json" in any
// case; backup copies beside it under other names are ignored.
bool IsFunctionDocument(std::u16string_view name) {
  const size_t slash = name.rfind(u'/');
  // Only the text after the last slash is compared. A slash at position 0 is left in place, so
  // "/function.json" has 14 units and does not match.
  if (slash != std::u16string_view::npos && slash > 0) name.remove_prefix(slash + 1);
  constexpr std::u16string_view kWanted = u"function.json";
  if (name.size() != kWanted.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const char16_t c = name[i];
    // Only ASCII capitals are lowered, so "Function.JSON" matches, while a name with any other
    // character never does.
    if ((c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c) != kWanted[i]) return false;
  }
  return true;
}

}  // namespace

void LoadFunctionCatalogue() {
  Languages().SetText(u"dbclick mode", u"Double click mode");

  const std::unique_ptr<Package> package = OpenPackage(u"function.pkg", kFunctionResourceId);
  bool found = false;
  std::vector<uint8_t> bytes;
  WalkPackageMembers(*package, [&](const PackageMember& member) {
    if (!IsFunctionDocument(member.name)) return true;
    found = true;
    ReadCurrentMember(*package, bytes, kPackagePassword);
    return false;
  });

  FunctionCatalogue catalogue;
  bool unreadable = false;
  if (found) {
    nlohmann::json root;
    unreadable = !ParseJsonDocument(DocumentText(bytes), root);
    if (!unreadable) {
      FunctionDocumentContext context;
      context.language_id = LanguageId;
      context.previous_language_id = PreviousLanguageId;
      context.win11 = isWin11();
      context.os_major_version = OsMajorVersion();
      // The lambda captures the package by reference and is only called during
      // BuildFunctionCatalogue below, while the package is still open. The icons it adds live in
      // the global cache, not in the package.
      context.icon = [&package](std::u16string_view name) { return FunctionImages().Add(name, *package); };
      catalogue = BuildFunctionCatalogue(root, context);
    }
  }
  // The catalogue is published even when the member is missing or does not parse, so a failed
  // reload replaces the previous catalogue with an empty one.
  Publish(std::move(catalogue));
  if (unreadable) ShowMessage(u"function load err");
}

std::shared_ptr<const FunctionCatalogue> FunctionCatalogueSnapshot() {
  std::lock_guard lock(Current().mutex);
  return Current().catalogue;
}

void UnloadFunctionCatalogue() {
  Publish(FunctionCatalogue{});
  // The catalogue is emptied before the icons are freed, because rows of the old catalogue hold
  // FunctionIcon pointers into the cache.
  FunctionImages().Clear();
}

}  // namespace tessaro
