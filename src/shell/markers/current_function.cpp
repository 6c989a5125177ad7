/*
 * Finds the row of a function menu that gives a marker the function it has now; rows are matched
 * through their function index into the catalogue's definitions, and only item rows with an index
 * inside defs count.
 */
#include "shell/markers/current_function.h"

#include <algorithm>
#include <iterator>

#include "catalog/catalogues/function_catalogue.h"

namespace tessaro {
namespace {

// Compares the type and the press, release and url arrays element by element.
bool SameFunction(const VX_FUNCTION_DEF& a, const VX_FUNCTION_DEF& b) {
  return a.type == b.type && std::ranges::equal(a.press, b.press) && std::ranges::equal(a.release, b.release) &&
         std::ranges::equal(a.url, b.url);
}

}  // namespace

int32_t CurrentFunctionRow(const RowArray& rows, const std::vector<VX_FUNCTION_DEF>& defs,
                           const VX_FUNCTION_DEF* assigned) {
  const auto row_where = [&](auto&& match) {
    return FindRow(rows, [&](const _QnItemListDB& row) {
      return row.kind == kRowItem && row.function_index >= 0 && static_cast<size_t>(row.function_index) < defs.size() &&
             match(defs[row.function_index]);
    });
  };
  if (!assigned) return row_where([](const VX_FUNCTION_DEF& def) { return def.type == kFunctionDefault; });
  const int32_t same = row_where([&](const VX_FUNCTION_DEF& def) { return SameFunction(def, *assigned); });
  // A stored custom key that no row matches falls back to the row that records a combination; any
  // other unmatched function gives -1.
  if (same >= 0 || assigned->type != kFunctionCustomKeyStored) return same;
  return row_where([](const VX_FUNCTION_DEF& def) { return def.type == kFunctionCustomKey; });
}

}  // namespace tessaro
