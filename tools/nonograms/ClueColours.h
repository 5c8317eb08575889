#pragma once
// How a clue's colour reaches the screen, and how far a finished clue stands from the active ones.
// A clue is a letter of the clue font, whose fill the game tints with the run's colour, drawn on a
// stripe of its clue panel; once its run (or line) is done the game draws it at kFinishedClueAlpha
// over that stripe. A finished clue must not pass for an active clue of another colour of the same
// puzzle: drawn that way, it stands at least kMinColourDistance (CIEDE2000) from each of them, on
// either stripe. Header-only, so that the puzzle tool and the content test share one rule.
#include <cmath>
#include <cstdint>

#include "ColourDistance.h"

namespace nonotool {

// The clue panels' two stripes, one cell wide, alternating from the first cell: even cells, odd
// cells (0xRRGGBB). Art.cpp paints them.
constexpr uint32_t kPanelStripes[2] = {0xE4DBC9, 0xECE4D4};
// The fill of the clue font's letters, which the tint multiplies ("clue", tools/fontbake/make.sh).
constexpr uint32_t kClueGlyphFill = 0xFFF1D6;
// The alpha of a finished clue (the clue numbers' dimmed alpha).
constexpr int kFinishedClueAlpha = 150;

// A channel-wise operation on two colours 0xRRGGBB, each channel rounded to 8 bits as drawn.
template <typename Channel>
uint32_t EachChannel(uint32_t first, uint32_t second, Channel channel) {
  uint32_t out = 0;
  for (int shift = 16; shift >= 0; shift -= 8) {
    const double value = channel(static_cast<double>((first >> shift) & 0xFF), static_cast<double>((second >> shift) & 0xFF));
    out |= static_cast<uint32_t>(std::lround(value)) << shift;
  }
  return out;
}

// A clue's letter tinted with the run's colour: the fill times the tint.
inline uint32_t DrawnClue(uint32_t tint, uint32_t fill) {
  return EachChannel(tint, fill, [](double t, double f) { return t * f / 255.0; });
}

// A colour drawn at an alpha (0 to 255) over another.
inline uint32_t DrawnOver(uint32_t top, int alpha, uint32_t below) {
  const double a = alpha / 255.0;
  return EachChannel(top, below, [a](double t, double b) { return t * a + b * (1.0 - a); });
}

// How far a finished clue of one colour stands from an active clue of another, both on a stripe.
inline double FinishedClueDistance(uint32_t finished, uint32_t active, uint32_t stripe, uint32_t fill, int alpha) {
  return ColourDistance(DrawnOver(DrawnClue(finished, fill), alpha, stripe), DrawnClue(active, fill));
}

// The smallest of those distances over both stripes, for the shipped panels, font and alpha.
inline double FinishedClueDistance(uint32_t finished, uint32_t active) {
  double smallest = INFINITY;
  for (uint32_t stripe : kPanelStripes) {
    smallest = std::fmin(smallest, FinishedClueDistance(finished, active, stripe, kClueGlyphFill, kFinishedClueAlpha));
  }
  return smallest;
}

}  // namespace nonotool
