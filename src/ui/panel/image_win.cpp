/*
 * Decodes a picture's file at most once, even across threads, then frees the file's bytes whether
 * or not decoding succeeded.
 */
#include "ui/panel/image_win.h"

#include "catalog/packages/image_win.h"

namespace tessaro {

Gdiplus::Bitmap* GdiplusPanelImage::get() const {
  std::call_once(decode_, [this] {
    if (!image_ && !file_.empty()) image_ = DecodeImageBytes(file_);
    std::vector<uint8_t>().swap(file_);
  });
  return image_.get();
}

}  // namespace tessaro
