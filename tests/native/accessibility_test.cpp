// What screen readers are told: the widgets of a panel and the rows of a
// popup list as named, stated parts with their default actions and places,
// the main window's spoken names, and the changes told between two
// descriptions.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "catalog/catalogues/language_table.h"
#include "catalog/common/utf.h"
#include "shell/dialog/main_speech.h"
#include "ui/accessibility/description.h"
#include "ui/item_list/logic.h"

namespace tessaro {
namespace {

// The default-action texts handed to every Describe call; the tests compare default_action against
// these same words, so a push button's "Press", a box's "Check" or "Uncheck", a menu row's
// "Execute" and a folder row's "Open" must all come from here.
const AccessibleActionTexts kActions{u"Press", u"Check", u"Uncheck", u"Execute", u"Open"};

// Builds a visible widget with the given kind and text and a fixed fractional rectangle, so every
// test sees the same rounding of its bounds.
PanelWidget Widget(WidgetKind kind, std::u16string_view text) {
  PanelWidget widget;
  widget.kind = kind;
  widget.visible = true;
  CopyToField(text, widget.text, kWidgetTextLength);
  // These fractions make the rounding visible: 10.4 gives left 10, 10.4 + 30.0 = 40.4 gives right
  // 40, and 20.0 + 8.6 = 28.6 gives bottom 29, as DescribeWidgets,
  // RoleStateAndActionFollowWhatTheWidgetShows expects.
  widget.rect = {10.4f, 20.0f, 30.0f, 8.6f};
  return widget;
}

// Each case sets checked, disabled and WidgetState on one widget. Hover changes no flag. A
// disabled button and an inactive box both lose kAccessibleFocusable, take kAccessibleUnavailable
// and have an empty default action. An inactive box still reports kAccessibleChecked.
TEST(DescribeWidgets, RoleStateAndActionFollowWhatTheWidgetShows) {
  struct Case {
    const char* what;
    WidgetKind kind;
    bool checked;
    bool disabled;
    WidgetState state;
    AccessibleRole role;
    uint32_t flags;
    std::u16string action;
  };
  const Case cases[] = {
      {"push button", WidgetKind::kPushButton, false, false, WidgetState::kNormal, AccessibleRole::kPushButton,
       kAccessibleFocusable, u"Press"},
      {"unchecked box", WidgetKind::kCheckBox, false, false, WidgetState::kNormal, AccessibleRole::kCheckBox,
       kAccessibleFocusable, u"Check"},
      {"checked box", WidgetKind::kCheckBox, true, false, WidgetState::kHover, AccessibleRole::kCheckBox,
       kAccessibleFocusable | kAccessibleChecked, u"Uncheck"},
      {"disabled button", WidgetKind::kPushButton, false, true, WidgetState::kNormal, AccessibleRole::kPushButton,
       kAccessibleUnavailable, u""},
      {"inactive box", WidgetKind::kCheckBox, true, false, WidgetState::kInactive, AccessibleRole::kCheckBox,
       kAccessibleUnavailable | kAccessibleChecked, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PanelWidget widget = Widget(c.kind, u"Left hand");
    widget.checked = c.checked;
    widget.disabled = c.disabled;
    widget.state = c.state;
    // A focus order holding only this widget, so exactly one item is expected back.
    PanelFocus focus;
    focus.order = {{&widget, 0}};
    // With an empty speech list the item's name falls back to the widget's own text.
    const std::vector<AccessibleItem> items = DescribeWidgets(focus, {}, kActions);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].name, u"Left hand");
    EXPECT_EQ(items[0].role, c.role);
    EXPECT_EQ(items[0].state, c.flags);
    EXPECT_EQ(items[0].default_action, c.action);
    EXPECT_EQ(items[0].bounds.left, 10);
    EXPECT_EQ(items[0].bounds.right, 40);
    EXPECT_EQ(items[0].bounds.bottom, 29);
  }
}

// A hidden widget gives no item, so item indexes count only the shown widgets: widgets[2] becomes
// item 1. The speech entries name the close widget, whose own text is empty, and leave the
// language widget's name empty so its text "English" stays. A true third field goes with
// kAccessibleHasPopup in the expected state.
TEST(DescribeWidgets, HiddenWidgetsAreLeftOutAndTheShownRingIsTheFocus) {
  std::array<PanelWidget, 3> widgets = {Widget(WidgetKind::kClose, u""), Widget(WidgetKind::kPushButton, u"Hidden"),
                                        Widget(WidgetKind::kPushButton, u"English")};
  widgets[1].visible = false;
  PanelFocus focus;
  for (PanelWidget& w : widgets) focus.order.push_back({&w, 0});
  focus.focused = &widgets[2];
  const WidgetSpeech speech[] = {{&widgets[0], u"Close", false}, {&widgets[2], {}, true}};

  std::vector<AccessibleItem> items = DescribeWidgets(focus, speech, kActions);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].name, u"Close");
  EXPECT_EQ(items[1].name, u"English");
  EXPECT_EQ(items[1].state, kAccessibleFocusable | kAccessibleHasPopup) << "no ring shows yet: no item has the focus";

  // Setting focused alone adds no kAccessibleFocused flag; the flag appears only once the ring is
  // shown.
  focus.shown = true;
  items = DescribeWidgets(focus, speech, kActions);
  EXPECT_EQ(items[1].state, kAccessibleFocusable | kAccessibleHasPopup | kAccessibleFocused);

  // WidgetItem and ItemWidget map between widgets and item indexes. A hidden widget has no item
  // (-1), and an index past the last item or below zero gives nullptr.
  EXPECT_EQ(WidgetItem(focus, &widgets[2]), 1);
  EXPECT_EQ(WidgetItem(focus, &widgets[1]), -1);
  EXPECT_EQ(ItemWidget(focus, 1), &widgets[2]);
  EXPECT_EQ(ItemWidget(focus, 2), nullptr);
  EXPECT_EQ(ItemWidget(focus, -1), nullptr);
}

// Starts from a zeroed row and copies the name up to the capacity of the row's name array, taken
// from its element count.
_QnItemListDB Row(int32_t kind, std::u16string_view name, int32_t index) {
  _QnItemListDB row{};
  row.kind = kind;
  row.index = index;
  CopyToField(name, row.name, sizeof row.name / sizeof row.name[0]);
  return row;
}

// Five rows: an item, a separator, a folder, and two items. The expectations show which rows are
// off screen, that the separator carries no state flags at all (not even focusable) and no action,
// and that the folder row is the one reported focused, with a popup and expanded, with "Open" as
// its action.
TEST(DescribeRows, MenuItemsWithFoldersSeparatorsTheHighlightAndTheRowsInView) {
  const RowArray rows = {Row(kRowItem, u"Copy", 1), Row(kRowSeparator, u"", 2), Row(kRowFolder, u"Media", 3),
                         Row(kRowItem, u"Paste", 4), Row(kRowItem, u"Undo", 5)};
  const std::vector<int> heights = {30, 8, 30, 30, 30};
  // Scrolled down by one row; "Paste" shows in part, "Undo" not at all.
  const ListRowsView view{heights, 1, 2, 2, 200, 70};
  const std::vector<AccessibleItem> items = DescribeRows(rows, view, kActions);
  ASSERT_EQ(items.size(), rows.size());

  struct Expected {
    AccessibleRole role;
    uint32_t state;
    std::u16string action;
  };
  const Expected expected[] = {
      {AccessibleRole::kMenuItem, kAccessibleFocusable | kAccessibleOffscreen, u"Execute"},
      {AccessibleRole::kSeparator, 0, u""},
      {AccessibleRole::kMenuItem, kAccessibleFocusable | kAccessibleFocused | kAccessibleHasPopup | kAccessibleExpanded,
       u"Open"},
      {AccessibleRole::kMenuItem, kAccessibleFocusable, u"Execute"},
      {AccessibleRole::kMenuItem, kAccessibleFocusable | kAccessibleOffscreen, u"Execute"},
  };
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(items[i].role, expected[i].role);
    EXPECT_EQ(items[i].state, expected[i].state);
    EXPECT_EQ(items[i].default_action, expected[i].action);
    // A separator is always spoken with an empty name, whatever its name field holds.
    EXPECT_EQ(items[i].name, rows[i].kind == kRowSeparator ? u"" : std::u16string(rows[i].name));
    // A reader that clicks the middle of a row in view hits that row.
    const PixelRect& b = items[i].bounds;
    // Only rows in view are checked. HitRow gets the same three numbers the view was built with,
    // and the centre of each item's bounds must map back to that item's row index.
    if (!(items[i].state & kAccessibleOffscreen)) {
      EXPECT_EQ(HitRow(heights, 1, 200, 70, (b.left + b.right) / 2, (b.top + b.bottom) / 2), static_cast<int>(i));
    }
  }
}

// Each case copies `before` and changes one thing. A focus change alone is not told. A state or
// name change is told with its item's index. A change of the view's own value is told as kName
// with -1. A change in the number or the role of items is told as kItems with -1.
TEST(ChangesBetween, NamesStatesAndTheItemsThemselves) {
  AccessibleView before;
  before.items = {{u"Left hand", AccessibleRole::kCheckBox, kAccessibleFocusable, u"Check", {}},
                  {u"Button 1 Copy", AccessibleRole::kPushButton, kAccessibleFocusable, u"Press", {}}};
  struct Case {
    const char* what;
    void (*change)(AccessibleView&);
    std::vector<ItemChange> told;
  };
  const Case cases[] = {
      {"nothing", [](AccessibleView&) {}, {}},
      {"the focus alone", [](AccessibleView& v) { v.items[1].state |= kAccessibleFocused; }, {}},
      {"a box checked",
       [](AccessibleView& v) { v.items[0].state |= kAccessibleChecked; },
       {{AccessibleChange::kState, 0}}},
      {"a marker's action",
       [](AccessibleView& v) { v.items[1].name = u"Button 1 Paste"; },
       {{AccessibleChange::kName, 1}}},
      {"the captured keys", [](AccessibleView& v) { v.value = u"Ctrl + A"; }, {{AccessibleChange::kName, -1}}},
      {"a widget shown", [](AccessibleView& v) { v.items.push_back({}); }, {{AccessibleChange::kItems, -1}}},
      {"another kind of item",
       [](AccessibleView& v) { v.items[0].role = AccessibleRole::kPushButton; },
       {{AccessibleChange::kItems, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so every comparison is against the same untouched `before`.
    AccessibleView after = before;
    c.change(after);
    EXPECT_EQ(ChangesBetween(before, after), c.told);
  }
}

// The close widget has empty text and is named by the "accessible close" language text. Markers
// are named by their number label followed by their own text. markers[1] is left
// default-constructed and yields no name in the expected list.
TEST(DescribeMainWindow, MarkersSayTheirButtonTheirActionAndTheProfileShown) {
  Languages().SetText(u"accessible close", u"Close");
  Languages().SetText(u"profile shown", u"Profile:");
  MainPanelWidgets main;
  CopyToField(u"Vornel", main.panel.caption, kCaptionLength);
  main.close = Widget(WidgetKind::kClose, u"");
  main.language = Widget(WidgetKind::kPushButton, u"English");
  main.left_hand = Widget(WidgetKind::kCheckBox, u"Left hand");
  // Markers 0 and 2 show: labels 0 and 1 name them.
  main.markers[0] = Widget(WidgetKind::kPushButton, u"Left click");
  main.markers[2] = Widget(WidgetKind::kPushButton, u"Copy");
  CopyToField(u"Button 1", main.marker_numbers[0].text, kLabelTextLength);
  CopyToField(u"Wheel", main.marker_numbers[1].text, kLabelTextLength);
  main.focus.order = {{&main.language, 0},   {&main.close, 0},      {&main.markers[0], 1},
                      {&main.markers[1], 1}, {&main.markers[2], 1}, {&main.left_hand, 0}};

  const auto names = [&main](std::u16string_view profile) {
    std::vector<std::u16string> spoken;
    for (const AccessibleItem& item : DescribeMainWindow(main, profile, kActions).items) spoken.push_back(item.name);
    return spoken;
  };
  EXPECT_EQ(names(u""),
            (std::vector<std::u16string>{u"English", u"Close", u"Button 1 Left click", u"Wheel Copy", u"Left hand"}));
  // A non-empty profile appends ", " followed by the "profile shown" text and the profile to the
  // marker's name; only item 3 is checked here.
  EXPECT_EQ(names(u"notepad.exe")[3], u"Wheel Copy, Profile: notepad.exe");

  const AccessibleView view = DescribeMainWindow(main, u"", kActions);
  // The view itself is named from the panel's caption.
  EXPECT_EQ(view.name, u"Vornel");
  EXPECT_TRUE(view.items[0].state & kAccessibleHasPopup) << "the language widget opens a list";
  EXPECT_TRUE(view.items[2].state & kAccessibleHasPopup) << "a marker opens its function menu";
  EXPECT_FALSE(view.items[4].state & kAccessibleHasPopup);
}

}  // namespace
}  // namespace tessaro
