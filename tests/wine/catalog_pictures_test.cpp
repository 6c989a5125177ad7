// Every picture the catalogues hand to the window decodes with GDI+: the
// function icons (through the catalogue's own icon cache) and the model
// pictures, all from the packages embedded in this program; a model
// picture is made at the size it is drawn.
#include <gtest/gtest.h>
#include <objbase.h>

#include <string>
#include <vector>

#include "catalog/catalogues/function_catalogue.h"
#include "catalog/catalogues/function_image_cache.h"
#include "catalog/catalogues/model_catalogue.h"
#include "catalog/common/utf.h"
#include "catalog/packages/image_win.h"
#include "catalog/packages/package.h"
#include "shell/controls/model_pictures_win.h"
#include "ui/dialog/gdi_raii_win.h"
#include "ui/pictures/picture_at_size_win.h"

namespace {

// No package file beside the "executable": the embedded copies are used.
void UseEmbeddedPackages() { tessaro::SetAppFolderFromModuleName(u"C:\\tessaro-no-such-folder\\Tessaro.exe"); }

tessaro::ModelItem EmbeddedModelCatalogue() {
  UseEmbeddedPackages();
  tessaro::ModelItem catalogue;
  catalogue.Load(*tessaro::OpenPackage(u"model.pkg", tessaro::kModelResourceId));
  return catalogue;
}

bool HasSize(const void* image) {
  const auto* picture = static_cast<const Gdiplus::Image*>(image);
  return picture && const_cast<Gdiplus::Image*>(picture)->GetWidth() > 0 &&
         const_cast<Gdiplus::Image*>(picture)->GetHeight() > 0;
}

// The function catalogue for the life of the object: its icons go before
// the GDI+ session does.
struct LoadedFunctionCatalogue {
  LoadedFunctionCatalogue() { tessaro::LoadFunctionCatalogue(); }
  ~LoadedFunctionCatalogue() { tessaro::UnloadFunctionCatalogue(); }
};

TEST(CatalogPictures, EveryFunctionIconDecodes) {
  tessaro::GdiplusSession gdiplus;
  ASSERT_TRUE(gdiplus);
  UseEmbeddedPackages();
  const LoadedFunctionCatalogue loaded;
  const auto catalogue = tessaro::FunctionCatalogueSnapshot();
  ASSERT_FALSE(catalogue->function_rows.empty());
  for (const tessaro::RowArray* rows : {&catalogue->function_rows, &catalogue->hid_function_rows}) {
    for (const auto& row : *rows) {
      if (row.kind == tessaro::kRowSeparator) continue;
      EXPECT_TRUE(HasSize(tessaro::RowPicture(row))) << tessaro::Utf16ToUtf8(row.name);
    }
  }
  // The tray menu's icons come from icon-only elements.
  for (const char16_t* icon : {u"setting.png", u"quit.png"})
    EXPECT_TRUE(HasSize(tessaro::FunctionImages().Picture(tessaro::FunctionImages().Find(icon))))
        << tessaro::Utf16ToUtf8(icon);
}

TEST(CatalogPictures, EveryModelPictureDecodes) {
  tessaro::GdiplusSession gdiplus;
  ASSERT_TRUE(gdiplus);
  const tessaro::ModelItem catalogue = EmbeddedModelCatalogue();
  ASSERT_FALSE(catalogue.models.empty());
  for (const auto& model : catalogue.models) {
    const auto picture =
        tessaro::DecodeImageBytes(tessaro::ReadModelPictureFile(tessaro::Utf8ToUtf16(model.model_image)));
    EXPECT_TRUE(picture && HasSize(picture.get())) << model.model_image;
  }
}

// A bitmap's premultiplied pixels, row after row.
std::vector<uint32_t> PixelsOf(Gdiplus::Bitmap& bitmap) {
  const int width = static_cast<int>(bitmap.GetWidth()), height = static_cast<int>(bitmap.GetHeight());
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  Gdiplus::Rect all(0, 0, width, height);
  Gdiplus::BitmapData data{};
  data.Width = static_cast<UINT>(width);
  data.Height = static_cast<UINT>(height);
  data.Stride = width * 4;
  data.PixelFormat = PixelFormat32bppPARGB;
  data.Scan0 = pixels.data();
  if (bitmap.LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf, PixelFormat32bppPARGB,
                      &data) != Gdiplus::Ok)
    return {};
  bitmap.UnlockBits(&data);
  return pixels;
}

// A model picture made at half its size is the mean of each 2x2 block of
// the whole picture, decoded by the imaging components (a thread with COM)
// or by GDI+ (without); at its own size it is the whole picture; larger,
// it is scaled; a file that is no picture makes none.
TEST(CatalogPictures, AModelPictureIsMadeAtTheSizeItIsDrawn) {
  tessaro::GdiplusSession gdiplus;
  ASSERT_TRUE(gdiplus);
  const tessaro::ModelItem catalogue = EmbeddedModelCatalogue();
  ASSERT_FALSE(catalogue.models.empty());
  const std::vector<uint8_t> bytes =
      tessaro::ReadModelPictureFile(tessaro::Utf8ToUtf16(catalogue.models.front().model_image));
  // Without COM first: the imaging components' factory, once made, stays.
  for (const bool com : {false, true}) {
    SCOPED_TRACE(com ? "imaging components" : "GDI+");
    const bool apartment = com && SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    {
      const tessaro::PictureFile file(bytes);
      const int w = file.width(), h = file.height();
      ASSERT_TRUE(w > 0 && h > 0 && w % 2 == 0 && h % 2 == 0) << w << "x" << h;
      const auto whole = file.Whole();
      ASSERT_TRUE(whole);
      const std::vector<uint32_t> full = PixelsOf(*whole);
      const auto half = tessaro::PictureAtSize(file, w / 2, h / 2);
      ASSERT_TRUE(half);
      const std::vector<uint32_t> reduced = PixelsOf(*half);
      ASSERT_EQ(reduced.size(), full.size() / 4);
      for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w / 2; ++x)
          for (int c = 0; c < 32; c += 8) {
            const auto at = [&](int px, int py) { return (full[static_cast<size_t>(py) * w + px] >> c) & 0xFF; };
            const uint32_t sum =
                at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
            ASSERT_EQ((reduced[static_cast<size_t>(y) * (w / 2) + x] >> c) & 0xFF, (sum + 2) / 4) << x << "," << y;
          }
      const auto same = tessaro::PictureAtSize(file, w, h);
      ASSERT_TRUE(same);
      EXPECT_EQ(PixelsOf(*same), full);
      const auto larger = tessaro::PictureAtSize(file, w + w / 2, h);
      ASSERT_TRUE(larger);
      EXPECT_EQ(larger->GetWidth(), static_cast<UINT>(w + w / 2));

      const std::vector<uint8_t> not_a_picture{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
      const tessaro::PictureFile broken(not_a_picture);
      EXPECT_EQ(broken.width(), 0);
      EXPECT_FALSE(tessaro::PictureAtSize(broken, 10, 10));
    }
    if (apartment) CoUninitialize();
  }
}

// The model list keeps each picture at the size it draws it, the one
// made first: rows of an open list may point at it.
TEST(CatalogPictures, TheModelListKeepsPicturesAtTheSizeItDrawsThem) {
  tessaro::GdiplusSession gdiplus;
  ASSERT_TRUE(gdiplus);
  tessaro::Models() = EmbeddedModelCatalogue();
  ASSERT_FALSE(tessaro::Models().models.empty());
  tessaro::ModelPictures pictures;
  Gdiplus::Image* picture = pictures.Get(0, 76);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->GetWidth(), 76u);
  EXPECT_EQ(picture->GetHeight(), 76u);
  EXPECT_EQ(pictures.Get(0, 76), picture);
  EXPECT_EQ(pictures.Get(0, 114), picture);
  pictures.Clear();
}

}  // namespace
