/*
 * CGlyphInk splits a composed glyph picture into the letter's fill and the rim, which is the
 * picture's alpha wherever the letter does not cover. The constructor also records, row by row,
 * the rightmost solid fill column and the leftmost dark rim column. ClearingRoom tries growing
 * shifts through Clear. Clear first compares those per-row extremes and walks pixels only in rows
 * where they can overlap.
 */
#include "PairClearance.h"

#include <algorithm>
#include <climits>

namespace ZEP::fontbake {

namespace {

// A letter pixel counts from half coverage; a rim pixel from the alpha at which a dark outline
// visibly dims a light letter beneath it.
constexpr int kSolidFill = 128;
constexpr int kDarkRim = 96;

}  // namespace

CGlyphInk::CGlyphInk(const CoverageMap& fill, const RgbaImage& picture) : Fill(fill) {
  Rim.Left = picture.Left;
  Rim.Top = picture.Top;
  Rim.Width = picture.Width;
  Rim.Height = picture.Height;
  Rim.Alpha.resize(static_cast<size_t>(Rim.Width) * Rim.Height);
  for (int y = 0; y < Rim.Height; ++y)
    for (int x = 0; x < Rim.Width; ++x) {
      const int alpha = picture.Pixels[(static_cast<size_t>(y) * picture.Width + x) * 4 + 3];
      const int letter = fill.At(Rim.Left + x, Rim.Top + y);
      // The picture's alpha is scaled by the part the letter leaves uncovered: alpha 200 gives 0
      // over full coverage, 200 over none, and 200 * 127 / 255 = 99 over coverage 128.
      Rim.Alpha[static_cast<size_t>(y) * Rim.Width + x] = static_cast<uint8_t>(alpha * (255 - letter) / 255);
    }

  const bool hasFill = !Fill.Empty(), hasRim = !Rim.Empty();
  // Without fill or rim the row tables stay empty, so Clear sees no rows and every shift clears.
  if (!hasFill && !hasRim) return;
  Top = std::min(hasFill ? Fill.Top : INT_MAX, hasRim ? Rim.Top : INT_MAX);
  const int bottom = std::max(hasFill ? Fill.Top + Fill.Height : INT_MIN, hasRim ? Rim.Top + Rim.Height : INT_MIN);
  FillRight.assign(static_cast<size_t>(bottom - Top), INT_MIN);
  RimLeft.assign(static_cast<size_t>(bottom - Top), INT_MAX);
  for (int y = Top; y < bottom; ++y) {
    // The fill is read left to right and the rim right to left, keeping the last hit, which gives
    // the rightmost and leftmost columns; rows outside a map keep the sentinels because At returns
    // 0 there.
    for (int x = Fill.Left; x < Fill.Left + Fill.Width; ++x)
      if (Fill.At(x, y) >= kSolidFill) FillRight[static_cast<size_t>(y - Top)] = x;
    for (int x = Rim.Left + Rim.Width - 1; x >= Rim.Left; --x)
      if (Rim.At(x, y) >= kDarkRim) RimLeft[static_cast<size_t>(y - Top)] = x;
  }
}

bool CGlyphInk::Clear(const CGlyphInk& second, int shift) const {
  const int top = std::max(Top, second.Top);
  const int bottom = std::min(Top + static_cast<int>(FillRight.size()),
                              second.Top + static_cast<int>(second.RimLeft.size()));
  for (int y = top; y < bottom; ++y) {
    const int fillRight = FillRight[static_cast<size_t>(y - Top)];
    const int rimLeft = second.RimLeft[static_cast<size_t>(y - second.Top)];
    // The row cannot overlap when either side has no ink, or when the shifted leftmost rim lies
    // right of the rightmost fill.
    if (fillRight == INT_MIN || rimLeft == INT_MAX || rimLeft + shift > fillRight) continue;
    for (int x = rimLeft; x + shift <= fillRight; ++x)
      if (second.Rim.At(x, y) >= kDarkRim && Fill.At(x + shift, y) >= kSolidFill) return false;
  }
  return true;
}

// Shifts step, step + 1 and so on are tried in turn, and the first that clears gives the room:
// with step 10 and limit 3, shifts 10, 11 and 12 are tried, and 3 is returned if none clears.
int CGlyphInk::ClearingRoom(const CGlyphInk& second, int step, int limit) const {
  for (int room = 0; room < limit; ++room)
    if (Clear(second, step + room)) return room;
  return limit;
}

}  // namespace ZEP::fontbake
