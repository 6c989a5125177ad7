// What a screen reader hears of the main window: the window's caption and
// its shown widgets in focus order, the close and minimise widgets by name,
// each marker row as its button, its action and the profile shown, and the
// widgets that open a list as having one.
#pragma once

#include <string_view>

#include "shell/dialog/main_panel.h"
#include "ui/accessibility/description.h"

namespace tessaro {

// `profile`: the program whose profile the window shows, empty for the
// default assignments.
AccessibleView DescribeMainWindow(const MainPanelWidgets& main, std::u16string_view profile,
                                  const AccessibleActionTexts& actions);

}  // namespace tessaro
