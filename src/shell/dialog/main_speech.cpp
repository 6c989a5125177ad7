/*
 * Builds what a screen reader is told of the main window: close, minimise and the widgets that
 * open a list come first, then each visible marker with a spoken name, all passed with the focus
 * order to DescribeWidgets.
 */
#include "shell/dialog/main_speech.h"

#include <string>
#include <vector>

#include "catalog/catalogues/language_table.h"
#include "catalog/common/utf.h"

namespace tessaro {
namespace {

// "<button> <action>", and ", Profile: <program>" while a profile shows;
// label k names the k-th shown marker.
std::u16string MarkerName(const MainPanelWidgets& main, int marker, std::u16string_view profile) {
  // Counts the visible markers before this one, so with marker 0 hidden and markers 1 and 2 shown,
  // marker 2 takes number label 1.
  int shown = 0;
  for (int i = 0; i < marker; ++i) shown += main.markers[i].visible ? 1 : 0;
  std::u16string name(FieldText(main.marker_numbers[shown].text));
  // The space goes in only after a non-empty number.
  if (!name.empty()) name += u' ';
  name += FieldText(main.markers[marker].text);
  if (!profile.empty()) name += u", " + LanguageText(u"profile shown") + u" " + std::u16string(profile);
  return name;
}

}  // namespace

AccessibleView DescribeMainWindow(const MainPanelWidgets& main, std::u16string_view profile,
                                  const AccessibleActionTexts& actions) {
  std::vector<WidgetSpeech> speech = {
      {&main.close, LanguageText(u"accessible close"), false},
      {&main.minimise, LanguageText(u"accessible minimise"), false},
      {&main.language, {}, true},
      {&main.profiles, {}, true},
      {&main.model_list, {}, true},
  };
  for (int i = 0; i < kMarkerCount; ++i)
    if (main.markers[i].visible) speech.push_back({&main.markers[i], MarkerName(main, i, profile), true});
  AccessibleView view;
  view.name = FieldText(main.panel.caption);
  view.role = AccessibleRole::kClient;
  view.items = DescribeWidgets(main.focus, speech, actions);
  return view;
}

}  // namespace tessaro
