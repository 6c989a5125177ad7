/*
 * Caches one bitmap per model index, scaled to a square of the requested side and read from the
 * picture file the model's catalogue entry names.
 */
#include "shell/model_pictures_win.h"

#include <cstring>
#include <string>

#include "catalog/model_catalogue.h"
#include "catalog/package_image_win.h"
#include "catalog/utf.h"
#include "ui/picture_at_size_win.h"

namespace tessaro {

Gdiplus::Image* ModelPictures::Get(int32_t index, int side) {
  const auto [slot, added] = pictures_.try_emplace(index);
  GdiplusPtr<Gdiplus::Bitmap>& picture = slot->second;
  // A new index or a cached bitmap of another width is rebuilt. A null entry, for a model with no
  // picture name, stays null on later calls because the width check needs a bitmap.
  if (added || (picture && static_cast<int>(picture->GetWidth()) != side)) {
    const MODEL_DEF model = Models().GetModel(index);
    // The name ends at the first zero or after kModelImageBytes, whichever comes first.
    const std::string name(model.model_image, strnlen(model.model_image, kModelImageBytes));
    // An empty name would match any member.
    picture = name.empty() ? nullptr : PictureAtSize(PictureFile(ReadModelPictureFile(Utf8ToUtf16(name))), side, side);
  }
  return picture.get();
}

}  // namespace tessaro
