/*
 * Makes a bitmap of a picture file at a requested size. A shrink in both directions feeds bands of
 * decoded rows through an AreaDownscaler straight into the locked pixels of a new bitmap. Any
 * other size decodes the whole picture and lets GDI+ scale it with bicubic filtering.
 */
#include "ui/picture_at_size_win.h"

#include <algorithm>
#include <vector>

#include "ui/area_downscale.h"

namespace tessaro {
namespace {

// Rows decoded at a time: a small buffer, and few calls into the decoder.
constexpr int kBandRows = 32;

GdiplusPtr<Gdiplus::Bitmap> Reduced(const PictureFile& file, int width, int height) {
  auto bitmap = MakeGdiplus<Gdiplus::Bitmap>(width, height, PixelFormat32bppPARGB);
  if (bitmap->GetLastStatus() != Gdiplus::Ok) return nullptr;
  const Gdiplus::Rect all(0, 0, width, height);
  Gdiplus::BitmapData pixels{};
  if (bitmap->LockBits(&all, Gdiplus::ImageLockModeWrite, PixelFormat32bppPARGB, &pixels) != Gdiplus::Ok)
    return nullptr;
  AreaDownscaler shrink(file.width(), file.height(),
                        {static_cast<uint32_t*>(pixels.Scan0), width, height, pixels.Stride / 4});
  std::vector<uint32_t> band(static_cast<size_t>(file.width()) * kBandRows);
  bool decoded = true;
  // Stops at the first band that fails to decode; the bitmap is still unlocked below before null
  // is returned.
  for (int top = 0; decoded && top < file.height(); top += kBandRows) {
    const int rows = std::min(kBandRows, file.height() - top);
    decoded = file.CopyRows(top, rows, band.data(), file.width());
    if (decoded) shrink.AddRows(band.data(), file.width(), rows);
  }
  bitmap->UnlockBits(&pixels);
  return decoded ? std::move(bitmap) : nullptr;
}

GdiplusPtr<Gdiplus::Bitmap> Scaled(const PictureFile& file, int width, int height) {
  GdiplusPtr<Gdiplus::Bitmap> whole = file.Whole();
  // A picture already at the requested size is returned as decoded.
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
  // Neither side may grow and at least one must shrink, which also meets the downscaler's size
  // rule. So 4000x3000 to 800x600 and 800x3000 to 800x600 are reduced, while 100x100 to 200x50 is
  // scaled.
  const bool reduction =
      width <= file.width() && height <= file.height() && (width < file.width() || height < file.height());
  return reduction ? Reduced(file, width, height) : Scaled(file, width, height);
}

}  // namespace tessaro
