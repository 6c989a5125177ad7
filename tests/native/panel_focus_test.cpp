/*
 * Checks keyboard focus over a panel's focus order, where each entry pairs a widget with a group
 * number: group 0 makes a stop of its own, while consecutive rows of one other group form a single
 * stop whose members the up and down moves walk. MoveFocus steps the focus and marks the ring
 * shown. ShownFocus reports the focused widget only once the ring is shown and the widget still
 * shows. KeepFocusValid moves the focus off a widget that can no longer take it. Each case
 * rebuilds the fixture, then sets visibility and the starting focus by name.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "ui/panel/focus.h"

namespace tessaro {
namespace {

// A title button, a column of four rows (group 1), two check boxes: "t",
// "r0".."r3", "c0", "c1".
class PanelFocusTest : public ::testing::Test {
 protected:
  // Every widget and the focus state are reset before the order is filled, because the case loops
  // call SetUp again and push_back would otherwise pile duplicate entries onto the order.
  void SetUp() override {
    title_ = {};
    rows_ = {};
    boxes_ = {};
    focus_ = {};
    title_.visible = true;
    focus_.order.push_back({&title_, 0});
    for (PanelWidget& row : rows_) {
      row.visible = true;
      focus_.order.push_back({&row, 1});
    }
    for (PanelWidget& box : boxes_) {
      box.visible = true;
      box.kind = WidgetKind::kCheckBox;
      focus_.order.push_back({&box, 0});
    }
  }

  // Maps a case's name to its widget. '-' is no widget; any other name must be one letter and one
  // digit in range, indexing rows_ for 'r' and boxes_ for any other letter.
  PanelWidget* Named(const std::string& name) {
    if (name == "-") return nullptr;
    if (name == "t") return &title_;
    return name[0] == 'r' ? &rows_[name[1] - '0'] : &boxes_[name[1] - '0'];
  }

  // The inverse of Named, so failures print the case's own names; '?' marks a pointer to none of
  // the fixture's widgets.
  std::string NameOf(const PanelWidget* widget) {
    if (!widget) return "-";
    if (widget == &title_) return "t";
    for (size_t i = 0; i < rows_.size(); ++i)
      if (widget == &rows_[i]) return "r" + std::to_string(i);
    for (size_t i = 0; i < boxes_.size(); ++i)
      if (widget == &boxes_[i]) return "c" + std::to_string(i);
    return "?";
  }

  PanelWidget title_;
  std::array<PanelWidget, 4> rows_;
  std::array<PanelWidget, 2> boxes_;
  PanelFocus focus_;
};

// From r2, next leaves the whole row group for c0 and previous goes back to t. Entering the group
// from either side lands on its first visible row (c0 back to r0, t on to r1 when r0 is hidden),
// and a fully hidden group is passed over. Up and down stay put at a column's ends, skip hidden
// rows, and do nothing outside a group or with no focus.
TEST_F(PanelFocusTest, TabGoesRoundTheStopsAndTheArrowsMoveWithinTheColumn) {
  const struct {
    const char* from;
    FocusMove move;
    const char* hidden;  // rows that cannot take the focus
    const char* to;
  } cases[] = {
      {"-", FocusMove::kNext, "", "t"},
      {"-", FocusMove::kPrevious, "", "c1"},
      {"t", FocusMove::kNext, "", "r0"},
      {"r0", FocusMove::kNext, "", "c0"},
      {"r2", FocusMove::kNext, "", "c0"},
      {"c0", FocusMove::kPrevious, "", "r0"},
      {"r2", FocusMove::kPrevious, "", "t"},
      {"c1", FocusMove::kNext, "", "t"},
      {"t", FocusMove::kPrevious, "", "c1"},
      {"t", FocusMove::kNext, "r0", "r1"},
      {"t", FocusMove::kNext, "r0 r1 r2 r3", "c0"},
      {"r0", FocusMove::kDown, "", "r1"},
      {"r1", FocusMove::kDown, "r2", "r3"},
      {"r3", FocusMove::kDown, "", "r3"},
      {"r0", FocusMove::kUp, "", "r0"},
      {"r2", FocusMove::kUp, "", "r1"},
      {"t", FocusMove::kDown, "", "t"},
      {"-", FocusMove::kDown, "", "-"},
  };
  for (const auto& c : cases) {
    SetUp();
    // A row is hidden when its name occurs in the case's list; the empty list hides none.
    for (PanelWidget& row : rows_) row.visible = std::string(c.hidden).find(NameOf(&row)) == std::string::npos;
    focus_.focused = Named(c.from);
    // Cleared so the check below proves the move itself showed the ring, even when the focus
    // stayed where it was.
    focus_.shown = false;
    MoveFocus(focus_, c.move);
    EXPECT_EQ(NameOf(focus_.focused), c.to) << "from " << c.from << " hidden " << c.hidden;
    EXPECT_TRUE(focus_.shown) << "every move shows the ring";
  }
}

// c0 is disabled and r0 is inactive, so from t the row group is entered at r1, its first row that
// can take focus, and the stop after the group is c1.
TEST_F(PanelFocusTest, DisabledAndInactiveWidgetsAreSkipped) {
  boxes_[0].disabled = true;
  rows_[0].state = WidgetState::kInactive;
  focus_.focused = &title_;
  MoveFocus(focus_, FocusMove::kNext);
  EXPECT_EQ(NameOf(focus_.focused), "r1");
  MoveFocus(focus_, FocusMove::kNext);
  EXPECT_EQ(NameOf(focus_.focused), "c1");
}

// Setting focused directly shows no ring. MoveFocus returns whether the focus or the ring changed,
// so a second up at r0 returns false. Hiding the focused widget hides the ring without moving the
// focus.
TEST_F(PanelFocusTest, TheRingShowsOnlyAfterTheKeyboardMovedTheFocus) {
  focus_.focused = &rows_[1];
  EXPECT_EQ(ShownFocus(focus_), nullptr);
  EXPECT_TRUE(MoveFocus(focus_, FocusMove::kUp)) << "the first key shows the ring even at a column's end";
  EXPECT_EQ(ShownFocus(focus_), &rows_[0]);
  EXPECT_FALSE(MoveFocus(focus_, FocusMove::kUp));
  rows_[0].visible = false;
  EXPECT_EQ(ShownFocus(focus_), nullptr) << "no ring on a widget that no longer shows";
}

// KeepFocusValid returns whether it moved the focus. A hidden row passes it to the row before it,
// or to the one after when there is none before (r0 to r1). A fully hidden group passes it on to
// the next stop, c0, and no focus stays none.
TEST_F(PanelFocusTest, FocusLeavesAWidgetThatCanNoLongerTakeItForItsNearestNeighbour) {
  const struct {
    const char* focused;
    const char* hidden;
    const char* to;
    bool moved;
  } cases[] = {
      {"r2", "", "r2", false},           {"r2", "r2", "r1", true}, {"r0", "r0", "r1", true},
      {"r2", "r0 r1 r2 r3", "c0", true}, {"-", "", "-", false},
  };
  for (const auto& c : cases) {
    SetUp();
    for (PanelWidget& row : rows_) row.visible = std::string(c.hidden).find(NameOf(&row)) == std::string::npos;
    focus_.focused = Named(c.focused);
    EXPECT_EQ(KeepFocusValid(focus_), c.moved) << c.focused << " hidden " << c.hidden;
    EXPECT_EQ(NameOf(focus_.focused), c.to) << c.focused << " hidden " << c.hidden;
  }
}

}  // namespace
}  // namespace tessaro
