/*
 * Checks keyboard use of the item list. Arrows, Home, End and pages move the highlight over
 * separators, opening from the keyboard picks a start row, a typed letter jumps to a matching row,
 * and the scroll follows the highlight. Results are indexes into the row array passed in, and -1
 * means no highlight.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/common/utf.h"
#include "ui/item_list/logic.h"
#include "ui/item_list/navigation.h"

namespace tessaro {
namespace {

// One row per letter: 'i' item, 'f' folder, 's' separator; rows are named
// by the names given, in order.
RowArray Rows(const std::string& kinds, const std::vector<std::u16string>& names = {}) {
  RowArray rows;
  for (size_t i = 0; i < kinds.size(); ++i) {
    _QnItemListDB row{};
    // Positions start at 10, so they never equal the array indexes that the functions return.
    row.position = static_cast<int32_t>(10 + i);
    row.kind = kinds[i] == 'f' ? kRowFolder : kinds[i] == 's' ? kRowSeparator : kRowItem;
    if (i < names.size()) CopyToField(names[i], row.name, 128);
    rows.push_back(row);
  }
  return rows;
}

// Folds a to z only, so letters such as É pass unchanged.
char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

TEST(ItemListNavigation, HighlightMovesOverSeparatorsWrapsOnArrowsAndStopsOnPages) {
  //                       0123456
  const RowArray rows = Rows("sifssif");
  // Pages clamp at the ends. Page 2 from row 1 lands on separator 3 and goes on to 5. Page 1 up
  // from 5 passes separators 4 and 3 to reach 2. Page 9 up from 6 stops at 1, because row 0 is a
  // separator.
  const struct {
    const char* what;
    int hot;
    ListMove move;
    int page;
    int expected;
  } cases[] = {
      {"down from none takes the first row", -1, ListMove::kDown, 1, 1},
      {"up from none takes the last row", -1, ListMove::kUp, 1, 6},
      {"down steps to the next row", 1, ListMove::kDown, 1, 2},
      {"down passes separators", 2, ListMove::kDown, 1, 5},
      {"up passes separators", 5, ListMove::kUp, 1, 2},
      {"down wraps round the end over the leading separator", 6, ListMove::kDown, 1, 1},
      {"up wraps round the start", 1, ListMove::kUp, 1, 6},
      {"home", 5, ListMove::kHome, 1, 1},
      {"end", 1, ListMove::kEnd, 1, 6},
      {"page down goes a page", 1, ListMove::kPageDown, 4, 5},
      {"page down landing on a separator goes on past it", 1, ListMove::kPageDown, 2, 5},
      {"page down stops at the end", 5, ListMove::kPageDown, 9, 6},
      {"page down at the end stays", 6, ListMove::kPageDown, 3, 6},
      {"page up landing on a separator goes on past it", 5, ListMove::kPageUp, 1, 2},
      {"page up stops at the first row, not the separator before it", 6, ListMove::kPageUp, 9, 1},
      {"page of zero still moves a row", 1, ListMove::kPageDown, 0, 2},
      {"page up from none takes the first row", -1, ListMove::kPageUp, 3, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(MoveHighlight(rows, c.hot, c.move, c.page), c.expected) << c.what;
}

TEST(ItemListNavigation, ListsWithoutRowsToHighlightKeepTheHighlightAsItIs) {
  for (const std::string kinds : {"", "s", "sss"}) {
    const RowArray rows = Rows(kinds);
    for (ListMove move :
         {ListMove::kUp, ListMove::kDown, ListMove::kHome, ListMove::kEnd, ListMove::kPageUp, ListMove::kPageDown})
      EXPECT_EQ(MoveHighlight(rows, -1, move, 3), -1) << "rows \"" << kinds << "\"";
  }
}

// A menu with a folder inside a folder: rows of folder `parent` are those
// of its index.
RowArray Menu() {
  // Folder 7 lies in folder 5, and folder 9 names itself as its parent, so walking up its parents
  // never reaches the top.
  const struct {
    int32_t kind;
    int32_t index;
    int32_t parent;
  } rows[] = {
      {kRowItem, 1, 0},       // 0
      {kRowFolder, 5, 0},     // 1
      {kRowItem, 2, 5},       // 2
      {kRowFolder, 7, 5},     // 3
      {kRowItem, 3, 7},       // 4
      {kRowSeparator, 0, 0},  // 5
      {kRowItem, 4, 0},       // 6
      {kRowItem, 6, 9},       // 7: in a folder that holds itself
      {kRowFolder, 9, 9},     // 8
  };
  RowArray all;
  for (const auto& r : rows) {
    _QnItemListDB row{};
    row.kind = r.kind;
    row.index = r.index;
    row.parent = r.parent;
    AddRow(all, row);
  }
  return all;
}

TEST(ItemListNavigation, KeyboardOpeningStartsOnTheCurrentRowOrItsFolderElseTheFirst) {
  const RowArray all = Menu();
  // Folder 0's list holds positions 0, 1, 5 and 6 as rows 0 to 3, and folder 5's list holds
  // positions 2 and 3. A deeper current row is traced up to the folder the list shows. Anything
  // that cannot be traced gives row 0.
  const struct {
    const char* what;
    int32_t folder;   // the list's
    int32_t current;  // position in the whole menu
    int expected;     // the list's row
  } cases[] = {
      {"the current row", 0, 6, 3},
      {"a current folder", 0, 1, 1},
      {"the folder that holds the current row", 0, 2, 1},
      {"the outermost folder round a deeper row", 0, 4, 1},
      {"in the opened folder, the row itself", 5, 2, 0},
      {"in the opened folder, the inner folder that holds it", 5, 4, 1},
      {"a row outside the opened folder", 5, 6, 0},
      {"no current row", 0, -1, 0},
      {"a separator is never current", 0, 5, 0},
      {"a position beyond the menu", 0, 99, 0},
      {"a folder that holds itself", 0, 7, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StartRow(VisibleRows(all, c.folder, 0, 0), all, c.current), c.expected) << c.what;
  EXPECT_EQ(StartRow(Rows("ss"), Rows("ss"), -1), -1) << "nothing to highlight";
}

TEST(ItemListNavigation, TypedLetterJumpsToTheNextRowStartingWithIt) {
  // Row 3 is an unnamed separator, which the '\0' case shows is never matched.
  const RowArray rows = Rows("iiisfi", {u"Copy", u"cut", u"Paste", u"", u"Close tabs", u"\u00c9dit"});
  const struct {
    const char* what;
    int hot;
    char16_t letter;
    int expected;
  } cases[] = {
      {"from none, the first match", -1, u'c', 0},
      {"case is ignored", 0, u'C', 1},
      {"the next match after the highlight, a folder too", 1, u'c', 4},
      {"round the end", 4, u'c', 0},
      {"a single match stays", 2, u'p', 2},
      {"no match", 0, u'z', -1},
      {"separators are skipped", 0, u'\0', -1},
      {"letters beyond ASCII compare as the fold gives them", 0, u'\u00c9', 5},
  };
  // The search starts after the highlight and goes round the end, comparing first letters folded
  // by the given function.
  for (const auto& c : cases) EXPECT_EQ(RowStartingWith(rows, c.hot, c.letter, &AsciiUpper), c.expected) << c.what;
}

TEST(ItemListNavigation, ScrollKeepsTheHighlightedRowInView) {
  // Rows of 10 pixels, a separator of 2; 30 pixels of room after a frame of 4.
  const std::vector<int> heights = {10, 10, 2, 10, 10, 10, 10};
  const int client = 34;
  const int frame = 4;
  // From row 0, 10 + 10 + 2 = 22 of the 30 pixels fit but another row would need 32, so three rows
  // show; from row 4 exactly 30 fit.
  EXPECT_EQ(RowsInView(heights, 0, client, frame), 3);
  EXPECT_EQ(RowsInView(heights, 4, client, frame), 3);
  EXPECT_EQ(RowsInView(heights, 6, client, frame), 1);
  EXPECT_EQ(RowsInView(heights, 0, 5, frame), 1) << "at least one row";
  const struct {
    const char* what;
    int first, row, expected;
  } cases[] = {
      {"a row in view keeps the scroll", 0, 1, 0},  {"the last row in view", 0, 2, 0},
      {"a row below shows at the bottom", 0, 3, 1}, {"far below", 0, 6, 4},
      {"a row above shows at the top", 4, 1, 1},    {"a wrap back to the top", 4, 0, 0},
  };
  // A row below the view becomes the last shown: row 3 needs rows 1 to 3 (22 pixels), and row 6
  // needs rows 4 to 6 (30). A row above the view becomes the first.
  for (const auto& c : cases) EXPECT_EQ(FirstRowShowing(heights, c.first, c.row, client, frame), c.expected) << c.what;
}

}  // namespace
}  // namespace tessaro
