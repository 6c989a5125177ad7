// The key capture dialog for screen readers: a dialog whose value is the
// combination captured so far, with the text it shows and its ok, cancel
// and close widgets; a reader's default action clicks the widget.
#include "catalog/catalogues/language_table.h"
#include "catalog/common/utf.h"
#include "ui/key_capture/key_input_dlg_win.h"

namespace tessaro {

PanelFocus KeyInputDlg::ReaderOrder() {
  PanelFocus order;
  order.order = {{&ok_, 0}, {&cancel_, 0}, {&close_, 0}};
  return order;
}

AccessibleView KeyInputDlg::DescribeForReader() {
  AccessibleView view;
  view.role = AccessibleRole::kDialog;
  view.name = FieldText(panel_.caption);
  view.value = capture_.display_text();
  AccessibleItem shown;
  shown.name = capture_.ShownText(LanguageText(u"wait key"), LanguageText(u"slowdown key tip"));
  shown.role = AccessibleRole::kText;
  shown.bounds = {0, panel_.title_bar.bottom, panel_.client.right, panel_.bottom_bar.top};
  view.items.push_back(std::move(shown));
  const WidgetSpeech close{&close_, LanguageText(u"accessible close"), false};
  for (AccessibleItem& item : DescribeWidgets(ReaderOrder(), {&close, 1}, CurrentActionTexts()))
    view.items.push_back(std::move(item));
  return view;
}

void KeyInputDlg::DoReaderAction(int item) {
  // Item 0 is the text; the widgets follow.
  PanelWidget* widget = ItemWidget(ReaderOrder(), item - 1);
  if (widget && TakesPart(*widget)) ClickWidget(*widget);
}

}  // namespace tessaro
