/*
 * Keeps the model picture and its normal markers pre-drawn in an alpha DIB that covers only the
 * layer's bounds, and blends that DIB onto the window. Update compares a Shown snapshot of the
 * view and the client size with the last draw, and redraws only on a change or when forced. The
 * picture file is read again only when its name changes, and rescaled only when the fitted size
 * changes. BlendOnto copies the stored DIB at bounds_.
 */
#include "ui/main_window/model_layer_win.h"

#include <cstring>

#include "catalog/common/utf.h"
#include "ui/pictures/picture_at_size_win.h"

namespace tessaro {
namespace {

// Clear, with just enough alpha that the layer's untouched pixels are told
// from black ones.
constexpr uint32_t kClear = 0x01000000;

}  // namespace

ModelLayer::Shown ModelLayer::ShownBy(const MainWindowView& view) {
  Shown shown;
  shown.model = view.model;
  if (view.model) {
    shown.model_name = view.model->model_name;
    // The name's length is capped at kModelImageBytes, so a full buffer without a terminator is
    // still read within bounds.
    shown.picture_name.assign(view.model->model_image, strnlen(view.model->model_image, kModelImageBytes));
  }
  // Normal and lit prepared pictures go into one list, so a change in either triggers a redraw.
  shown.prepared.assign(view.marker_pictures.begin(), view.marker_pictures.end());
  shown.prepared.insert(shown.prepared.end(), view.marker_lit_pictures.begin(), view.marker_lit_pictures.end());
  return shown;
}

void ModelLayer::Update(const MainWindowView& view, const MarkerPictureShelf& shelf, int width, int height,
                        bool forced) {
  Shown shown = ShownBy(view);
  const bool resized = width_ != width || height_ != height;
  // Drawing is skipped only when nothing changed and the last draw succeeded, so a failed draw is
  // retried.
  if (!forced && !resized && drawn_ && shown == shown_) return;
  width_ = width;
  height_ = height;
  std::optional<PictureFile> file;
  // The file is read only for a new picture name. Otherwise it stays empty, and PictureAt reopens
  // picture_file_ only if it must rescale.
  if (view.model && shown.picture_name != picture_name_) LoadPicture(shown.picture_name, file);
  shown_ = std::move(shown);
  drawn_ = Draw(view, shelf, file);
  if (!drawn_) markers_.clear();
}

void ModelLayer::LoadPicture(const std::string& name, std::optional<PictureFile>& file) {
  picture_name_ = name;
  // Dropping the scaled picture makes PictureAt rebuild it from the new file.
  picture_ = nullptr;
  // An empty name would match any member.
  picture_file_ = name.empty() ? std::vector<uint8_t>() : ReadModelPictureFile(Utf8ToUtf16(name));
  file.emplace(picture_file_);
  picture_width_ = file->width();
  // These sizes feed FitModelPicture on every later draw.
  picture_height_ = file->height();
}

Gdiplus::Image* ModelLayer::PictureAt(int width, int height, std::optional<PictureFile>& file) {
  // The scaled picture is reused while its size matches the fitted box.
  if (picture_ && static_cast<int>(picture_->GetWidth()) == width && static_cast<int>(picture_->GetHeight()) == height)
    return picture_.get();
  // Another size than before: from the file again.
  if (!file) file.emplace(picture_file_);
  picture_ = PictureAtSize(*file, width, height);
  return picture_.get();
}

bool ModelLayer::Draw(const MainWindowView& view, const MarkerPictureShelf& shelf, std::optional<PictureFile>& file) {
  markers_.clear();
  bounds_ = {};
  // With no model or panel the DIB is replaced by an empty one, and the draw still counts as done.
  if (!view.model || !view.panel) {
    dib_ = DibSection();
    return true;
  }
  const SkinPanel& panel = *view.panel;
  const ModelPictureFit fit = FitModelPicture(picture_width_, picture_height_, panel.scale, panel.bottom_bar.top);
  markers_ = LayoutMarkers(*view.model, fit, shelf.Exists());

  bounds_ = ModelLayerBounds(fit, markers_, width_, height_);
  const int width = bounds_.right - bounds_.left;
  const int height = bounds_.bottom - bounds_.top;
  if (width <= 0 || height <= 0) {
    dib_ = DibSection();
    return true;
  }
  // The DIB is made again only when the bounds change size. A failed creation makes Update treat
  // the draw as failed.
  if (dib_.width() != width || dib_.height() != height) dib_ = DibSection(width, height);
  if (!dib_) return false;

  // Pending GDI work must finish before GDI+ writes the DIB's pixels directly.
  GdiFlush();
  PixelCanvas canvas(dib_);
  Gdiplus::Graphics& g = canvas.get();
  g.Clear(Gdiplus::Color(kClear));
  // Drawn in client coordinates, as the markers are laid out.
  g.TranslateTransform(static_cast<float>(-bounds_.left), static_cast<float>(-bounds_.top));
  if (picture_width_ > 0 && fit.width > 0 && fit.height > 0)
    if (Gdiplus::Image* picture = PictureAt(fit.width, fit.height, file))
      g.DrawImage(picture, fit.x, fit.y, fit.width, fit.height);
  // Only normal pictures and overlays go into the layer; lit variants are left out.
  for (const MarkerLayout& marker : markers_) {
    DrawPicture(g, shelf.Find(marker.picture), marker.square);
    DrawPicture(g, shelf.Find(marker.overlay), marker.square);
  }
  return true;
}

void ModelLayer::BlendOnto(HDC dc) const {
  if (!dib_) return;
  const MemoryDc source(dc);
  const SelectedObject selected(source.get(), dib_.get());
  // AC_SRC_ALPHA with a constant alpha of 255 blends by the DIB's own per-pixel alpha.
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(dc, bounds_.left, bounds_.top, dib_.width(), dib_.height(), source.get(), 0, 0, dib_.width(),
             dib_.height(), blend);
}

}  // namespace tessaro
