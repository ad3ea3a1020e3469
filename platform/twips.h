#pragma once
// Form geometry is given in twips; Qt places widgets in device-independent pixels,
// which are 96 to the inch, so 15 twips make one pixel.
#include <cmath>

namespace qve {

inline constexpr int kTwipsPerPixel = 15;

// Twips to pixels, rounded to the nearest pixel (halves away from zero).
inline int TwipsToPixels(int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

}  // namespace qve
