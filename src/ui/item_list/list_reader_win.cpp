// The popup list for screen readers: a popup menu named after the folder
// it shows (a child list), its rows as menu items, the highlighted one
// focused; a reader's default action does what Enter on the row does.
#include <algorithm>

#include "catalog/common/utf.h"
#include "ui/item_list/item_list_win.h"

namespace tessaro {

AccessibleView QnItemList::DescribeForReader() {
  AccessibleView view;
  view.role = AccessibleRole::kPopupMenu;
  int open_folder = -1;
  if (child_ && child_->IsOpen()) {
    const auto folder = std::find_if(visible_.begin(), visible_.end(), [this](const _QnItemListDB& row) {
      return row.kind == kRowFolder && row.index == child_->filter_parent_;
    });
    if (folder != visible_.end()) open_folder = static_cast<int>(folder - visible_.begin());
  }
  if (parent_list_) {
    for (const _QnItemListDB& row : parent_list_->visible_)
      if (row.kind == kRowFolder && row.index == filter_parent_)
        view.name = FieldText(row.name);
  }
  RECT client{};
  GetClientRect(window(), &client);
  view.items =
      DescribeRows(visible_, {heights_, scroller_.State().first, hot_, open_folder, client.right, client.bottom},
                   CurrentActionTexts());
  return view;
}

void QnItemList::DoReaderAction(int item) {
  if (!IsOpen() || item < 0 || item >= static_cast<int>(visible_.size())) return;
  if (visible_[item].kind == kRowItem) {
    Deliver(visible_[item]);
  } else if (visible_[item].kind == kRowFolder) {
    HighlightByKey(item);
    OpenHotFolderByKey();
  }
}

void QnItemList::TellReaderOfFocus() {
  if (IsOpen() && hot_ >= 0) TellReaders(window(), EVENT_OBJECT_FOCUS, hot_);
}

}  // namespace tessaro
