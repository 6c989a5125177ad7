// Shrinks a picture of premultiplied 32-bit pixels by area averaging: each
// target pixel is the mean of the source area it covers, which for a
// reduction is what a high-quality filter converges to. The source comes a
// band of rows at a time, so a large picture can be decoded into a small
// buffer and never exists whole at its own size.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/pictures/pixel_paint.h"

namespace tessaro {

class AreaDownscaler {
 public:
  // The target must be no larger than the source either way, and neither
  // may be empty; the target's pixels are written as the rows they cover
  // are complete.
  AreaDownscaler(int source_width, int source_height, const PixelSurface& target);

  // The next source rows, top to bottom, stride in pixels. Rows beyond the
  // source's height are ignored.
  void AddRows(const uint32_t* rows, int stride, int count);

 private:
  void AddRow(const uint32_t* row);
  void EmitRow();

  int source_width_;
  int source_height_;
  PixelSurface target_;
  int source_row_ = 0;
  int target_row_ = 0;
  // Per target column and channel, the area-weighted sum of the current
  // target row so far; weights are in units where a source pixel is
  // target width by target height and a target pixel source width by
  // source height.
  std::vector<uint64_t> sums_;
  std::vector<uint64_t> row_sums_;  // one source row, across the columns
};

}  // namespace tessaro
