/*
 * Turns a model record and the window scale into the picture's box and the list of markers the
 * renderer draws. FitModelPicture gives the box and the factor applied to marker positions.
 * LayoutMarkers then walks the button mask and the tilt or HID entries through MarkerBuilder,
 * which asks the PictureExists callback about each candidate, so every chosen reference exists. A
 * running counter n picks prepared and numbered pictures across buttons and fallback pair markers.
 * The list then serves FindLitMarker, ModelLayerBounds and LitMarkerArea.
 */
#include "ui/main_window/layout.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace tessaro {
namespace {

// Design pixels at scale 1.
constexpr float kPictureLeft = 20.0f;
constexpr float kPictureTop = 320.0f;
constexpr float kBarGap = 10.0f;
constexpr float kMarkerSide = 52.0f;

// Pair markers light up at 12 plus their entry index, whatever n has reached.
constexpr int kFirstPairMarker = 12;

// A button's marker code: two characters or more, "l" first for a left
// tilt picture and anything else for a right one, then the picture's digit.
struct MarkerCode {
  PictureSet set;
  int d;
};

std::optional<MarkerCode> ParseMarkerCode(std::u16string_view code) {
  // The second character must be a digit, or there is no code and numbered pictures are used
  // instead. "l3" gives left tilt 3, "x7" gives right tilt 7.
  if (code.size() < 2 || code[1] < u'0' || code[1] > u'9') return std::nullopt;
  return MarkerCode{code[0] == u'l' ? PictureSet::kTiltLeft : PictureSet::kTiltRight, code[1] - u'0'};
}

class MarkerBuilder {
 public:
  MarkerBuilder(const ModelPictureFit& fit, const PictureExists& exists) : fit_(fit), exists_(exists) {}

  // The ref when its picture exists, else none.
  PictureRef Existing(PictureSet set, bool lit, int index) const {
    const PictureRef ref{set, lit, index};
    // A missing picture yields the default ref, which tests false.
    return exists_(ref) ? ref : PictureRef{};
  }

  // The first of the candidates whose picture exists.
  PictureRef FirstExisting(std::initializer_list<PictureRef> candidates) const {
    for (const PictureRef& ref : candidates)
      if (exists_(ref)) return ref;
    return {};
  }

  // A direction of 0 or below leaves both overlays empty.
  MarkerLayout At(MarkerPosition spot, int highlight, int direction) const {
    MarkerLayout m;
    m.highlight = highlight;
    m.centre = fit_.At(spot);
    const auto side = static_cast<float>(fit_.marker_side);
    // The square is marker_side wide, centred on the scaled spot.
    m.square = {m.centre.x - side / 2, m.centre.y - side / 2, side, side};
    if (direction > 0) {
      m.overlay = Existing(PictureSet::kDirection, false, direction);
      m.lit_overlay = Existing(PictureSet::kDirection, true, direction);
    }
    return m;
  }

 private:
  const ModelPictureFit& fit_;
  const PictureExists& exists_;
};

void AddButtons(const MODEL_DEF& model, const MarkerBuilder& b, std::vector<MarkerLayout>& out, int& n) {
  for (int i = 0; i < kModelButtonEntries; ++i) {
    // Only buttons whose bit is set get a marker, and n counts just those.
    if (!(model.button & (1u << i))) continue;
    MarkerLayout m = b.At(model.button_pos[i], n, model.image_over[i]);
    const std::optional<MarkerCode> code = ParseMarkerCode(model.image[i]);
    // A prepared picture for marker n wins over the skin's tilt or numbered picture.
    if (const PictureRef prepared = b.Existing(PictureSet::kPrepared, false, n)) {
      m.picture = prepared;
    } else {
      // Numbered pictures start at 1, so marker n uses number n + 1.
      m.picture = code ? b.Existing(code->set, false, code->d) : b.Existing(PictureSet::kNumber, false, n + 1);
    }
    // A tilt picture's lit variant wins over the prepared one.
    m.lit_picture = code ? b.Existing(code->set, true, code->d)
                         : b.FirstExisting({{PictureSet::kPrepared, true, n}, {PictureSet::kNumber, true, n + 1}});
    out.push_back(m);
    ++n;
  }
}

void AddTiltPair(const MODEL_DEF& model, const MarkerBuilder& b, std::vector<MarkerLayout>& out, int& n) {
  const int t = model.tilt_image_pos;
  // The skin's pair is used only when both normal tilt pictures exist for t, and t is positive.
  const bool skin_pair =
      t > 0 && b.Existing(PictureSet::kTiltLeft, false, t) && b.Existing(PictureSet::kTiltRight, false, t);
  for (int j = 0; j < kModelTiltEntries; ++j) {
    MarkerLayout m = b.At(model.tilt_pos[j], kFirstPairMarker + j, model.tilt_image_over[j]);
    if (skin_pair) {
      const PictureSet side = j == 0 ? PictureSet::kTiltLeft : PictureSet::kTiltRight;
      // The existence check above already covers this picture, so it is set without asking again.
      m.picture = {side, false, t};
      m.lit_picture = b.Existing(side, true, t);
    } else {
      m.picture = b.FirstExisting({{PictureSet::kPrepared, false, n}, {PictureSet::kNumber, false, n + 1}});
      m.lit_picture = b.Existing(PictureSet::kNumber, true, n + 1);
      // Fallback pair markers take the next n, so their numbered pictures continue after the
      // buttons'. The skin pair takes none.
      ++n;
    }
    out.push_back(m);
  }
}

void AddHidPair(const MODEL_DEF& model, const MarkerBuilder& b, std::vector<MarkerLayout>& out, int& n) {
  for (int j = 0; j < kModelTiltEntries; ++j) {
    if (model.hid_down[j] == 0 || model.hid_up[j] == 0) continue;
    // HID markers carry no direction overlay.
    MarkerLayout m = b.At(model.hid_pos[j], kFirstPairMarker + j, 0);
    m.picture = b.Existing(PictureSet::kNumber, false, n + 1);
    m.lit_picture = b.Existing(PictureSet::kNumber, true, n + 1);
    out.push_back(m);
    ++n;
  }
}

}  // namespace

const MODEL_DEF* ModelAt(const std::vector<MODEL_DEF>& models, int index) {
  // Negative and past-the-end indices both give null.
  if (index < 0 || static_cast<size_t>(index) >= models.size()) return nullptr;
  return &models[static_cast<size_t>(index)];
}

ModelPictureFit FitModelPicture(int picture_width, int picture_height, float scale, int bottom_bar_top) {
  ModelPictureFit fit;
  fit.x = static_cast<int>(kPictureLeft * scale);
  fit.y = static_cast<int>(kPictureTop * scale);
  fit.factor = scale;
  // A picture of zero or negative size leaves width and height 0 and the factor equal to the
  // scale.
  if (picture_width > 0 && picture_height > 0) {
    fit.width = static_cast<int>(picture_width * scale);
    fit.height = static_cast<int>(picture_height * scale);
    const int room = std::max(0, static_cast<int>(bottom_bar_top - fit.y - kBarGap * scale));
    // Example: scale 1, bar top 900, picture 400x800. It would end at 1120, past 890, so room is
    // 570, width 570*400/800 = 285 and factor 0.7125.
    if (fit.y + fit.height > bottom_bar_top - kBarGap * scale) {
      fit.height = room;
      // The product is taken in 64 bits so that room times width cannot overflow int.
      fit.width = static_cast<int>(static_cast<int64_t>(room) * picture_width / picture_height);
      fit.factor = static_cast<float>(room) / static_cast<float>(picture_height);
    }
  }
  // Markers shrink with the picture: a factor of 0.7125 turns 52 into 37.
  fit.marker_side = static_cast<int>(kMarkerSide * fit.factor);
  return fit;
}

std::vector<MarkerLayout> LayoutMarkers(const MODEL_DEF& model, const ModelPictureFit& fit,
                                        const PictureExists& exists) {
  const MarkerBuilder builder(fit, exists);
  std::vector<MarkerLayout> markers;
  int n = 0;
  AddButtons(model, builder, markers, n);
  // Either the tilt pair or the HID entries fill the pair slots, never both.
  if (model.tilt > 0) {
    AddTiltPair(model, builder, markers, n);
  } else {
    AddHidPair(model, builder, markers, n);
  }
  return markers;
}

const MarkerLayout* FindLitMarker(const std::vector<MarkerLayout>& markers, int highlighted) {
  const auto it = std::find_if(markers.begin(), markers.end(),
                               [highlighted](const MarkerLayout& m) { return m.highlight == highlighted; });
  return it == markers.end() ? nullptr : &*it;
}

RingPens LitRingPens(float scale) {
  // The ring width is cut to whole pixels: scale 1.5 gives 8 and a shadow of 12.
  const auto ring = static_cast<float>(static_cast<int>(4.0f * scale + 2.0f));
  return {ring, ring + 4.0f};
}

PanelRect ModelLayerBounds(const ModelPictureFit& fit, const std::vector<MarkerLayout>& markers, int width,
                           int height) {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool any = false;
  // The first non-empty rectangle seeds the bounds and later ones widen them. Empty ones are
  // skipped.
  const auto add = [&](float x, float y, float w, float h) {
    if (w <= 0 || h <= 0) return;
    left = any ? std::min(left, x) : x;
    top = any ? std::min(top, y) : y;
    right = any ? std::max(right, x + w) : x + w;
    bottom = any ? std::max(bottom, y + h) : y + h;
    any = true;
  };
  add(static_cast<float>(fit.x), static_cast<float>(fit.y), static_cast<float>(fit.width),
      static_cast<float>(fit.height));
  for (const MarkerLayout& marker : markers)
    add(marker.square.x, marker.square.y, marker.square.width, marker.square.height);
  if (!any) return {};
  // Each edge moves out a pixel and is clipped to the client area. A picture spanning 20.0 to
  // 305.0 gives 19 and 306.
  const PanelRect bounds{std::max(0, static_cast<int32_t>(std::floor(left)) - 1),
                         std::max(0, static_cast<int32_t>(std::floor(top)) - 1),
                         std::min(width, static_cast<int32_t>(std::ceil(right)) + 1),
                         std::min(height, static_cast<int32_t>(std::ceil(bottom)) + 1)};
  // Bounds lying wholly outside the client area collapse to empty here.
  if (bounds.right <= bounds.left || bounds.bottom <= bounds.top) return {};
  return bounds;
}

PanelRect LitMarkerArea(const MarkerLayout& marker, float scale) {
  // The ring reaches its radius plus half the shadow pen. A 52 square at scale 1 gives 28 + 5 =
  // 33, beyond the square's 26.
  const float ring_reach = (marker.square.width + 4.0f) / 2 + LitRingPens(scale).shadow / 2;
  // The extra pixel leaves room for smoothing, and the max still covers a marker drawn with a
  // picture.
  const float reach = std::max(marker.square.width / 2, ring_reach) + 1.0f;
  return {static_cast<int32_t>(std::floor(marker.centre.x - reach)),
          static_cast<int32_t>(std::floor(marker.centre.y - reach)),
          static_cast<int32_t>(std::ceil(marker.centre.x + reach)),
          static_cast<int32_t>(std::ceil(marker.centre.y + reach))};
}

}  // namespace tessaro
