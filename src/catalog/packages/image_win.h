// Pictures decoded from package members with GDI+ (which the caller has
// started). The caller owns each bitmap, and frees it before GDI+ ends.
#pragma once

// clang-format off
#include <windows.h>
#include <wincodec.h>
// clang-format on

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "catalog/common/com_ref_win.h"
#include "catalog/common/gdiplus_ptr_win.h"
#include "catalog/packages/package.h"

namespace tessaro {

// A picture file opened for decoding: its size is known before its pixels
// are decoded, and its rows can be decoded a band at a time, so a picture
// drawn smaller need never exist whole at its own size. Decoded by the
// imaging components where the thread has COM, else whole by GDI+.
class PictureFile {
 public:
  // The bytes are copied; an empty file or one that does not decode has
  // size 0.
  explicit PictureFile(std::span<const uint8_t> bytes);

  int width() const { return width_; }
  int height() const { return height_; }
  // Rows [top, top + count) as premultiplied BGRA into rows, stride in
  // pixels; false when they do not decode.
  bool CopyRows(int top, int count, uint32_t* rows, int stride) const;
  // The whole picture, premultiplied; null when it does not decode.
  GdiplusPtr<Gdiplus::Bitmap> Whole() const;

 private:
  ComRef<IWICFormatConverter> converter_;
  GdiplusPtr<Gdiplus::Bitmap> whole_;  // decoded by GDI+, without COM
  int width_ = 0;
  int height_ = 0;
};

// A premultiplied bitmap of width x height whose pixels fill writes (top
// row first, stride in pixels); null when it cannot be made or fill
// returns false.
GdiplusPtr<Gdiplus::Bitmap> BitmapFilledBy(int width, int height,
                                           const std::function<bool(uint32_t* pixels, int stride)>& fill);

// A picture file held in memory, decoded; null when it is empty or not a
// picture.
GdiplusPtr<Gdiplus::Bitmap> DecodeImageBytes(std::span<const uint8_t> bytes);

// A picture file of the model package (file beside the executable, else
// resource 131), opened anew on each call; member_name is a model's
// "model_image". Empty when there is none.
std::vector<uint8_t> ReadModelPictureFile(std::u16string_view member_name);

}  // namespace tessaro
