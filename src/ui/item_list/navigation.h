// The popup list by keyboard, apart from its window: which row the
// highlight moves to (separators never take it), the row a list opened
// from the keyboard starts on, the typed letter's row, and the first row
// to show so that the highlighted one is in view.
#pragma once

#include <cstdint>
#include <span>

#include "catalog/catalogues/menu_row.h"

namespace tessaro {

enum class ListMove : int32_t { kUp, kDown, kHome, kEnd, kPageUp, kPageDown };

// Items and folders take the highlight; separators do not.
bool CanHighlight(const _QnItemListDB& row);

// The row the highlight goes to from `hot` (-1 for none). Up and Down wrap
// round the ends as the system's menus do; a page move goes `page` rows
// (at least one) and stops at the end; Home and End take the first and the
// last row that can be highlighted. `hot` when no row can take it.
int MoveHighlight(const RowArray& rows, int hot, ListMove move, int page);

// The row a list opened from the keyboard highlights: the one at position
// `current_position` of `all` (the choice in effect: the language in use,
// the profile shown, a marker's function) when it shows and can take it;
// when it lies inside a folder, the shown folder that holds it, at any
// depth; else the first row that can take it. -1 for none.
int StartRow(const RowArray& rows, const RowArray& all, int32_t current_position);

// Type-ahead: the next row after `hot` whose name starts with `letter`,
// round the end and back to `hot` itself; `fold` makes the comparison
// ignore case. -1 when no row starts with it.
int RowStartingWith(const RowArray& rows, int hot, char16_t letter, char16_t (*fold)(char16_t));

// How many whole rows fit the client height from row `first` on (at least
// one); `frame` is the room the rows leave above and below them.
int RowsInView(std::span<const int> heights, int first, int client_height, int frame);

// The first row to show so that `row` is in view: `first` when it is,
// `row` when it lies above, else the first row that still shows it whole
// at the bottom.
int FirstRowShowing(std::span<const int> heights, int first, int row, int client_height, int frame);

}  // namespace tessaro
