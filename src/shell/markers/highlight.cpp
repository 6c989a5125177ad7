/*
 * Markers past the button entries keep their index; others count the model's set button bits below
 * them.
 */
#include "shell/markers/highlight.h"

#include <bit>

namespace tessaro {

int HighlightNumber(int marker, const MODEL_DEF& model) {
  if (marker >= kModelButtonEntries) return marker;
  return std::popcount(model.button & ((1u << marker) - 1u));
}

}  // namespace tessaro
