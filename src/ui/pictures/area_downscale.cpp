/*
 * Implements the band-fed area average. AddRow spreads each source pixel over the target columns
 * it overlaps into row_sums_, then adds that row into sums_ once for each target row it overlaps.
 * EmitRow turns a finished target row's sums into pixels and clears them. All weights are integer
 * overlap lengths.
 */
#include "ui/pictures/area_downscale.h"

#include <algorithm>

namespace tessaro {
namespace {

constexpr int kChannels = 4;

// The source pixel's four channels, each weighted, added to sums.
void AddWeighted(uint64_t* sums, uint32_t pixel, uint64_t weight) {
  // Channel c is byte c of the pixel, counted from the lowest; all four, alpha included, are
  // averaged alike.
  for (int c = 0; c < kChannels; ++c) sums[c] += ((pixel >> (8 * c)) & 0xFF) * weight;
}

}  // namespace

AreaDownscaler::AreaDownscaler(int source_width, int source_height, const PixelSurface& target)
    : source_width_(source_width),
      source_height_(source_height),
      target_(target),
      sums_(static_cast<size_t>(target.width) * kChannels),
      row_sums_(static_cast<size_t>(target.width) * kChannels) {}

void AreaDownscaler::AddRows(const uint32_t* rows, int stride, int count) {
  for (int i = 0; i < count && source_row_ < source_height_; ++i) AddRow(rows + static_cast<ptrdiff_t>(i) * stride);
}

// A source pixel spans target width units, a target column source width
// units; since the target is no wider, a pixel falls into at most two
// columns. Rows likewise.
void AreaDownscaler::AddRow(const uint32_t* row) {
  std::fill(row_sums_.begin(), row_sums_.end(), 0);
  const int64_t target_width = target_.width;
  int64_t column = 0;
  // Example, 3 source columns into 2: pixel 0 gives weight 2 to column 0, pixel 1 gives 1 to each
  // column, and pixel 2 gives 2 to column 1. Each column's weights total 3, the source width.
  for (int64_t x = 0; x < source_width_; ++x) {
    int64_t start = x * target_width;
    const int64_t end = start + target_width;
    while (start < end) {
      const int64_t column_end = (column + 1) * source_width_;
      const int64_t take = std::min(end, column_end) - start;
      AddWeighted(&row_sums_[static_cast<size_t>(column) * kChannels], row[x], static_cast<uint64_t>(take));
      start += take;
      if (start == column_end) ++column;
    }
  }

  int64_t start = static_cast<int64_t>(source_row_) * target_.height;
  const int64_t end = start + target_.height;
  while (start < end) {
    const int64_t row_end = static_cast<int64_t>(target_row_ + 1) * source_height_;
    const uint64_t take = static_cast<uint64_t>(std::min(end, row_end) - start);
    for (size_t i = 0; i < sums_.size(); ++i) sums_[i] += row_sums_[i] * take;
    start += static_cast<int64_t>(take);
    // A target row is emitted as soon as the source rows cover its whole height, which can happen
    // partway through the current source row.
    if (start == row_end) EmitRow();
  }
  ++source_row_;
}

void AreaDownscaler::EmitRow() {
  const uint64_t area = static_cast<uint64_t>(source_width_) * static_cast<uint64_t>(source_height_);
  uint32_t* out = target_.pixels + static_cast<ptrdiff_t>(target_row_) * target_.stride;
  for (int x = 0; x < target_.width; ++x) {
    uint32_t pixel = 0;
    for (int c = 0; c < kChannels; ++c)
      pixel |= static_cast<uint32_t>((sums_[static_cast<size_t>(x) * kChannels + c] + area / 2) / area) << (8 * c);
    out[x] = pixel;
  }
  std::fill(sums_.begin(), sums_.end(), 0);
  ++target_row_;
}

}  // namespace tessaro
