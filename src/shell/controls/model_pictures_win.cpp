/*
 * Makes and caches the model list's pictures. The first Get for an index reads the model's image
 * file and scales it to side x side; later calls return the cached picture whatever side they ask
 * for.
 */
#include "shell/controls/model_pictures_win.h"

#include <cstring>
#include <string>

#include "catalog/catalogues/model_catalogue.h"
#include "catalog/common/utf.h"
#include "catalog/packages/image_win.h"
#include "ui/pictures/picture_at_size_win.h"

namespace tessaro {

Gdiplus::Image* ModelPictures::Get(int32_t index, int side) {
  // try_emplace adds an empty slot, so a model without a picture is cached as null and not looked
  // up again.
  const auto [slot, added] = pictures_.try_emplace(index);
  if (added) {
    const MODEL_DEF model = Models().GetModel(index);
    const std::string name(model.model_image, strnlen(model.model_image, kModelImageBytes));
    // An empty name would match any member.
    if (!name.empty()) slot->second = PictureAtSize(PictureFile(ReadModelPictureFile(Utf8ToUtf16(name))), side, side);
  }
  return slot->second.get();
}

}  // namespace tessaro
