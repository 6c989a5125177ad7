#include "ui/item_list/navigation.h"

#include <algorithm>

namespace tessaro {
namespace {

int RowCount(const RowArray& rows) { return static_cast<int>(rows.size()); }

// The first row from `from` on (step +1) or back (step -1) that can take
// the highlight, without passing the ends; -1 when none.
int NearestFrom(const RowArray& rows, int from, int step) {
  for (int i = from; i >= 0 && i < RowCount(rows); i += step)
    if (CanHighlight(rows[i])) return i;
  return -1;
}

// One step round the list from `hot`, over rows that cannot take it.
int Wrapped(const RowArray& rows, int hot, int step) {
  const int count = RowCount(rows);
  // Without a highlight, Down starts at the top and Up at the bottom.
  int i = hot < 0 || hot >= count ? (step > 0 ? -1 : count) : hot;
  for (int n = 0; n < count; ++n) {
    i = (i + step + count) % count;
    if (CanHighlight(rows[i])) return i;
  }
  return hot;
}

int Paged(const RowArray& rows, int hot, int step, int page) {
  const int count = RowCount(rows);
  // Without a highlight, a page either way starts at the top.
  if (hot < 0 || hot >= count) return NearestFrom(rows, 0, 1);
  const int target = std::clamp(hot + step * std::max(1, page), 0, count - 1);
  // Beyond the page's row when it is a line, else back towards the start.
  int row = NearestFrom(rows, target, step);
  if (row < 0) row = NearestFrom(rows, target, -step);
  return row;
}

}  // namespace

bool CanHighlight(const _QnItemListDB& row) { return row.kind == kRowItem || row.kind == kRowFolder; }

int MoveHighlight(const RowArray& rows, int hot, ListMove move, int page) {
  int row = -1;
  switch (move) {
    case ListMove::kUp:
      return Wrapped(rows, hot, -1);
    case ListMove::kDown:
      return Wrapped(rows, hot, 1);
    case ListMove::kHome:
      row = NearestFrom(rows, 0, 1);
      break;
    case ListMove::kEnd:
      row = NearestFrom(rows, RowCount(rows) - 1, -1);
      break;
    case ListMove::kPageUp:
      row = Paged(rows, hot, -1, page);
      break;
    case ListMove::kPageDown:
      row = Paged(rows, hot, 1, page);
      break;
  }
  return row >= 0 ? row : hot;
}

int StartRow(const RowArray& rows, const RowArray& all, int32_t current_position) {
  if (current_position >= 0 && current_position < RowCount(all)) {
    // The current row, then its folders outwards; a folder is found by its
    // index, and a chain that loops ends after as many steps as rows.
    int32_t position = current_position;
    for (int step = 0; step < RowCount(all) && position >= 0; ++step) {
      for (int i = 0; i < RowCount(rows); ++i)
        if (rows[i].position == position && CanHighlight(rows[i])) return i;
      const int32_t parent = all[position].parent;
      position = parent == 0 ? -1 : FindRow(all, [parent](const _QnItemListDB& row) {
        return row.kind == kRowFolder && row.index == parent;
      });
    }
  }
  return NearestFrom(rows, 0, 1);
}

int RowStartingWith(const RowArray& rows, int hot, char16_t letter, char16_t (*fold)(char16_t)) {
  const int count = RowCount(rows);
  const char16_t wanted = fold(letter);
  const int from = hot >= 0 && hot < count ? hot : -1;
  for (int n = 1; n <= count; ++n) {
    const int i = (from + n + count) % count;
    if (CanHighlight(rows[i]) && rows[i].name[0] != 0 && fold(rows[i].name[0]) == wanted) return i;
  }
  return -1;
}

int RowsInView(std::span<const int> heights, int first, int client_height, int frame) {
  int room = client_height - frame;
  int rows = 0;
  for (int i = std::max(0, first); static_cast<size_t>(i) < heights.size() && heights[i] <= room; ++i) {
    room -= heights[i];
    ++rows;
  }
  return std::max(1, rows);
}

int FirstRowShowing(std::span<const int> heights, int first, int row, int client_height, int frame) {
  if (row < first) return row;
  int top = row;
  int used = row >= 0 && static_cast<size_t>(row) < heights.size() ? heights[row] : 0;
  // Back from the row while the rows above it still fit.
  while (top > first && used + heights[top - 1] <= client_height - frame) used += heights[--top];
  return top;
}

}  // namespace tessaro
