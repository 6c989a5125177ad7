// The model list's pictures, one per model of the catalogue, made at the
// size the list draws them when it first shows that model (a model
// picture is far larger than a list row's icon) and kept until the main
// window hides
// (an open list may still paint a row of an earlier opening) or goes. The
// dialog ends inside the GDI+ session, so they do too. User-interface
// thread only.
#pragma once

#include <cstdint>
#include <map>

#include "catalog/common/gdiplus_ptr_win.h"

namespace tessaro {

class ModelPictures {
 public:
  // The picture of the catalogue's model at index, made side x side pixels
  // when first asked for and then kept as it is (rows of an open list may
  // point at it); null when it has none.
  Gdiplus::Image* Get(int32_t index, int side);
  // Frees every picture; no list row may show one any more.
  void Clear() { pictures_.clear(); }

 private:
  std::map<int32_t, GdiplusPtr<Gdiplus::Bitmap>> pictures_;
};

}  // namespace tessaro
