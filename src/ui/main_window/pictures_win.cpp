/*
 * Resolves a marker's PictureRef to a GDI+ image, either from the function menu's prepared lists
 * or from one of the skin's picture sets. It also wraps a DIB section's pixels in a GDI+ surface,
 * so markers and text draw straight into the bitmap the window composes.
 */
#include "ui/main_window/pictures_win.h"

namespace tessaro {
namespace {

// A bounds-checked lookup: a negative or too-large marker number gives null, as a null entry does,
// rather than reading past the span.
const PanelImage* Prepared(std::span<const PanelImage* const> list, int n) {
  return n >= 0 && static_cast<size_t>(n) < list.size() ? list[static_cast<size_t>(n)] : nullptr;
}

}  // namespace

Gdiplus::Image* MarkerPictureShelf::Find(const PictureRef& ref) const {
  const bool lit = ref.lit;
  const PanelImage* picture = nullptr;
  switch (ref.set) {
    case PictureSet::kNone:
      break;
    case PictureSet::kPrepared:
      // lit picks the highlight variant of every set; for prepared pictures that is the lit list,
      // indexed by the same marker number.
      picture = Prepared(lit ? prepared_lit_ : prepared_, ref.index);
      break;
    case PictureSet::kNumber:
      picture = PictureAt(lit ? skin_.num_highlight : skin_.num, ref.index);
      break;
    case PictureSet::kTiltLeft:
      picture = PictureAt(lit ? skin_.tilt_left_highlight : skin_.tilt_left, ref.index);
      break;
    case PictureSet::kTiltRight:
      picture = PictureAt(lit ? skin_.tilt_right_highlight : skin_.tilt_right, ref.index);
      break;
    case PictureSet::kDirection:
      picture = PictureAt(lit ? skin_.dir_highlight : skin_.dir, ref.index);
      break;
  }
  // kNone leaves picture null, and a null picture comes back as a null image.
  return GdiplusImageOf(picture);
}

PixelCanvas::PixelCanvas(const DibSection& dib)
    : bitmap_(dib.width(), dib.height(), dib.width() * 4, PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(dib.pixels())),
      graphics_(&bitmap_) {
  graphics_.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  graphics_.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
  graphics_.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
  graphics_.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
}

void DrawPicture(Gdiplus::Graphics& g, Gdiplus::Image* picture, const RectF& box) {
  if (picture) g.DrawImage(picture, Gdiplus::RectF(box.x, box.y, box.width, box.height));
}

}  // namespace tessaro
