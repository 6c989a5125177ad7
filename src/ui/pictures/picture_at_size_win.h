// A picture made at the size it is drawn, straight from its file.
#pragma once

#include "catalog/packages/image_win.h"

namespace tessaro {

// The file's picture at width x height; null when it does not decode or
// the bitmap cannot be made. A reduction both ways is averaged from bands
// of decoded rows, so the picture never exists whole at its own size (a
// model picture decoded whole, then scaled by GDI+, held about three times
// its size at once: the largest passing memory of a first paint);
// anything else is decoded whole and scaled by GDI+.
GdiplusPtr<Gdiplus::Bitmap> PictureAtSize(const PictureFile& file, int width, int height);

}  // namespace tessaro
