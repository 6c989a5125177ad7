/*
 * Checks the pure logic behind the item list window. A flat row array is filtered by folder,
 * excluded type and disable mask, and scale-derived row heights then drive where a list and its
 * child lists go on screen, which row a point hits, which rows get painted, and the scroll glide.
 * ScrollState is shared: WheelScroll sets its target row, and each StepScroll call moves the first
 * row towards that target and eases the pixel offset back to zero. The fade-in steps are checked
 * on their own.
 */
#include "ui/item_list/logic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/common/utf.h"

namespace tessaro {
namespace {

_QnItemListDB Row(int32_t index, int32_t parent, int32_t kind = kRowItem, int32_t type = 0, int32_t mask = 0) {
  _QnItemListDB row{};
  row.index = index;
  row.parent = parent;
  row.kind = kind;
  row.function_type = type;
  row.disable_mask = mask;
  CopyToField(u"row " + Utf8ToUtf16(std::to_string(index)), row.name, 128);
  return row;
}

std::vector<int> Positions(const RowArray& rows) {
  std::vector<int> out;
  for (const auto& r : rows) out.push_back(r.position);
  return out;
}

TEST(ItemListRows, FiltersByFolderTypeAndMaskAndRecordsPositions) {
  const RowArray all = {
      Row(1, 0),                    // 0
      Row(2, 0, kRowFolder),        // 1
      Row(3, 2),                    // 2: in folder 2
      Row(4, 0, kRowItem, 7),       // 3: type 7
      Row(5, 0, kRowItem, 0, 0x4),  // 4: hidden for marker 2
      Row(6, 0, kRowSeparator),     // 5
      Row(7, 2, kRowItem, 7, 0x4),  // 6: in folder 2, type 7, mask 0x4
      Row(8, 0, kRowItem, 0, 0x6),  // 7: hidden for markers 1 and 2
  };
  // A mask hides a row when it shares a bit with the row's disable_mask: 0x4 hides positions 4
  // (0x4) and 7 (0x6), 0x2 hides only 7, and -1 hides every masked row. Type 7 hides position 3,
  // and in folder 2 also position 6.
  const struct {
    const char* what;
    int32_t parent, type, mask;
    std::vector<int> positions;
  } cases[] = {
      {"no filter", 0, 0, 0, {0, 1, 3, 4, 5, 7}},
      {"excluded type", 0, 7, 0, {0, 1, 4, 5, 7}},
      {"type 0 and negative types exclude nothing", 0, -1, 0, {0, 1, 3, 4, 5, 7}},
      {"mask meets row masks", 0, 0, 0x4, {0, 1, 3, 5}},
      {"mask meets one row mask only", 0, 0, 0x2, {0, 1, 3, 4, 5}},
      {"rows with mask 0 ignore the mask", 0, 0, -1, {0, 1, 3, 5}},
      {"folder", 2, 0, 0, {2, 6}},
      {"folder with all filters", 2, 7, 0x4, {2}},
      {"unknown folder shows nothing", 99, 0, 0, {}},
  };
  for (const auto& c : cases) {
    const RowArray visible = VisibleRows(all, c.parent, c.type, c.mask);
    EXPECT_EQ(Positions(visible), c.positions) << c.what;
    // Each visible row's position indexes the same row in the unfiltered array.
    for (const auto& row : visible) EXPECT_EQ(row.index, all[row.position].index) << c.what;
  }
}

TEST(ItemListRows, HeightsFollowKindsAndScale) {
  // At scale 0.5: margin 22, rows 48, separators 12. A width of 0 gives 300, and a nonzero width
  // such as 420 is kept.
  const ItemListMetrics m = MetricsFor(0.5f, 0);
  EXPECT_EQ(m.margin, 22);
  EXPECT_EQ(m.row_height, 48);
  EXPECT_EQ(m.separator_height, 12);
  EXPECT_EQ(m.width, 300);
  EXPECT_EQ(MetricsFor(0.5f, 420).width, 420);
  const RowArray rows = {Row(1, 0), Row(2, 0, kRowSeparator), Row(3, 0, kRowFolder)};
  const std::vector<int> heights = RowHeights(rows, m);
  EXPECT_EQ(heights, (std::vector<int>{48, 12, 48}));
  // The frame of 12 plus 48 + 12 + 48; an empty list still reserves one row's height.
  EXPECT_EQ(ListHeight(heights, m), 12 + 108);
  EXPECT_EQ(ListHeight({}, m), 12 + 48);  // room for "No items"
  // A scale too small for a pixel still gives rows a height to divide by.
  EXPECT_GE(MetricsFor(0.001f, 0).row_height, 1);
}

TEST(ItemListPlacement, FitsIntoTheWorkArea) {
  const ItemListMetrics m = MetricsFor(0.5f, 0);  // rows 48, frame 12
  // Overflowing the bottom moves the list up by the excess, 900 + 300 - 1040 = 160, to y 740.
  // Overflowing the right edge puts x at 1621. The tall list keeps 21 rows, 1020 pixels, at y 1040
  // - 1020 = 20.
  const ScreenRect work{0, 0, 1920, 1040};
  const struct {
    const char* what;
    int x, y, height;
    ListPlacement expected;
  } cases[] = {
      {"fits", 100, 200, 300, {100, 200, 300}},
      {"passes the bottom: moves up", 100, 900, 300, {100, 740, 300}},
      {"passes the right edge: moves left", 1800, 200, 300, {1621, 200, 300}},
      {"ends exactly at the bottom", 100, 740, 300, {100, 740, 300}},
      // 1029 % 48 = 21: the list keeps 21 whole rows.
      {"taller than the work area: whole rows", 100, 500, 12 + 30 * 48, {100, 20, 12 + 21 * 48}},
  };
  for (const auto& c : cases) {
    const ListPlacement p = FitToWorkArea(c.x, c.y, 300, c.height, work, m);
    EXPECT_EQ(p.x, c.expected.x) << c.what;
    EXPECT_EQ(p.y, c.expected.y) << c.what;
    EXPECT_EQ(p.height, c.expected.height) << c.what;
  }
}

TEST(ItemListPlacement, CutListAlwaysHoldsWholeRowsAndEndsAtTheBottom) {
  for (float scale : {0.3f, 0.48f, 0.8f, 1.2f}) {
    const ItemListMetrics m = MetricsFor(scale, 0);
    for (int work_height : {480, 767, 1040, 1417}) {
      const ScreenRect work{0, 30, 1920, 30 + work_height};
      // Asking for 200 rows forces a cut at every scale and height.
      const ListPlacement p = FitToWorkArea(0, 60, m.width, m.frame + 200 * m.row_height, work, m);
      EXPECT_EQ((p.height - m.frame) % m.row_height, 0) << scale << " " << work_height;
      EXPECT_EQ(p.y + p.height, work.bottom) << scale << " " << work_height;
      // Together with the next check, the cut list comes within one row of the work area's height,
      // allowing the one extra pixel.
      EXPECT_LE(p.height, work_height + 1) << scale << " " << work_height;
      EXPECT_GT(p.height + m.row_height, work_height) << scale << " " << work_height;
    }
  }
}

TEST(ItemListPlacement, ChildListsFlipAtTheMonitorEdges) {
  const ScreenRect monitor{0, 0, 1920, 1080};
  const int w = 400;
  // A child overlaps its parent by 11 pixels: beside a parent ending at 500 it starts at 489. When
  // 1589 + 400 would pass 1920, it opens left at 1200 - 400 + 11 = 811. A left opening below 0
  // (300 - 389) turns right again at 700 - 11 = 689.
  const struct {
    const char* what;
    ScreenRect parent;
    bool parent_is_child;
    OpeningSide side;
    ChildPlacement expected;
  } cases[] = {
      {"room on the right", {100, 0, 500, 300}, false, OpeningSide::kRight, {489, OpeningSide::kRight}},
      {"exactly fits on the right", {100, 0, 1531, 300}, false, OpeningSide::kRight, {1520, OpeningSide::kRight}},
      {"right edge too near: left", {1200, 0, 1600, 300}, false, OpeningSide::kRight, {811, OpeningSide::kLeft}},
      {"a left child's child stays left", {811, 0, 1211, 300}, true, OpeningSide::kLeft, {422, OpeningSide::kLeft}},
      {"until the left edge: right again", {300, 0, 700, 300}, true, OpeningSide::kLeft, {689, OpeningSide::kRight}},
  };
  for (const auto& c : cases) {
    const ChildPlacement p = PlaceChild(c.parent, c.parent_is_child, c.side, w, monitor);
    EXPECT_EQ(p.x, c.expected.x) << c.what;
    EXPECT_EQ(p.side, c.expected.side) << c.what;
  }
}

TEST(ItemListPlacement, ChildOpensLevelWithItsFolder) {
  const std::vector<int> heights = {48, 12, 48, 48, 48};
  // The parent's top plus a 4-pixel inset plus the heights from the first shown row up to the
  // folder's row: 48 + 12 + 48 = 108 for row 3.
  EXPECT_EQ(ChildTop(200, heights, 0, 0), 204);
  EXPECT_EQ(ChildTop(200, heights, 0, 3), 204 + 108);
  EXPECT_EQ(ChildTop(200, heights, 2, 3), 204 + 48);  // scrolled by two rows
}

TEST(ItemListPointer, HitRowFollowsTheStackFromTheFirstRow) {
  const std::vector<int> heights = {48, 12, 48, 48};
  // Rows lie 4 pixels in from the top and left, and end 4 above the bottom and 8 from the right.
  // Row 0 spans y 4 to 51 and x 4 to 291, and y 128 is already outside.
  const int cw = 300, ch = 4 + 48 + 12 + 48 + 20;  // the last row is cut
  const struct {
    int first, x, y, row;
  } cases[] = {
      {0, 10, 3, -1}, {0, 10, 4, 0},   {0, 10, 51, 0},     {0, 10, 52, 1},
      {0, 10, 64, 2}, {0, 10, 112, 3}, {0, 10, ch - 5, 3}, {0, 10, ch - 4, -1},  // cut at the bottom
      {0, 3, 30, -1}, {0, 4, 30, 0},   {0, cw - 9, 30, 0}, {0, cw - 8, 30, -1},
      {2, 10, 4, 2},  {2, 10, 52, 3},  {2, 10, 100, -1},  // scrolled
  };
  for (const auto& c : cases)
    EXPECT_EQ(HitRow(heights, c.first, cw, ch, c.x, c.y), c.row) << c.first << "," << c.x << "," << c.y;
  EXPECT_EQ(HitRow({}, 0, cw, ch, 10, 10), -1);
}

TEST(ItemListFade, StepsOfNinetyUpToFull) {
  std::vector<int> seen;
  // Opacity rises by 90 per step; the third step clamps 270 to 255 and stops.
  FadeStep step{FadeStartOpacity(0), true};
  seen.push_back(step.opacity);
  while (step.again) {
    step = NextFadeStep(step.opacity, true);
    seen.push_back(step.opacity);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 90, 180, 255}));

  EXPECT_EQ(FadeStartOpacity(7), 255);  // a context value shows it at once
  const FadeStep full = NextFadeStep(255, true);
  EXPECT_EQ(full.opacity, 255);
  EXPECT_FALSE(full.again);
  const FadeStep unlayered = NextFadeStep(0, false);
  EXPECT_EQ(unlayered.opacity, 255);
  EXPECT_FALSE(unlayered.again);
}

// Runs the scrolling thread's rounds until nothing changes; returns the
// offsets it passed through.
std::vector<int> Settle(ScrollState& s, const std::vector<int>& heights) {
  std::vector<int> offsets;
  // The 1000-round cap turns a glide that never settles into a failed check instead of a hung
  // test.
  for (int round = 0; round < 1000 && StepScroll(s, heights); ++round) offsets.push_back(s.offset);
  return offsets;
}

TEST(ItemListScroll, WheelStopsWhenTheLastRowShows) {
  const ItemListMetrics m = MetricsFor(0.5f, 0);
  const std::vector<int> heights(10, 48);
  const int client_height = m.frame + 4 * 48;  // four rows show
  ScrollState s;
  // With ten rows and four in view the target is at most 10 - 4 = 6. Each notch moves one row, so
  // four notches up give 2, and the target never drops below 0.
  for (int i = 0; i < 20; ++i) WheelScroll(s, true, heights, m, client_height);
  EXPECT_EQ(s.target, 6);
  for (int i = 0; i < 4; ++i) WheelScroll(s, false, heights, m, client_height);
  EXPECT_EQ(s.target, 2);
  for (int i = 0; i < 20; ++i) WheelScroll(s, false, heights, m, client_height);
  EXPECT_EQ(s.target, 0);

  ScrollState fits;
  WheelScroll(fits, true, heights, m, m.frame + 10 * 48);
  EXPECT_EQ(fits.target, 0);
}

TEST(ItemListScroll, OneNotchGlidesBackToRestInStepsOfFourThenTwo) {
  const std::vector<int> heights = {48, 48, 48};
  ScrollState s;
  // The offset starts at row 0's 48 pixels and shrinks by 4 down to 4, then by 2 to 0, over
  // fourteen rounds.
  s.target = 1;
  EXPECT_EQ(Settle(s, heights), (std::vector<int>{48, 44, 40, 36, 32, 28, 24, 20, 16, 12, 8, 4, 2, 0}));
  EXPECT_EQ(s.first, 1);

  s.target = 0;
  const std::vector<int> up = Settle(s, heights);
  EXPECT_EQ(up.front(), -48);
  EXPECT_EQ(up.back(), 0);
  EXPECT_EQ(s.first, 0);
}

TEST(ItemListScroll, GlideTakesTheHeightOfTheRowThatMoved) {
  const std::vector<int> heights = {48, 12, 48};
  ScrollState down{0, 1, 0};
  // The offset takes the height of the row that crossed the top: 48 going down, 12 coming back up.
  StepScroll(down, heights);
  EXPECT_EQ(down.offset, 48);  // row 0 went out at the top
  ScrollState up{2, 1, 0};
  StepScroll(up, heights);
  EXPECT_EQ(up.offset, -12);  // row 1 came in at the top
}

TEST(ItemListScroll, OddOffsetsSettleAtZero) {
  // Odd heights and heights below 4 must still land on 0 exactly, within 100 rounds.
  for (int row_height : {45, 47, 77, 1, 3}) {
    const std::vector<int> heights(4, row_height);
    ScrollState s{0, 1, 0};
    const std::vector<int> offsets = Settle(s, heights);
    ASSERT_FALSE(offsets.empty());
    EXPECT_EQ(offsets.back(), 0) << row_height;
    EXPECT_LT(offsets.size(), 100u) << row_height;
  }
}

TEST(ItemListScroll, ReversingMidGlideTurnsTheOffsetRound) {
  const std::vector<int> heights(6, 48);
  ScrollState s{0, 1, 0};
  StepScroll(s, heights);
  StepScroll(s, heights);  // gliding down, offset 44
  // Reversing keeps the 44 pixels left and flips their sign as first returns to 0; reversing again
  // flips them back on row 1.
  s.target = 0;
  StepScroll(s, heights);
  EXPECT_EQ(s.first, 0);
  EXPECT_EQ(s.offset, -44);
  s.target = 2;
  StepScroll(s, heights);
  EXPECT_EQ(s.first, 1);
  EXPECT_EQ(s.offset, 44);
  StepScroll(s, heights);
  EXPECT_EQ(s.first, 2);
  EXPECT_EQ(s.offset, 44);  // already gliding: no new height
  Settle(s, heights);
  EXPECT_EQ(s.first, 2);
  EXPECT_EQ(s.offset, 0);
}

TEST(ItemListPaint, DrawsFromTheRowAboveTheFirstUntilPastTheBottom) {
  const std::vector<int> heights = {48, 12, 48, 48, 48};
  const auto rows = [](const std::vector<RowSlot>& slots) {
    std::vector<std::pair<int, int>> out;
    for (const auto& s : slots) out.push_back({s.row, s.y});
    return out;
  };
  using V = std::vector<std::pair<int, int>>;
  // With first row 2 and offset 10, row 2 is drawn at 10 and row 1 above it at 10 - 12 = -2. Row 3
  // at 58 reaches past 100 and is the last drawn.
  EXPECT_EQ(rows(RowsToPaint(heights, {0, 0, 0}, 1000.0f)), (V{{0, 0}, {1, 48}, {2, 60}, {3, 108}, {4, 156}}));
  EXPECT_EQ(rows(RowsToPaint(heights, {0, 0, 0}, 70.0f)), (V{{0, 0}, {1, 48}, {2, 60}}));
  EXPECT_EQ(rows(RowsToPaint(heights, {2, 2, 10}, 100.0f)), (V{{1, -2}, {2, 10}, {3, 58}}));
  EXPECT_TRUE(RowsToPaint({}, {0, 0, 0}, 100.0f).empty());
}

}  // namespace
}  // namespace tessaro
