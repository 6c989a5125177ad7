// What a start of the program decides before any window exists: the
// command line's requests and the main window's size on a work area; and
// the size a change of the display scale or of the displays gives it later.
#include <gtest/gtest.h>

#include <string>

#include "shell/dialog/window_geometry.h"
#include "shell/startup/command_line.h"

namespace tessaro {
namespace {

TEST(CommandLine, SwitchesCountAnywhereButTheFirstCharacterAndIgnoreCase) {
  const struct {
    std::u16string line;
    bool hidden;
    bool close;
  } cases[] = {
      {u"\"C:\\Tessaro\\Tessaro.exe\"", false, false},
      {u"\"C:\\Tessaro\\Tessaro.exe\" /hide", true, false},
      {u"Tessaro.exe /HIDE", true, false},
      {u"Tessaro.exe /Hide", true, false},
      {u"Tessaro.exe /close", false, true},
      {u"Tessaro.exe /CLOSE /hide", true, true},
      {u"Tessaro.exe /hideaway", true, false},  // a plain text search
      {u"/hide", false, false},                 // the program path's place
      {u"/close", false, false},
      {u"Tessaro.exe -hide hide /clos", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.line.begin(), c.line.end()));
    const StartRequest request = ParseCommandLine(c.line);
    EXPECT_EQ(request.start_hidden, c.hidden);
    EXPECT_EQ(request.close_running, c.close);
  }
}

// What every placing must give: the whole window, title bar included, on
// the work area, and UiScale following its width.
void ExpectWithin(const MainWindowGeometry& g, const WorkArea& work) {
  EXPECT_GE(g.x, work.left);
  EXPECT_GE(g.y, work.top);
  EXPECT_LE(g.x + g.width, work.left + work.width);
  EXPECT_LE(g.y + g.height, work.top + work.height);
  EXPECT_FLOAT_EQ(g.ui_scale, g.width / 2400.0f);
}

void ExpectGeometry(const MainWindowGeometry& g, const MainWindowGeometry& expected) {
  EXPECT_EQ(g.x, expected.x);
  EXPECT_EQ(g.y, expected.y);
  EXPECT_EQ(g.width, expected.width);
  EXPECT_EQ(g.height, expected.height);
}

TEST(MainWindowGeometry, AStartFitsTheWorkAreaOfEveryScreen) {
  const struct {
    const char* screen;
    WorkArea work;
    MainWindowGeometry expected;
    float fit;
  } cases[] = {
      // 60 % of the width at 3:2, centred.
      {"1366 x 768", {0, 0, 1366, 728}, {273, 91, 819, 546}, 1.0f},
      {"1920 x 1080", {0, 0, 1920, 1040}, {384, 136, 1152, 768}, 1.0f},
      {"2560 x 1440", {0, 0, 2560, 1400}, {512, 188, 1536, 1024}, 1.0f},
      // The height held to the work area less 40 pixels.
      {"3440 x 1440", {0, 0, 3440, 1400}, {688, 20, 2064, 1360}, 1.0f},
      {"a low work area", {0, 0, 2560, 1000}, {512, 20, 1536, 960}, 1.0f},
      // The largest window (2400 x 2000) shrinks, proportions kept, to fit
      // a wide and low screen.
      {"5120 x 1440", {0, 0, 5120, 1400}, {1744, 20, 1632, 1360}, 0.68f},
      {"three 1080p side by side", {0, 0, 5760, 1040}, {2280, 20, 1200, 1000}, 0.5f},
      {"4096 x 2160", {0, 0, 4096, 2120}, {848, 60, 2400, 2000}, 1.0f},
      {"3840 x 2160 at 150 %", {0, 0, 3840, 2088}, {768, 276, 2304, 1536}, 1.0f},
      // Below 800 wide the smallest window, itself shrunk on a tiny screen.
      {"1280 x 720", {0, 0, 1280, 680}, {240, 20, 800, 640}, 1.0f},
      {"800 x 600", {0, 0, 800, 560}, {75, 20, 650, 520}, 0.8125f},
      // On another monitor the window stays on it.
      {"right of the primary", {1920, 40, 1920, 1040}, {2304, 176, 1152, 768}, 1.0f},
      {"left of the primary", {-1920, 0, 1920, 1040}, {-1536, 136, 1152, 768}, 1.0f},
      {"above the primary", {0, -1080, 1920, 1040}, {384, -944, 1152, 768}, 1.0f},
      {"wide, left and above", {-5120, -1440, 5120, 1400}, {-3376, -1420, 1632, 1360}, 0.68f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    const MainWindowGeometry g = MainWindowGeometryFor(c.work);
    ExpectGeometry(g, c.expected);
    ExpectWithin(g, c.work);
    EXPECT_FLOAT_EQ(g.fit, c.fit);
  }
}

TEST(MainWindowGeometry, AChangeOfTheDisplayScaleKeepsTheWindowWithinLimitsAndOnItsMonitor) {
  const WorkArea full_hd{0, 0, 1920, 1040};
  const WorkArea uhd_left{-3840, 0, 3840, 2088};
  const struct {
    const char* change;
    PixelRect suggested;
    float font_size;
    int old_dpi, new_dpi;
    WorkArea work;
    MainWindowGeometry expected;
    float expected_font_size;
  } cases[] = {
      // 1152 x 768 at 100 % to a 125 % monitor: as a start on a work area
      // 2400 wide (60 % of it, and its font of 24 pixels).
      {"100 to 125 %", {240, 60, 1680, 1020}, 19.2f, 96, 120, {0, 0, 2560, 1400}, {240, 60, 1440, 960}, 24.0f},
      {"125 to 100 %", {384, 136, 1536, 904}, 24.0f, 120, 96, full_hd, {384, 136, 1152, 768}, 19.2f},
      // Grown past the work area's height: shrunk to it and moved onto it.
      {"100 to 150 % on 1080p", {96, -56, 1824, 1096}, 19.2f, 96, 144, full_hd, {96, 0, 1560, 1040}, 26.0f},
      // Shrunk below a start's smallest window: held at 800 wide, and the
      // font at 14 pixels.
      {"150 to 100 %", {384, 136, 1152, 648}, 19.2f, 144, 96, full_hd, {384, 136, 800, 533}, 14.0f},
      // To a 200 % monitor left of the primary one.
      {"100 to 200 %, left", {-3000, 100, -696, 1636}, 19.2f, 96, 192, uhd_left, {-3000, 100, 2304, 1536}, 38.4f},
      // Past the largest window: held at 2400 wide.
      {"100 to 300 %", {-3840, 0, -384, 2304}, 19.2f, 96, 288, uhd_left, {-3840, 0, 2400, 1600}, 40.0f},
      // Suggested partly above a monitor above the primary one.
      {"to a monitor above", {100, -1300, 1252, -532}, 19.2f, 96, 96, {0, -1080, 1920, 1040}, {100, -1080, 1152, 768},
       19.2f},
      // A DPI that is not known keeps the font.
      {"from an unknown DPI", {10, 20, 1210, 820}, 19.2f, 0, 120, full_hd, {10, 20, 1200, 800}, 19.2f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    const RescaledWindow r = RescaleForDpi(c.suggested, c.font_size, c.old_dpi, c.new_dpi, c.work);
    ExpectGeometry(r.window, c.expected);
    ExpectWithin(r.window, c.work);
    EXPECT_NEAR(r.font_size, c.expected_font_size, 0.01f);
  }
}

TEST(MainWindowGeometry, AChangeOfTheDisplaysBringsTheWindowBackWhole) {
  const struct {
    const char* change;
    PixelRect window;
    WorkArea work;
    MainWindowGeometry expected;
    float expected_font_size;
  } cases[] = {
      {"nothing to do", {384, 136, 1536, 904}, {0, 0, 1920, 1040}, {384, 136, 1152, 768}, 19.2f},
      // 1920 x 1080 to 1366 x 768: shrunk with its font and moved up.
      {"a lower resolution", {384, 136, 1536, 904}, {0, 0, 1366, 728}, {274, 0, 1092, 728}, 18.2f},
      // Its monitor left of the primary one is gone: onto the primary one.
      {"its monitor gone", {-1536, 136, -384, 904}, {0, 0, 1920, 1040}, {0, 136, 1152, 768}, 19.2f},
      {"the monitor above gone", {384, -944, 1536, -176}, {0, 0, 1920, 1040}, {384, 0, 1152, 768}, 19.2f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    const RescaledWindow r = RefitToWorkArea(c.window, 19.2f, c.work);
    ExpectGeometry(r.window, c.expected);
    ExpectWithin(r.window, c.work);
    EXPECT_NEAR(r.font_size, c.expected_font_size, 0.01f);
  }
}

TEST(MainWindowGeometry, AListOnAnotherMonitorTakesTheScaleTheWindowWouldHaveThere) {
  const WorkArea full_hd{0, 0, 1920, 1040};
  EXPECT_FLOAT_EQ(ListScaleFactor(full_hd, full_hd), 1.0f);
  EXPECT_FLOAT_EQ(ListScaleFactor(full_hd, {1920, 0, 1920, 1040}), 1.0f);
  EXPECT_FLOAT_EQ(ListScaleFactor(full_hd, {1920, 0, 3840, 2088}), 2.0f);
  EXPECT_FLOAT_EQ(ListScaleFactor({1920, 0, 3840, 2088}, {-1366, 0, 1366, 728}), 819.0f / 2304.0f);
}

}  // namespace
}  // namespace tessaro
