#include "shell/dialog/window_geometry.h"

#include <algorithm>
#include <cmath>

namespace tessaro {
namespace {

constexpr int kMinimumWidth = 800;
constexpr int kStartMargin = 40;
constexpr float kMinimumFontSize = 14.0f;

float UiScaleOf(int width) { return static_cast<float>(width / static_cast<double>(kDesignWidth)); }

// The factor (at most 1) that makes width x height fit width_limit x
// height_limit.
double FitFactor(int width, int height, int width_limit, int height_limit) {
  double factor = 1.0;
  if (width > width_limit) factor = std::min(factor, width_limit / static_cast<double>(width));
  if (height > height_limit) factor = std::min(factor, height_limit / static_cast<double>(height));
  return std::max(factor, 0.0);
}

// A window of the given size placed as near to (x, y) as lies whole within
// the work area; a window larger than it keeps its top-left corner, and
// with it the title bar, on it.
MainWindowGeometry PlaceWithin(int x, int y, int width, int height, const WorkArea& work) {
  x = std::max(work.left, std::min(x, work.left + work.width - width));
  y = std::max(work.top, std::min(y, work.top + work.height - height));
  return {x, y, width, height, UiScaleOf(width)};
}

// Scales a window's size by factor. Rounded to the nearest pixel: a side
// that the factor brings to a limit lands on it, not a pixel short.
void ScaleSize(int& width, int& height, double factor) {
  width = static_cast<int>(std::lround(width * factor));
  height = static_cast<int>(std::lround(height * factor));
}

}  // namespace

MainWindowGeometry MainWindowGeometryFor(const WorkArea& work_area) {
  int width = static_cast<int>(work_area.width * 0.6);
  int height = std::min(work_area.height - kStartMargin, (2 * width) / 3);
  if (width > kDesignWidth) {
    width = kDesignWidth;
    height = 2000;
  } else if (width < kMinimumWidth) {
    width = kMinimumWidth;
    height = 640;
  }
  const double fit = FitFactor(width, height, work_area.width, work_area.height - kStartMargin);
  ScaleSize(width, height, fit);
  // Centred in the work area it was measured on, so that on a second
  // monitor the window opens where the cursor is.
  MainWindowGeometry geometry = PlaceWithin(work_area.left + (work_area.width - width) / 2,
                                            work_area.top + (work_area.height - height) / 2, width, height, work_area);
  geometry.fit = static_cast<float>(fit);
  return geometry;
}

RescaledWindow RescaleForDpi(const PixelRect& suggested, float font_size, int old_dpi, int new_dpi,
                             const WorkArea& work_area) {
  int width = suggested.right - suggested.left;
  int height = suggested.bottom - suggested.top;
  if (width <= 0 || height <= 0) return {PlaceWithin(suggested.left, suggested.top, 0, 0, work_area), font_size};
  double factor = old_dpi > 0 && new_dpi > 0 ? static_cast<double>(new_dpi) / old_dpi : 1.0;
  // A start's limits, then the work area's, each on both sides alike.
  const double limit = std::clamp(width, kMinimumWidth, kDesignWidth) / static_cast<double>(width);
  ScaleSize(width, height, limit);
  const double fit = FitFactor(width, height, work_area.width, work_area.height);
  ScaleSize(width, height, fit);
  factor *= limit * fit;
  const float font = std::max(kMinimumFontSize, static_cast<float>(font_size * factor));
  return {PlaceWithin(suggested.left, suggested.top, width, height, work_area), font};
}

RescaledWindow RefitToWorkArea(const PixelRect& window, float font_size, const WorkArea& work_area) {
  int width = window.right - window.left;
  int height = window.bottom - window.top;
  const double fit = FitFactor(width, height, work_area.width, work_area.height);
  ScaleSize(width, height, fit);
  const float font = fit < 1.0 ? std::max(kMinimumFontSize, static_cast<float>(font_size * fit)) : font_size;
  return {PlaceWithin(window.left, window.top, width, height, work_area), font};
}

float ListScaleFactor(const WorkArea& window_area, const WorkArea& list_area) {
  return MainWindowGeometryFor(list_area).ui_scale / MainWindowGeometryFor(window_area).ui_scale;
}

}  // namespace tessaro
