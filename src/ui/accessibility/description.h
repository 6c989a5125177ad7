// What a screen reader is told of one hand-drawn window, apart from the
// system's interfaces: the window's name, role and value, and each part it
// draws (a widget, a list row) with its name, role, state, default action
// and place. Built afresh from the window's own data whenever asked, so it
// never outlives what it describes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "catalog/catalogues/menu_row.h"
#include "ui/panel/focus.h"
#include "ui/pictures/pixel_rect.h"

namespace tessaro {

enum class AccessibleRole : int32_t {
  kClient,  // a window's client area
  kDialog,
  kPopupMenu,
  kPushButton,
  kCheckBox,
  kMenuItem,
  kSeparator,
  kText,
};

// State flags, combined.
inline constexpr uint32_t kAccessibleFocused = 1u << 0;
inline constexpr uint32_t kAccessibleChecked = 1u << 1;
inline constexpr uint32_t kAccessibleUnavailable = 1u << 2;
inline constexpr uint32_t kAccessibleHasPopup = 1u << 3;
inline constexpr uint32_t kAccessibleExpanded = 1u << 4;
inline constexpr uint32_t kAccessibleFocusable = 1u << 5;
inline constexpr uint32_t kAccessibleOffscreen = 1u << 6;  // scrolled out of the list's view

struct AccessibleItem {
  std::u16string name;
  AccessibleRole role = AccessibleRole::kText;
  uint32_t state = 0;
  std::u16string default_action;  // empty: none
  PixelRect bounds;               // client coordinates
};

struct AccessibleView {
  std::u16string name;
  std::u16string value;
  AccessibleRole role = AccessibleRole::kClient;
  std::vector<AccessibleItem> items;

  // The item with the focus, or -1.
  int Focused() const;
};

// The default actions' names in the current language.
struct AccessibleActionTexts {
  std::u16string press;    // a push button
  std::u16string check;    // an unchecked check box
  std::u16string uncheck;  // a checked one
  std::u16string choose;   // a list's item
  std::u16string open;     // a list's folder
};
AccessibleActionTexts CurrentActionTexts();

// How a widget is spoken beyond its drawn text: a name where it draws none
// or more is to be said, and whether it opens a list.
struct WidgetSpeech {
  const PanelWidget* widget = nullptr;
  std::u16string name;  // empty: the widget's text
  bool has_popup = false;
};

// The shown widgets in focus order. The stop whose ring shows is focused;
// a disabled widget is unavailable, the others focusable.
std::vector<AccessibleItem> DescribeWidgets(const PanelFocus& focus, std::span<const WidgetSpeech> speech,
                                            const AccessibleActionTexts& actions);
// The item DescribeWidgets gives `widget`, or -1 when it is not shown;
// the widget of an item, or null.
int WidgetItem(const PanelFocus& focus, const PanelWidget* widget);
PanelWidget* ItemWidget(const PanelFocus& focus, int item);

// What changed for a reader between two descriptions of one window, to
// tell those listening: an item's name, its state beyond the focus (which
// is told as it moves), or which items there are.
enum class AccessibleChange : int32_t { kName, kState, kItems };
struct ItemChange {
  AccessibleChange change = AccessibleChange::kItems;
  int item = -1;  // -1: the window itself
  bool operator==(const ItemChange&) const = default;
};
std::vector<ItemChange> ChangesBetween(const AccessibleView& before, const AccessibleView& after);

// A popup list's rows: items and folders as menu items (a folder has a
// popup, expanded while its child list is open), separators as such. The
// highlighted row is focused. Rows stack from the client's top inset
// beginning at `first`; those out of view are offscreen.
struct ListRowsView {
  std::span<const int> heights;
  int first = 0;
  int hot = -1;
  int open_folder = -1;
  int client_width = 0;
  int client_height = 0;
};
std::vector<AccessibleItem> DescribeRows(const RowArray& rows, const ListRowsView& view,
                                         const AccessibleActionTexts& actions);

}  // namespace tessaro
