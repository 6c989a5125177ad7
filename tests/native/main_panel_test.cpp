// The main window's panel laid out again after a change of the display
// scale: as a window started at the new size lays it out, with what changed
// since its own start kept, high contrast too.
#include "shell/dialog/main_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "catalog/common/utf.h"
#include "ui/panel/high_contrast.h"
#include "ui/panel/layout.h"
#include "ui/panel/ui_font.h"

namespace tessaro {
namespace {

// These handlers are empty; the test only compares the callback pointers wired into each widget,
// and both panels get them from Handlers().
void OnReset(PanelWidget&) {}
void OnMarker(PanelWidget&) {}

MainWidgetHandlers Handlers() {
  MainWidgetHandlers handlers;
  handlers.reset = &OnReset;
  handlers.open_function_menu = &OnMarker;
  return handlers;
}

// The panel as the main dialog makes it at start for a window of the
// given size, with its font already chosen at font_size.
void Start(MainPanelWidgets& main, int width, int height, float font_size) {
  UiFont font{u"Tahoma", font_size};
  SkinPanel& panel = main.panel;
  panel.client = {0, 0, width, height};
  // Scale follows the width against a base of 2400 pixels: 1152 gives 0.48 and 1440 gives 0.6, the
  // scale passed to RescaleMainPanel. Font sizes keep the same ratio, since 19.2 / 0.48 and 24 /
  // 0.6 are both 40.
  panel.scale = width / 2400.0f;
  InitPanel(panel, font, PlatformFontProbe());
  // Both panels take this same path before LayoutBars, which the later comparisons of the title
  // and bottom bars rely on.
  panel.title_bar.left = kAutoLayoutBars;
  LayoutBars(panel);
  // Both panels are built from the same state, so their widget and label lists line up index by
  // index.
  MainPanelState state;
  state.has_update_url = true;
  AddMainWidgets(main, Handlers(), state);
}

void ExpectSameRect(const RectF& actual, const RectF& expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.width, expected.width);
  EXPECT_FLOAT_EQ(actual.height, expected.height);
}

std::u16string Text(const char16_t* field) { return field; }

TEST(RescaleMainPanel, LaysOutAsAStartAtTheNewSizeAndKeepsWhatChangedSince) {
  MainPanelWidgets rescaled;
  // The panel to rescale starts smaller. It then gets the changes a live window collects: ticked
  // checks, field texts, shown markers and their numbers, visible buttons, a drawn background and
  // high contrast colours.
  Start(rescaled, 1152, 768, 19.2f);
  // What the settings, the user and the marker column changed since.
  rescaled.left_hand.checked = true;
  rescaled.slowdown.checked = true;
  CopyToField(u"Ctrl + Alt", rescaled.modifier.text, kWidgetTextLength);
  CopyToField(u"Deutsch", rescaled.language.text, kWidgetTextLength);
  rescaled.markers[2].visible = true;
  CopyToField(u"Copy", rescaled.markers[2].text, kWidgetTextLength);
  rescaled.marker_numbers[2].visible = true;
  CopyToField(u"Tilt left 3", rescaled.marker_numbers[2].text, kLabelTextLength);
  rescaled.button_setting_heading.visible = true;
  rescaled.reset.visible = true;
  rescaled.check_for_updates.visible = true;  // placed by the renderer
  rescaled.panel.background = std::make_unique<PanelLayer>();
  const SystemColors contrast{0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005, 0xFF000006, 0xFF000007};
  ApplyHighContrast(rescaled.panel, contrast);

  RescaleMainPanel(rescaled, Handlers(), {0, 0, 1440, 960}, 0.6f, 24.0f);

  // The reference is a panel started directly at the new size.
  MainPanelWidgets started;
  Start(started, 1440, 960, 24.0f);
  const SkinPanel& a = rescaled.panel;
  const SkinPanel& b = started.panel;
  EXPECT_FLOAT_EQ(a.scale, 0.6f);
  EXPECT_EQ(a.client.right, 1440);
  EXPECT_EQ(a.client.bottom, 960);
  EXPECT_EQ(a.title_bar.bottom, b.title_bar.bottom);
  EXPECT_EQ(a.bottom_bar.top, b.bottom_bar.top);
  EXPECT_EQ(a.bottom_bar.right, b.bottom_bar.right);
  EXPECT_FLOAT_EQ(a.caption_style.font_size, 24.0f);
  EXPECT_FLOAT_EQ(a.button_style.font_size, 24.0f);
  EXPECT_EQ(a.background, nullptr);  // drawn again at the new size
  ASSERT_EQ(a.widgets.size(), b.widgets.size());
  // Every widget must match the fresh start in its rect, in the font size of its normal and hover
  // styles, and in its handler.
  for (size_t i = 0; i < a.widgets.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectSameRect(a.widgets[i]->rect, b.widgets[i]->rect);
    EXPECT_FLOAT_EQ(a.widgets[i]->style_normal.font_size, b.widgets[i]->style_normal.font_size);
    EXPECT_FLOAT_EQ(a.widgets[i]->style_hover.font_size, b.widgets[i]->style_hover.font_size);
    EXPECT_EQ(a.widgets[i]->callback, b.widgets[i]->callback);
  }
  ASSERT_EQ(a.labels.size(), b.labels.size());
  for (size_t i = 0; i < a.labels.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectSameRect(a.labels[i]->rect, b.labels[i]->rect);
    EXPECT_FLOAT_EQ(a.labels[i]->style.font_size, b.labels[i]->style.font_size);
  }

  // The state changes survive the rescale, while the layout comes from the new size.
  EXPECT_TRUE(rescaled.left_hand.checked);
  EXPECT_TRUE(rescaled.slowdown.checked);
  EXPECT_EQ(Text(rescaled.modifier.text), u"Ctrl + Alt");
  EXPECT_EQ(Text(rescaled.language.text), u"Deutsch");
  EXPECT_TRUE(rescaled.markers[2].visible);
  EXPECT_FALSE(rescaled.markers[3].visible);
  EXPECT_EQ(Text(rescaled.markers[2].text), u"Copy");
  EXPECT_TRUE(rescaled.marker_numbers[2].visible);
  EXPECT_EQ(Text(rescaled.marker_numbers[2].text), u"Tilt left 3");
  EXPECT_TRUE(rescaled.button_setting_heading.visible);
  EXPECT_TRUE(rescaled.reset.visible);
  EXPECT_TRUE(rescaled.global_setting_heading.visible);
  // Hidden, so that the next paint places it at the new size.
  EXPECT_FALSE(rescaled.check_for_updates.visible);
  // Every widget in each state, the translucent ones too.
  EXPECT_EQ(a.high_contrast, contrast);
  // High contrast is applied again after the rescale, to every widget.
  for (const PanelWidget* widget : a.widgets) {
    EXPECT_EQ(widget->style_normal.fill, contrast.button_face);
    EXPECT_EQ(widget->style_disabled.text, contrast.gray_text);
  }
}

}  // namespace
}  // namespace tessaro

namespace tessaro {
namespace {

TEST(MainPanelFocus, TabWalksTheWindowInReadingOrderAndTheArrowsTheShownMarkers) {
  MainPanelWidgets main;
  Start(main, 1200, 900, 14.0f);
  for (int i = 0; i < 3; ++i) main.markers[i].visible = true;
  main.reset.visible = true;
  main.check_for_updates.visible = true;
  // Tab visits the widgets in this order and then wraps to profiles. The three shown markers form
  // a single stop, entered at markers[0].
  const PanelWidget* tab_order[] = {
      &main.profiles, &main.language,  &main.minimise, &main.close,    &main.markers[0],
      &main.reset,    &main.left_hand, &main.slowdown, &main.modifier, &main.check_for_updates,
      &main.profiles};
  for (const PanelWidget* expected : tab_order) {
    MoveFocus(main.focus, FocusMove::kNext);
    EXPECT_EQ(main.focus.focused, expected);
  }
  // After the wrap, focus is on profiles, so no marker is lit.
  EXPECT_EQ(LitMarkerWidget(main), -1);

  main.focus.focused = &main.markers[0];
  // kDown moves through the shown markers only, so three moves from markers[0] stop at markers[2].
  MoveFocus(main.focus, FocusMove::kDown);
  MoveFocus(main.focus, FocusMove::kDown);
  MoveFocus(main.focus, FocusMove::kDown);
  EXPECT_EQ(main.focus.focused, &main.markers[2]) << "the arrows stop at the last shown marker";
  EXPECT_EQ(LitMarkerWidget(main), 2) << "the focused row lights its marker";
  // A hovered marker wins over the focused one.
  main.panel.hot = &main.markers[1];
  EXPECT_EQ(LitMarkerWidget(main), 1) << "the pointer's marker comes first";
  main.panel.hot = nullptr;
  // kPrevious leaves the marker group for the stop before it. The following kNext enters again at
  // the first marker, not at the one that was left.
  MoveFocus(main.focus, FocusMove::kPrevious);
  EXPECT_EQ(main.focus.focused, &main.close);
  MoveFocus(main.focus, FocusMove::kNext);
  EXPECT_EQ(main.focus.focused, &main.markers[0]);
}

}  // namespace
}  // namespace tessaro
