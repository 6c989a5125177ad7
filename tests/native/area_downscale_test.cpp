/*
 * Checks AreaDownscaler, which shrinks a picture of packed 32-bit premultiplied pixels into a
 * target PixelSurface as source rows arrive through AddRows. Picture owns its pixel vector and
 * lends it as a surface. Shrink prefills the target with a fixed value, so a pixel the downscaler
 * does not write stands out in the comparisons, and then feeds the source all at once or in bands.
 * The results are checked against uniform fills, exact 2x2 averages, per-channel totals and the
 * single-pass result.
 */
#include "ui/pictures/area_downscale.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace tessaro {
namespace {

struct Picture {
  int width;
  int height;
  std::vector<uint32_t> pixels;

  Picture(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  // The surface points into `pixels`, so the Picture must outlive any downscaler writing through
  // it.
  PixelSurface surface() { return {pixels.data(), width, height, width}; }
};

// Premultiplied pixels of random colours and coverage.
Picture RandomPicture(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  Picture p(width, height);
  for (uint32_t& pixel : p.pixels) {
    // Alpha is drawn from 0..255, and each colour channel from 0..alpha, so every colour is at
    // most its alpha. KeepsEveryChannelsTotalAtAnUnevenRatio checks that this still holds after
    // shrinking. With alpha 0 every colour is 0.
    const uint32_t alpha = random() % 256;
    pixel = alpha << 24;
    for (int c = 0; c < 3; ++c) pixel |= (alpha ? random() % (alpha + 1) : 0) << (8 * c);
  }
  return p;
}

// The source fed in bands of band rows (0: all at once).
Picture Shrink(const Picture& source, int width, int height, int band = 0) {
  Picture target(width, height, 0xDEADBEEF);
  AreaDownscaler shrink(source.width, source.height, target.surface());
  // The last band takes only the rows left: a height of 31 in bands of 7 is fed as 7, 7, 7, 7 and
  // 3 rows.
  const int step = band > 0 ? band : source.height;
  for (int y = 0; y < source.height; y += step)
    shrink.AddRows(&source.pixels[static_cast<size_t>(y) * source.width], source.width,
                   std::min(step, source.height - y));
  return target;
}

uint32_t Channel(uint32_t pixel, int c) { return (pixel >> (8 * c)) & 0xFF; }

TEST(AreaDownscale, AUniformPictureStaysUniformAtAnyRatio) {
  struct Case {
    int sw, sh, tw, th;
  };
  for (const Case c : {Case{3, 3, 2, 2}, Case{720, 960, 331, 441}, Case{7, 1, 3, 1}, Case{1, 9, 1, 4}, Case{5, 5, 5, 5},
                       Case{10, 6, 1, 1}}) {
    const Picture target = Shrink(Picture(c.sw, c.sh, 0x80402010), c.tw, c.th);
    for (uint32_t pixel : target.pixels)
      ASSERT_EQ(pixel, 0x80402010u) << c.sw << "x" << c.sh << " -> " << c.tw << "x" << c.th;
  }
}

TEST(AreaDownscale, HalvingAveragesEachBlockAndTheSameSizeCopies) {
  const Picture source = RandomPicture(8, 6, 1);
  const Picture half = Shrink(source, 4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      for (int c = 0; c < 4; ++c) {
        const uint32_t sum = Channel(source.at(2 * x, 2 * y), c) + Channel(source.at(2 * x + 1, 2 * y), c) +
                             Channel(source.at(2 * x, 2 * y + 1), c) + Channel(source.at(2 * x + 1, 2 * y + 1), c);
        // Rounds half up: a sum of 6 gives (6 + 2) / 4 = 2, and a sum of 5 gives 7 / 4 = 1.
        ASSERT_EQ(Channel(half.at(x, y), c), (sum + 2) / 4) << x << "," << y << " channel " << c;
      }
  EXPECT_EQ(Shrink(source, 8, 6).pixels, source.pixels);
}

// At an uneven ratio every source pixel still counts by the area it
// covers: the channel totals agree within the rounding of each target
// pixel, and a premultiplied picture stays premultiplied.
TEST(AreaDownscale, KeepsEveryChannelsTotalAtAnUnevenRatio) {
  const int sw = 37, sh = 23, tw = 10, th = 7;
  const Picture source = RandomPicture(sw, sh, 2);
  const Picture target = Shrink(source, tw, th);
  for (int c = 0; c < 4; ++c) {
    double source_total = 0, target_total = 0;
    for (uint32_t p : source.pixels) source_total += Channel(p, c);
    for (uint32_t p : target.pixels) target_total += Channel(p, c);
    // The expected total is the source total scaled by the area ratio 70 / 851. The tolerance, 70
    // / 2 = 35, allows half a unit of rounding per target pixel.
    EXPECT_NEAR(target_total, source_total * tw * th / (sw * sh), tw * th / 2.0) << "channel " << c;
  }
  for (uint32_t p : target.pixels)
    for (int c = 0; c < 3; ++c) ASSERT_LE(Channel(p, c), Channel(p, 3));
}

TEST(AreaDownscale, BandsOfAnySizeGiveTheSamePicture) {
  const Picture source = RandomPicture(29, 31, 3);
  const Picture whole = Shrink(source, 12, 13);
  for (int band : {1, 7, 16}) EXPECT_EQ(Shrink(source, 12, 13, band).pixels, whole.pixels) << "band " << band;

  // Rows past the source's height change nothing.
  Picture target(12, 13);
  AreaDownscaler shrink(29, 31, target.surface());
  // All 31 source rows go in at once, so the four extra rows below arrive past the source's
  // height.
  shrink.AddRows(source.pixels.data(), 29, 31);
  const Picture extra = RandomPicture(29, 4, 4);
  shrink.AddRows(extra.pixels.data(), 29, 4);
  EXPECT_EQ(target.pixels, whole.pixels);
}

}  // namespace
}  // namespace tessaro
