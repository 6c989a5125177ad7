/*
 * Pins the panel's font choice, widget lists, pointer handling, measuring and layout arithmetic
 * against fakes. FakeFontProbe stands in for the system's family list and work-area width, and the
 * fake driver library records each VX_SetFontSize call so tests can count them. InitPanel makes
 * the family and size choice once into a shared UiFont and copies it into the panel's styles.
 * PanelHitTest turns pointer messages into hot, pressed and repaint state and runs a widget's
 * callback on a completed click.
 */
#include "ui/panel/panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/common/utf.h"
#include "support/fake_vxlib.h"
#include "ui/panel/layout.h"
#include "ui/panel/ui_font.h"

namespace tessaro {
namespace {

// Family lookups match by prefix, so a probed name matches any listed name beginning with it. Each
// lookup is counted so a test can tell whether the system was asked again; the counter is mutable
// because lookups are const.
class FakeFontProbe final : public FontProbe {
 public:
  FakeFontProbe(std::vector<std::u16string> families, int width) : families_(std::move(families)), width_(width) {}
  bool HasFamily(std::u16string_view name) const override {
    ++enumerations;
    for (const auto& f : families_)
      if (f.starts_with(name)) return true;
    return false;
  }
  int WorkAreaWidthAtCursor() const override { return width_; }
  mutable int enumerations = 0;

 private:
  std::vector<std::u16string> families_;
  int width_;
};

// Used only as a value: a family the probe lists, which the choice must come back as.
const std::u16string kJhengHei = u"\u5FAE\u8EDF\u6B63\u9ED1\u9AD4";

// The size is the work-area width divided by 100, never below 14, and the driver gets it truncated
// (25.6 becomes 25). With no family listed the fallback is used. In the case listing two families,
// the first is chosen under the probed name rather than the listed one, and only that case brings
// a text offset of 0.1.
TEST(UiFont, FamilyAndSizeComeFromTheSystemOnce) {
  const struct {
    std::vector<std::u16string> families;
    int work_area_width;
    std::u16string name;
    float size;
    int driver_size;
    float text_offset;
  } cases[] = {
      {{}, 1280, u"Tahoma", 14.0f, 14, 0.0f},  // 12.8 raised to the minimum
      {{}, 1920, u"Tahoma", 19.2f, 19, 0.0f},
      {{kJhengHei}, 2560, kJhengHei, 25.6f, 25, 0.0f},
      {{u"Meiryo2 UI", kJhengHei}, 1400, u"Meiryo2", 14.0f, 14, 0.1f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.work_area_width);
    // The fake library keeps its calls between cases, so it is cleared to count only this case's
    // calls.
    fake_vxlib::Reset();
    UiFont font;
    FakeFontProbe probe(c.families, c.work_area_width);
    SkinPanel panel;
    InitPanel(panel, font, probe);
    EXPECT_EQ(font.name, c.name);
    EXPECT_FLOAT_EQ(font.size, c.size);
    EXPECT_FLOAT_EQ(panel.text_offset, c.text_offset);
    const auto calls = fake_vxlib::CallsNamed("VX_SetFontSize");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, std::vector<int>{c.driver_size});
    EXPECT_EQ(calls[0].text, c.name);
  }
}

// A UiFont that already holds a choice is reused: the probe is not asked again and the driver is
// not told again, yet the new panel's styles still get the 19.2 size from the 1920-wide area.
TEST(UiFont, SecondPanelReusesTheChoice) {
  UiFont font;
  FakeFontProbe probe({u"Meiryo2"}, 1920);
  SkinPanel first;
  InitPanel(first, font, probe);
  const int enumerations = probe.enumerations;

  // Reset only after the first panel, so the empty call list below belongs to the second InitPanel
  // alone.
  fake_vxlib::Reset();
  SkinPanel second;
  InitPanel(second, font, probe);
  EXPECT_EQ(probe.enumerations, enumerations);
  EXPECT_TRUE(fake_vxlib::CallsNamed("VX_SetFontSize").empty());
  EXPECT_EQ(second.text_offset, 0.0f);
  EXPECT_FLOAT_EQ(second.panel_style.font_size, 19.2f);
}

// Resizing keeps the chosen family and tells the driver the new size truncated, with 38.4 becoming
// 38.
TEST(UiFont, ANewSizeIsToldToTheDriverLibraryAsTheChoiceWas) {
  UiFont font{u"Tahoma", 19.2f};
  fake_vxlib::Reset();
  ResizeUiFont(font, 38.4f);
  EXPECT_FLOAT_EQ(font.size, 38.4f);
  const auto calls = fake_vxlib::CallsNamed("VX_SetFontSize");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args, std::vector<int>{38});
  EXPECT_EQ(calls[0].text, u"Tahoma");
}

// InitPanel starts the panel over: registered widgets, the hot widget and the background layer are
// dropped. Each of the six styles then gets the chosen family and the 19.2 size.
TEST(InitPanel, StylesCarryTheChosenFontAndOldStateIsDropped) {
  UiFont font;
  FakeFontProbe probe({kJhengHei}, 1920);
  SkinPanel panel;
  PanelWidget widget;
  panel.widgets.push_back(&widget);
  panel.hot = &widget;
  panel.background = std::make_unique<PanelLayer>();
  InitPanel(panel, font, probe);
  EXPECT_TRUE(panel.widgets.empty());
  EXPECT_EQ(panel.hot, nullptr);
  EXPECT_EQ(panel.background, nullptr);
  for (const WidgetStyle* style : {&panel.caption_style, &panel.panel_style, &panel.button_style,
                                   &panel.button_hover_style, &panel.text_style, &panel.menu_style}) {
    EXPECT_EQ(std::u16string(style->font_name), kJhengHei);
    EXPECT_FLOAT_EQ(style->font_size, 19.2f);
  }
}

// A panel with default styles and a row of visible widgets 100 x 40 wide,
// 10 apart, starting at (10, 10).
class PanelHitTestTest : public ::testing::Test {
 protected:
  // Widget i spans x from 10 + 110i to 110 + 110i and y from 10 to 50, so X(i) is its centre and
  // kY lies inside every widget. Each callback records its widget's index, taken from user_value.
  void SetUp() override {
    calls.clear();
    for (size_t i = 0; i < std::size(widgets); ++i) {
      PanelWidget& w = widgets[i];
      w.rect = {10.0f + 110.0f * i, 10.0f, 100.0f, 40.0f};
      w.visible = true;
      w.user_value = static_cast<intptr_t>(i);
      w.callback = [](PanelWidget& clicked) { calls.push_back(static_cast<int>(clicked.user_value)); };
      ASSERT_TRUE(AddWidget(panel, w));
    }
  }
  // A point inside widget i.
  static int X(int i) { return 60 + 110 * i; }
  static constexpr int kY = 30;

  // A press then a release, both at kY; different x values release over another widget or over
  // none.
  void Click(int down_x, int up_x) {
    PanelHitTest(panel, kMessageLeftDown, down_x, kY);
    PanelHitTest(panel, kMessageLeftUp, up_x, kY);
  }

  SkinPanel panel;
  PanelWidget widgets[3];
  // Static so the capture-free callbacks can reach it; SetUp empties it because it outlives each
  // test.
  static inline std::vector<int> calls;
};

// Each completed click calls the widget once and flips checked, so two clicks leave it unchecked
// after two calls.
TEST_F(PanelHitTestTest, ClickCallsTheWidgetOnceAndTogglesIt) {
  Click(X(1), X(1));
  EXPECT_EQ(calls, std::vector<int>{1});
  EXPECT_TRUE(widgets[1].checked);
  Click(X(1), X(1));
  EXPECT_FALSE(widgets[1].checked);
  EXPECT_EQ(calls.size(), 2u);
}

// A click counts only when the release lands on the pressed widget, and a release with no press
// before it does nothing.
TEST_F(PanelHitTestTest, ReleaseAwayFromThePressedWidgetCallsNothing) {
  Click(X(0), X(2));                              // released on another widget
  Click(X(0), 5);                                 // released outside every widget
  PanelHitTest(panel, kMessageLeftUp, X(1), kY);  // release without a press
  EXPECT_TRUE(calls.empty());
  for (const PanelWidget& w : widgets) EXPECT_FALSE(w.checked);
}

// twin has the same rectangle as widgets[0], so only the panel tells them apart. The release in
// the other panel ends the press, and the final release in the first panel then finds none.
TEST_F(PanelHitTestTest, PressInOnePanelDoesNotClickTheSameIndexInAnother) {
  SkinPanel other;
  PanelWidget twin = widgets[0];
  twin.user_value = 99;
  AddWidget(other, twin);
  PanelHitTest(panel, kMessageLeftDown, X(0), kY);
  PanelHitTest(other, kMessageLeftUp, X(0), kY);
  PanelHitTest(panel, kMessageLeftUp, X(0), kY);  // the press was forgotten
  EXPECT_TRUE(calls.empty());
}

// Message 0x0200 is the one these tests use to move the pointer. Over a disabled, hidden or
// inactive widget it returns false and changes nothing, and a click there neither calls the widget
// nor alters its state, so the inactive one stays inactive.
TEST_F(PanelHitTestTest, DisabledHiddenAndInactiveWidgetsAreNeverHotOrCalled) {
  widgets[0].disabled = true;
  widgets[1].visible = false;
  widgets[2].state = WidgetState::kInactive;
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(PanelHitTest(panel, 0x0200, X(i), kY));
    Click(X(i), X(i));
    EXPECT_EQ(panel.hot, nullptr);
    EXPECT_FALSE(panel.pointer_over_widget);
    EXPECT_FALSE(panel.repaint_pending);
  }
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(widgets[0].state, WidgetState::kNormal);
  EXPECT_EQ(widgets[1].state, WidgetState::kNormal);
  EXPECT_EQ(widgets[2].state, WidgetState::kInactive);
}

// Entering makes the widget hot and hovered, a press makes it pressed, and the release returns it
// to hover while the pointer stays. Moving off every widget returns it to normal and clears hot.
TEST_F(PanelHitTestTest, StatesFollowThePointer) {
  EXPECT_TRUE(PanelHitTest(panel, 0x0200, X(1), kY));
  EXPECT_EQ(panel.hot, &widgets[1]);
  EXPECT_EQ(widgets[1].state, WidgetState::kHover);
  PanelHitTest(panel, kMessageLeftDown, X(1), kY);
  EXPECT_EQ(widgets[1].state, WidgetState::kPressed);
  PanelHitTest(panel, kMessageLeftUp, X(1), kY);
  EXPECT_EQ(widgets[1].state, WidgetState::kHover);
  EXPECT_FALSE(PanelHitTest(panel, 0x0200, 5, 5));
  EXPECT_EQ(widgets[1].state, WidgetState::kNormal);
  EXPECT_EQ(panel.hot, nullptr);
}

// The repaint area covers each changed widget's rectangle grown by 4 on every side. Widget 0 spans
// 10..110 by 10..50, giving 6..114 by 6..54. Moving from widget 0 to widget 2 (230..330) unions
// both, so right becomes 334.
TEST_F(PanelHitTestTest, RepaintAreaCoversTheChangedWidgetsOnly) {
  PanelHitTest(panel, 0x0200, X(0), kY);
  ASSERT_TRUE(panel.repaint_pending);
  EXPECT_EQ(panel.repaint.left, 6);
  EXPECT_EQ(panel.repaint.top, 6);
  EXPECT_EQ(panel.repaint.right, 114);
  EXPECT_EQ(panel.repaint.bottom, 54);

  panel.repaint_pending = false;
  PanelHitTest(panel, 0x0200, X(0) + 1, kY);  // still on widget 0: no change
  EXPECT_FALSE(panel.repaint_pending);

  PanelHitTest(panel, 0x0200, X(2), kY);  // leaves 0, enters 2; 1 unchanged
  ASSERT_TRUE(panel.repaint_pending);
  EXPECT_EQ(panel.repaint.left, 6);
  EXPECT_EQ(panel.repaint.right, 334);
}

// The callback runs after hot, pointer_over_widget and repaint_pending are set. A pointer move fed
// to the panel from inside it is not undone when the click returns, so widget 0 ends normal rather
// than hovered.
TEST_F(PanelHitTestTest, CallbackRunsWithThePanelUpToDate) {
  // Static so the capture-free callback can use them.
  static SkinPanel* seen_panel;
  static bool saw_consistent_panel;
  seen_panel = &panel;
  saw_consistent_panel = false;
  widgets[0].callback = [](PanelWidget& w) {
    saw_consistent_panel = seen_panel->hot == &w && seen_panel->pointer_over_widget && seen_panel->repaint_pending;
    // A modal loop inside the callback feeds the panel again.
    PanelHitTest(*seen_panel, 0x0200, 5, 5);
  };
  PanelHitTest(panel, 0x0200, X(0), kY);
  panel.repaint_pending = false;
  Click(X(0), X(0));
  EXPECT_TRUE(saw_consistent_panel);
  EXPECT_EQ(widgets[0].state, WidgetState::kNormal);  // the nested move stands
}

// Only style sizes left at their default take the panel style's 17.5; the pressed style's own 12
// is kept.
TEST(AddWidget, FillsOnlyMissingFontSizes) {
  SkinPanel panel;
  panel.panel_style.font_size = 17.5f;
  PanelWidget widget;
  widget.style_pressed.font_size = 12.0f;
  ASSERT_TRUE(AddWidget(panel, widget));
  EXPECT_FLOAT_EQ(widget.style_normal.font_size, 17.5f);
  EXPECT_FLOAT_EQ(widget.style_hover.font_size, 17.5f);
  EXPECT_FLOAT_EQ(widget.style_disabled.font_size, 17.5f);
  EXPECT_FLOAT_EQ(widget.style_pressed.font_size, 12.0f);
}

// Once a list holds kMaxWidgets or kMaxLabels entries, adding returns false and the list stays the
// same size.
TEST(AddWidget, ListsStopAtTheirCapacity) {
  SkinPanel panel;
  PanelWidget widget;
  PanelLabel label;
  for (size_t i = 0; i < kMaxWidgets; ++i) ASSERT_TRUE(AddWidget(panel, widget));
  for (size_t i = 0; i < kMaxLabels; ++i) ASSERT_TRUE(AddLabel(panel, label));
  EXPECT_FALSE(AddWidget(panel, widget));
  EXPECT_FALSE(AddLabel(panel, label));
  EXPECT_EQ(panel.widgets.size(), kMaxWidgets);
  EXPECT_EQ(panel.labels.size(), kMaxLabels);
}

// A disabled widget takes its disabled style in every state; otherwise the state picks the style,
// and kInactive falls back to the normal one.
TEST(ActiveStyle, DisabledWinsOverEveryState) {
  PanelWidget widget;
  const struct {
    WidgetState state;
    bool disabled;
    const WidgetStyle* expected;
  } cases[] = {
      {WidgetState::kNormal, false, &widget.style_normal},   {WidgetState::kHover, false, &widget.style_hover},
      {WidgetState::kPressed, false, &widget.style_pressed}, {WidgetState::kInactive, false, &widget.style_normal},
      {WidgetState::kHover, true, &widget.style_disabled},   {WidgetState::kPressed, true, &widget.style_disabled},
  };
  for (const auto& c : cases) {
    widget.state = c.state;
    widget.disabled = c.disabled;
    EXPECT_EQ(&ActiveStyle(widget), c.expected) << static_cast<int>(c.state) << c.disabled;
  }
}

// The box's width is 24 plus the measured text width, so 80.4 gives 104.4. It asks for a paint
// only when the whole-pixel width changes: 80.9 gives 104.9, which truncates to the same 104,
// while 60.0 gives 84.
TEST(Measure, CheckBoxAsksForAnotherPaintOnlyWhenItsWidthChanges) {
  PanelWidget box;
  box.kind = WidgetKind::kCheckBox;
  box.rect = {0, 0, 30, 20};
  EXPECT_TRUE(ApplyCheckBoxMeasure(box, 80.4f, 18.0f));  // grew: 24 + 80.4
  EXPECT_FLOAT_EQ(box.rect.width, 104.4f);
  EXPECT_FLOAT_EQ(box.measured_width, 80.4f);
  EXPECT_FLOAT_EQ(box.measured_height, 18.0f);
  EXPECT_FALSE(ApplyCheckBoxMeasure(box, 80.4f, 18.0f));  // same text
  EXPECT_FALSE(ApplyCheckBoxMeasure(box, 80.9f, 18.0f));  // same whole pixels
  EXPECT_TRUE(ApplyCheckBoxMeasure(box, 60.0f, 18.0f));   // shrank
}

// A push button is sized only while remeasure is set. Text 50 wide at font size 10 gives width 72,
// and remeasure is then cleared, so a later 90 is ignored.
TEST(Measure, PushButtonIsSizedToItsTextOnce) {
  PanelWidget button;
  button.rect = {0, 0, 10, 20};
  button.style_normal.font_size = 10.0f;
  EXPECT_FALSE(ApplyPushButtonMeasure(button, 50.0f));
  EXPECT_FLOAT_EQ(button.rect.width, 10.0f);
  button.remeasure = true;
  EXPECT_TRUE(ApplyPushButtonMeasure(button, 50.0f));
  EXPECT_FLOAT_EQ(button.rect.width, 72.0f);
  EXPECT_FALSE(button.remeasure);
  EXPECT_FALSE(ApplyPushButtonMeasure(button, 90.0f));
}

// Bars are placed only when title_bar.left holds kAutoLayoutBars. In an 800 by 600 client with
// caption size 20, the title bar takes rows 1..37 and the bottom bar 552..599. A title bar given
// as plain numbers is left as it is.
TEST(Layout, BarsAreLaidOutOnlyWhenAsked) {
  SkinPanel panel;
  panel.client = {0, 0, 800, 600};
  panel.caption_style.font_size = 20.0f;
  panel.title_bar = {kAutoLayoutBars, 0, 0, 0};
  LayoutBars(panel);
  EXPECT_EQ(
      (std::vector<int>{panel.title_bar.left, panel.title_bar.top, panel.title_bar.right, panel.title_bar.bottom}),
      (std::vector<int>{0, 1, 799, 37}));
  EXPECT_EQ(
      (std::vector<int>{panel.bottom_bar.left, panel.bottom_bar.top, panel.bottom_bar.right, panel.bottom_bar.bottom}),
      (std::vector<int>{1, 552, 799, 599}));

  panel.title_bar = {0, 1, 500, 30};
  LayoutBars(panel);
  EXPECT_EQ(panel.title_bar.right, 500);
}

// The icon is a square of 36 less twice the inset of 7, which is 22. The text starts at 41 with an
// icon and at 5 without one.
TEST(Layout, CaptionIconIsInsetAndPushesTheText) {
  SkinPanel panel;
  panel.client = {0, 0, 800, 600};
  panel.scale = 0.5f;
  panel.caption_style.font_size = 20.0f;  // caption box 36 high, inset 7
  panel.text_offset = 0.1f;
  const CaptionLayout with_icon = LayoutCaption(panel, true);
  EXPECT_FLOAT_EQ(with_icon.icon.x, 7.0f);
  EXPECT_FLOAT_EQ(with_icon.icon.y, 8.0f);
  EXPECT_FLOAT_EQ(with_icon.icon.width, 22.0f);
  EXPECT_FLOAT_EQ(with_icon.text.x, 41.0f);
  EXPECT_FLOAT_EQ(with_icon.text.y, 3.0f);
  EXPECT_FLOAT_EQ(LayoutCaption(panel, false).text.x, 5.0f);
}

// The cases fit a quarter of the font size taken down to an even number, with 4 as the floor: 28
// gives 7 and then 6, while 8 gives 2 and then 4.
TEST(Layout, CornerRadiusIsEvenAndAtLeastFour) {
  const std::pair<float, int> cases[] = {{8.0f, 4}, {20.0f, 4}, {24.0f, 6}, {28.0f, 6}, {44.0f, 10}};
  for (const auto& [font_size, radius] : cases) EXPECT_EQ(CornerRadius(font_size), radius) << font_size;
}

// Over a texture each colour channel is halved (0x80 to 0x40, 0xC0 to 0x60) and the alphas are
// replaced, lower at the start than at the end. Without a texture the fill colours pass unchanged.
TEST(Layout, BodyOverATextureIsDarkAndTranslucent) {
  WidgetStyle style;
  style.fill = 0xFF8040C0;
  style.fill2 = 0xFF204060;
  const Gradient plain = BodyGradient(style, false);
  EXPECT_EQ(plain.start, 0xFF8040C0u);
  EXPECT_EQ(plain.end, 0xFF204060u);
  const Gradient textured = BodyGradient(style, true);
  EXPECT_EQ(textured.start, 0x0A402060u);
  EXPECT_EQ(textured.end, 0x50102030u);
}

// Language 1042 gets its own family for every use, 1041 only for widgets, and any other language
// keeps the base family.
TEST(Layout, LanguagesWithTheirOwnScriptsGetTheirFamily) {
  const struct {
    int32_t language;
    FontUse use;
    std::u16string_view family;
  } cases[] = {
      {1033, FontUse::kWidget, u"Base"},         {1042, FontUse::kCaption, u"Malgun Gothic"},
      {1042, FontUse::kLabel, u"Malgun Gothic"}, {1041, FontUse::kWidget, u"Meiryo"},
      {1041, FontUse::kCaption, u"Base"},        {1041, FontUse::kLabel, u"Base"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FamilyFor(u"Base", c.language, c.use), c.family) << c.language << static_cast<int>(c.use);
}

// A program's name too long for the profile widget ends with "…" (each
// unit 10 wide here).
TEST(FitWithEllipsis, ALongNameEndsWithAnEllipsisWithinTheRoom) {
  // Every UTF-16 unit measures 10, so the room divided by 10 is the number of units that fit,
  // ellipsis included: nine units and the ellipsis make exactly 100.
  const auto width = [](std::u16string_view text) { return 10.0f * static_cast<float>(text.size()); };
  EXPECT_EQ(FitWithEllipsis(u"editor.exe", 100, width), u"editor.exe");
  EXPECT_EQ(FitWithEllipsis(u"a-very-long-program-name.exe", 100, width), u"a-very-lo\u2026");
  // When not one unit fits beside it, the ellipsis stands alone even though it is wider than the
  // room.
  EXPECT_EQ(FitWithEllipsis(u"abc", 5, width), u"\u2026");
  EXPECT_EQ(FitWithEllipsis(u"", 0, width), u"");
  // A character of two units is never cut in half.
  EXPECT_EQ(FitWithEllipsis(u"ab\U0001F600cdef", 40, width), u"ab\u2026");
  // With room 50 the two-unit character fits whole: two units, its two and the ellipsis make five.
  // With room 40 it would leave no space for the ellipsis, so it is dropped.
  EXPECT_EQ(FitWithEllipsis(u"ab\U0001F600cdef", 50, width), u"ab\U0001F600\u2026");
}

}  // namespace
}  // namespace tessaro
