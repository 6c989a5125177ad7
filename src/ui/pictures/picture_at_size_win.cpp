/*
 * Makes a bitmap of a picture file at the size it is drawn. A shrink in both directions streams
 * 32-row bands of decoded pixels through an AreaDownscaler into the pixels BitmapFilledBy hands
 * over. Any other size decodes the whole picture and scales it with GDI+ bicubic filtering.
 */
#include "ui/pictures/picture_at_size_win.h"

#include <algorithm>
#include <vector>

#include "ui/pictures/area_downscale.h"

namespace tessaro {
namespace {

// Rows decoded at a time: a small buffer, and few calls into the decoder.
constexpr int kBandRows = 32;

GdiplusPtr<Gdiplus::Bitmap> Reduced(const PictureFile& file, int width, int height) {
  return BitmapFilledBy(width, height, [&](uint32_t* pixels, int stride) {
    AreaDownscaler shrink(file.width(), file.height(), {pixels, width, height, stride});
    std::vector<uint32_t> band(static_cast<size_t>(file.width()) * kBandRows);
    for (int top = 0; top < file.height(); top += kBandRows) {
      const int rows = std::min(kBandRows, file.height() - top);
      // The fill reports false at the first band that fails to decode, and the remaining rows are
      // not read.
      if (!file.CopyRows(top, rows, band.data(), file.width())) return false;
      shrink.AddRows(band.data(), file.width(), rows);
    }
    return true;
  });
}

GdiplusPtr<Gdiplus::Bitmap> Scaled(const PictureFile& file, int width, int height) {
  GdiplusPtr<Gdiplus::Bitmap> whole = file.Whole();
  // A same-size request takes the decoded picture as it is.
  if (!whole || (width == file.width() && height == file.height())) return whole;
  auto scaled = MakeGdiplus<Gdiplus::Bitmap>(width, height, PixelFormat32bppPARGB);
  if (scaled->GetLastStatus() != Gdiplus::Ok) return nullptr;
  {
    Gdiplus::Graphics g(scaled.get());
    g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
    g.DrawImage(whole.get(), 0, 0, width, height);
  }
  return scaled;
}

}  // namespace

GdiplusPtr<Gdiplus::Bitmap> PictureAtSize(const PictureFile& file, int width, int height) {
  if (width <= 0 || height <= 0 || file.width() == 0) return nullptr;
  // Neither side may grow and at least one must shrink, which keeps the downscaler's size rule:
  // 800x3000 to 800x600 is reduced, and 100x100 to 200x50 is scaled.
  const bool reduction =
      width <= file.width() && height <= file.height() && (width < file.width() || height < file.height());
  return reduction ? Reduced(file, width, height) : Scaled(file, width, height);
}

}  // namespace tessaro
