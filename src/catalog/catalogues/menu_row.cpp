/*
 * Helpers that append rows to a RowArray and search it; the positions they return are plain vector
 * indexes.
 */
#include "catalog/catalogues/menu_row.h"

#include <algorithm>

namespace tessaro {

int32_t AddRow(RowArray& rows, const _QnItemListDB& row) {
  rows.push_back(row);
  return static_cast<int32_t>(rows.size() - 1);
}

int32_t FindRow(const RowArray& rows, const std::function<bool(const _QnItemListDB&)>& match) {
  const auto found = std::find_if(rows.begin(), rows.end(), match);
  // Returns the first match when several rows match.
  return found == rows.end() ? -1 : static_cast<int32_t>(found - rows.begin());
}

}  // namespace tessaro
