// Renders panels with known styles into a memory bitmap and reads pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "catalog/common/utf.h"
#include "ui/dialog/gdi_raii_win.h"
#include "ui/panel/panel.h"
#include "ui/panel/render_win.h"

namespace tessaro {
namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr uint32_t kTop = 0xFFFF0000;
constexpr uint32_t kBottom = 0xFF0000FF;
constexpr uint32_t kBody = 0xFF00FF00;
constexpr uint32_t kStatus = 0xFF404040;

// Drops the alpha byte so comparisons ignore whatever alpha the renderer leaves in the bitmap.
uint32_t Rgb(uint32_t argb) { return argb & 0xFFFFFF; }

// In 0xAARRGGBB, shift 0 is blue, 8 is green and 16 is red.
int Channel(uint32_t color, int shift) { return static_cast<int>((color >> shift) & 0xFF); }

// Each channel within tolerance.
bool Near(uint32_t actual, uint32_t expected, int tolerance) {
  // Alpha is not compared.
  for (int shift : {0, 8, 16})
    if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > tolerance) return false;
  return true;
}

// Interpolates each channel linearly, and the float-to-int cast truncates. Example: from 0xFF0000
// to 0x0000FF at t=0.5, red is 255-127.5, giving 127, and blue is 127.5, giving 127, so the result
// is 0x7F007F.
uint32_t Mix(uint32_t from, uint32_t to, float t) {
  uint32_t out = 0;
  for (int shift : {0, 8, 16})
    out |= static_cast<uint32_t>(Channel(from, shift) + (Channel(to, shift) - Channel(from, shift)) * t) << shift;
  return out;
}

// One GDI+ session for the whole program, as in Tessaro.exe.
class GdiplusEnvironment final : public ::testing::Environment {
 public:
  // GDI+ starts before the first test and shuts down after the last one.
  void SetUp() override { session_ = std::make_unique<GdiplusSession>(); }
  void TearDown() override { session_.reset(); }

 private:
  std::unique_ptr<GdiplusSession> session_;
};
// gtest takes ownership of the environment; the variable exists only so registration happens
// during static initialisation.
const auto* const gdiplus_environment = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

class PanelRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A bitmap that failed to create stops the test before anything is drawn.
    ASSERT_TRUE(target_);
    panel_.client = {0, 0, kWidth, kHeight};
    panel_.scale = 0.5f;
    panel_.title_bar.left = kAutoLayoutBars;
    CopyToField(u"Panel", panel_.caption, kCaptionLength);
    panel_.caption_style.font_size = 20.0f;  // title bar 1..37, caption box 36 high
    CopyToField(u"Tahoma", panel_.caption_style.font_name, kFontNameLength);
    panel_.caption_style.fill = kTop;
    panel_.caption_style.fill2 = kBottom;
    // With angle 90 the tests expect fill at the top of the title bar, blending to fill2 at its
    // bottom.
    panel_.caption_style.angle = 90.0f;
    panel_.caption_style.text = 0xFFFFFFFF;
    // A single body colour lets body pixels be compared exactly.
    panel_.panel_style.fill = panel_.panel_style.fill2 = kBody;
    panel_.panel_style.font_size = 20.0f;
    panel_.status_style.fill = kStatus;
  }

  // A visible widget with a distinct fill for each state.
  PanelWidget& Widget(WidgetKind kind, RectF rect) {
    // The fixture's array keeps every widget alive for the whole test, because tests keep changing
    // a widget through the returned reference after AddWidget.
    PanelWidget& w = widgets_[widget_count_++];
    w.kind = kind;
    w.rect = rect;
    w.visible = true;
    w.style_normal.fill = 0xFF102030;
    w.style_hover.fill = 0xFF405060;
    w.style_pressed.fill = 0xFF708090;
    for (WidgetStyle* s : {&w.style_normal, &w.style_hover, &w.style_pressed, &w.style_disabled}) {
      s->outline = 0xFFC0C0C0;
      s->glyph = 0xFFFFFFFF;
      s->text = 0xFFFFFFFF;
      CopyToField(u"Tahoma", s->font_name, kFontNameLength);
    }
    AddWidget(panel_, w);
    return w;
  }

  // The tests read a true result as a request for one more paint.
  bool Render() { return RenderPanel(panel_, dc_.get()); }
  uint32_t Pixel(int x, int y) const { return Rgb(target_.pixel(x, y)); }

  SkinPanel panel_;
  PanelWidget widgets_[4];
  int widget_count_ = 0;
  // Members are built in declaration order, so selected_ can use target_ and dc_. On teardown the
  // bitmap is deselected before the DC and bitmap are destroyed.
  DibSection target_{kWidth + 1, kHeight + 1};
  MemoryDc dc_;
  SelectedObject selected_{dc_.get(), target_.get()};
};

TEST_F(PanelRenderTest, BackgroundHasTitleGradientBodyAndStatusBar) {
  // The plain panel needs no second paint.
  EXPECT_FALSE(Render());
  // Away from the caption text and the soft edge.
  const struct {
    int y;
    float t;  // position in the title bar gradient
  } title_rows[] = {{6, 5.5f / 36}, {20, 19.5f / 36}, {33, 32.5f / 36}};
  for (const auto& row : title_rows)
    EXPECT_TRUE(Near(Pixel(300, row.y), Mix(Rgb(kTop), Rgb(kBottom), row.t), 24))
        << row.y << ": " << std::hex << Pixel(300, row.y);
  EXPECT_EQ(Pixel(200, 150), Rgb(kBody));
  EXPECT_EQ(Pixel(200, 270), Rgb(kStatus));
  // The soft edge darkens the rim.
  const uint32_t rim = Pixel(200, kHeight - 3);
  // kHeight-3 is row 297. Its green channel must fall below the status bar's 0x40.
  EXPECT_LT(Channel(rim, 8), Channel(Rgb(kStatus), 8));
}

TEST_F(PanelRenderTest, WidgetFillFollowsItsState) {
  Widget(WidgetKind::kPushButton, {40, 80, 100, 40});
  // This point lies inside the button, which spans x 40..140 and y 80..120.
  const int x = 90, y = 100;
  const struct {
    uint32_t message;
    uint32_t fill;
  } steps[] = {
      {0, 0x102030},                 // before any pointer
      {0x0200, 0x405060},            // pointer over it
      {kMessageLeftDown, 0x708090},  // pressed
      {kMessageLeftUp, 0x405060},    // released over it
  };
  for (const auto& step : steps) {
    // A message of 0 renders without any hit test first.
    if (step.message) PanelHitTest(panel_, step.message, x, y);
    Render();
    EXPECT_EQ(Pixel(x, y), step.fill) << std::hex << step.message;
    // x 150 is right of the button's edge at 140, so the body colour must survive every repaint.
    EXPECT_EQ(Pixel(150, 100), Rgb(kBody));  // beside it, from the cached background
  }
}

TEST_F(PanelRenderTest, CloseButtonIsACrossOnItsFill) {
  PanelWidget& close = Widget(WidgetKind::kClose, {300, 60, 40, 40});
  // Without an outline, the probes next to the strokes read the fill.
  close.no_outline = true;
  Render();
  // Inset 10: the strokes run from (310, 70) to (329, 89) and back.
  EXPECT_EQ(Pixel(320, 80), 0xFFFFFFu);
  EXPECT_EQ(Pixel(313, 73), 0xFFFFFFu);
  EXPECT_EQ(Pixel(326, 73), 0xFFFFFFu);
  // These points lie off both diagonals: one between the strokes and one above the inset.
  EXPECT_EQ(Pixel(312, 80), 0x102030u);
  EXPECT_EQ(Pixel(320, 66), 0x102030u);
}

TEST_F(PanelRenderTest, CheckBoxAsksForOneMorePaintWhenItsTextGrows) {
  PanelWidget& box = Widget(WidgetKind::kCheckBox, {40, 150, 30, 30});
  CopyToField(u"Left-handed mode", box.text, kWidgetTextLength);
  // The first render measures the text, widens the box and asks to be painted again.
  EXPECT_TRUE(Render());
  EXPECT_GT(box.measured_width, 40.0f);  // the fallback font measures text
  EXPECT_FLOAT_EQ(box.rect.width, 36.0f + box.measured_width);
  // Unchanged text needs no further paint.
  EXPECT_FALSE(Render());
  CopyToField(u"Left-handed mode, longer", box.text, kWidgetTextLength);
  // Longer text changes the measured width, so another paint is requested.
  EXPECT_TRUE(Render());
}

TEST_F(PanelRenderTest, LabelTextIsDrawnInItsRectangle) {
  PanelLabel label;
  label.visible = true;
  CopyToField(u"Global setting", label.text, kLabelTextLength);
  label.rect = {40, 200, 300, 30};
  label.style.text = 0xFFFFFFFF;
  label.style.font_size = 20.0f;
  CopyToField(u"Tahoma", label.style.font_name, kFontNameLength);
  AddLabel(panel_, label);
  Render();
  int lit = 0;
  for (int y = 200; y < 230; ++y)
    for (int x = 40; x < 340; ++x) lit += Pixel(x, y) != Rgb(kBody);
  EXPECT_GT(lit, 50);
}

// A 32-bit DIB section whose rows are stored bottom-up, as GDI makes them
// by default.
class BottomUpDib {
 public:
  BottomUpDib(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    bitmap_ = GdiObject<HBITMAP>(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    bits_ = static_cast<uint32_t*>(bits);
  }
  HBITMAP get() const { return bitmap_.get(); }
  // Flips the row. Example: with height 301, y=0 reads stored row 300.
  uint32_t Pixel(int x, int y) const { return Rgb(bits_[static_cast<size_t>(height_ - 1 - y) * width_ + x]); }

 private:
  int width_;
  int height_;
  GdiObject<HBITMAP> bitmap_;
  uint32_t* bits_ = nullptr;
};

// Memory compositions are drawn into directly, other DCs through GDI;
// either way the picture is the same.
TEST_F(PanelRenderTest, EveryKindOfTargetGetsTheSamePicture) {
  Widget(WidgetKind::kPushButton, {40, 80, 100, 40});
  const int probes[][2] = {{90, 100}, {300, 20}, {200, 150}, {200, 270}, {41, 81}};
  Render();
  std::vector<uint32_t> expected;
  for (const auto& p : probes) expected.push_back(Pixel(p[0], p[1]));

  BottomUpDib bottom_up(kWidth + 1, kHeight + 1);
  {
    const MemoryDc dc;
    const SelectedObject selected(dc.get(), bottom_up.get());
    RenderPanel(panel_, dc.get());
  }
  // Makes queued GDI drawing reach the bits before they are read directly.
  GdiFlush();
  // A clip region makes the renderer draw through the DC.
  const GdiObject<HRGN> everything(CreateRectRgn(0, 0, kWidth + 1, kHeight + 1));
  SelectClipRgn(dc_.get(), everything.get());
  const RECT all{0, 0, kWidth + 1, kHeight + 1};
  // White fill first, so pixels left over from the first render cannot pass the comparison.
  FillRect(dc_.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  Render();
  GdiFlush();
  for (size_t i = 0; i < expected.size(); ++i) {
    // A tolerance of 2 allows small rounding differences between the two drawing paths.
    EXPECT_TRUE(Near(bottom_up.Pixel(probes[i][0], probes[i][1]), expected[i], 2)) << i;
    EXPECT_TRUE(Near(Pixel(probes[i][0], probes[i][1]), expected[i], 2)) << i;
  }
}

TEST(MakeFont, UnknownFamiliesFallBackToSansSerif) {
  // The empty name must also fall back.
  for (const char16_t* family : {u"Tahoma", u"No Such Family", u""}) {
    const auto font = MakeFont(family, 18.0f, Gdiplus::FontStyleRegular);
    ASSERT_NE(font, nullptr);
    // An Ok status shows the fallback produced a usable font.
    EXPECT_EQ(font->GetLastStatus(), Gdiplus::Ok);
    EXPECT_FLOAT_EQ(font->GetSize(), 18.0f);
  }
}

}  // namespace
}  // namespace tessaro
