/*
 * Turns a panel's focus order and a popup list's rows into reader items. DescribeWidgets,
 * WidgetItem and ItemWidget walk focus.order in the same way, skipping null and hidden stops, so
 * in each of them an item index means the nth shown stop. DescribeRows keeps one item per row,
 * separators included, so item and row indexes match. ChangesBetween compares two views index by
 * index.
 */
#include "ui/accessibility/description.h"

#include <cmath>
#include <utility>

#include "catalog/catalogues/language_table.h"
#include "catalog/common/utf.h"
#include "ui/item_list/logic.h"

namespace tessaro {
namespace {

// Rounds each edge on its own rather than rounding the width: x 10.4 with width 0.4 gives left 10
// and right 11.
PixelRect WidgetBounds(const RectF& r) {
  const auto whole = [](float v) { return static_cast<int32_t>(std::lround(v)); };
  return {whole(r.x), whole(r.y), whole(r.x + r.width), whole(r.y + r.height)};
}

// The first entry for the widget wins; null means the drawn text is the name and there is no
// popup.
const WidgetSpeech* SpeechOf(const PanelWidget* widget, std::span<const WidgetSpeech> speech) {
  for (const WidgetSpeech& s : speech)
    if (s.widget == widget) return &s;
  return nullptr;
}

AccessibleItem DescribeWidget(const PanelWidget& widget, const WidgetSpeech* speech, bool focused,
                              const AccessibleActionTexts& actions) {
  AccessibleItem item;
  item.name = speech && !speech->name.empty()
                  ? speech->name
                  : std::u16string(FieldText(widget.text));
  const bool check_box = widget.kind == WidgetKind::kCheckBox;
  item.role = check_box ? AccessibleRole::kCheckBox : AccessibleRole::kPushButton;
  if (check_box && widget.checked) item.state |= kAccessibleChecked;
  if (speech && speech->has_popup) item.state |= kAccessibleHasPopup;
  // A widget that TakesPart refuses is unavailable, gets no default action and is never marked
  // focused, even when its stop holds the shown focus.
  if (TakesPart(widget)) {
    item.state |= kAccessibleFocusable;
    if (focused) item.state |= kAccessibleFocused;
    // A push button always presses; a check box offers the opposite of its state, uncheck while
    // checked.
    item.default_action = !check_box ? actions.press : widget.checked ? actions.uncheck : actions.check;
  } else {
    item.state |= kAccessibleUnavailable;
  }
  item.bounds = WidgetBounds(widget.rect);
  return item;
}

}  // namespace

int AccessibleView::Focused() const {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].state & kAccessibleFocused) return static_cast<int>(i);
  return -1;
}

AccessibleActionTexts CurrentActionTexts() {
  return {LanguageText(u"action press"), LanguageText(u"action check"), LanguageText(u"action uncheck"),
          LanguageText(u"action choose"), LanguageText(u"action open")};
}

std::vector<AccessibleItem> DescribeWidgets(const PanelFocus& focus, std::span<const WidgetSpeech> speech,
                                            const AccessibleActionTexts& actions) {
  const PanelWidget* focused = ShownFocus(focus);
  std::vector<AccessibleItem> items;
  for (const FocusStop& stop : focus.order) {
    if (!stop.widget || !stop.widget->visible) continue;
    items.push_back(DescribeWidget(*stop.widget, SpeechOf(stop.widget, speech), stop.widget == focused, actions));
  }
  return items;
}

// Counts only the stops that DescribeWidgets keeps, so the result indexes its vector: with order
// {A, hidden B, C}, C is item 1.
int WidgetItem(const PanelFocus& focus, const PanelWidget* widget) {
  int item = 0;
  for (const FocusStop& stop : focus.order) {
    if (!stop.widget || !stop.widget->visible) continue;
    if (stop.widget == widget) return item;
    ++item;
  }
  return -1;
}

PanelWidget* ItemWidget(const PanelFocus& focus, int item) {
  for (const FocusStop& stop : focus.order) {
    if (!stop.widget || !stop.widget->visible) continue;
    // Post-decrement, so item 0 matches the first shown stop; a negative item never reaches zero
    // and gives null.
    if (item-- == 0) return stop.widget;
  }
  return nullptr;
}

std::vector<ItemChange> ChangesBetween(const AccessibleView& before, const AccessibleView& after) {
  std::vector<ItemChange> changes;
  if (before.name != after.name || before.value != after.value) changes.push_back({AccessibleChange::kName, -1});
  // With a different item count, items cannot be paired, so only kItems follows any window-level
  // name change.
  if (before.items.size() != after.items.size()) {
    changes.push_back({AccessibleChange::kItems, -1});
    return changes;
  }
  for (size_t i = 0; i < after.items.size(); ++i) {
    const AccessibleItem& was = before.items[i];
    const AccessibleItem& is = after.items[i];
    const int item = static_cast<int>(i);
    // A changed role also counts as a different list; changes already gathered for earlier items
    // stay ahead of kItems.
    if (was.role != is.role) {
      changes.push_back({AccessibleChange::kItems, -1});
      return changes;
    }
    if (was.name != is.name) changes.push_back({AccessibleChange::kName, item});
    // The focus bit is masked because focus moves are told on their own: states 33 and 32
    // (focusable with and without focus) count as no change.
    if ((was.state & ~kAccessibleFocused) != (is.state & ~kAccessibleFocused))
      changes.push_back({AccessibleChange::kState, item});
  }
  return changes;
}

std::vector<AccessibleItem> DescribeRows(const RowArray& rows, const ListRowsView& view,
                                         const AccessibleActionTexts& actions) {
  std::vector<AccessibleItem> items;
  items.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const _QnItemListDB& row = rows[i];
    const int at = static_cast<int>(i);
    AccessibleItem item;
    // A row whose rect comes back with no height is treated as out of view.
    item.bounds = RowRect(view.heights, view.first, view.client_width, view.client_height, at);
    if (item.bounds.bottom <= item.bounds.top) item.state |= kAccessibleOffscreen;
    // A separator still gets an item so that indexes keep matching rows, but it has no name, focus
    // or action.
    if (row.kind == kRowSeparator) {
      item.role = AccessibleRole::kSeparator;
      items.push_back(std::move(item));
      continue;
    }
    item.name = FieldText(row.name);
    item.role = AccessibleRole::kMenuItem;
    item.state |= kAccessibleFocusable;
    if (at == view.hot) item.state |= kAccessibleFocused;
    if (row.kind == kRowFolder) {
      item.state |= kAccessibleHasPopup;
      if (at == view.open_folder) item.state |= kAccessibleExpanded;
      item.default_action = actions.open;
    } else {
      item.default_action = actions.choose;
    }
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace tessaro
