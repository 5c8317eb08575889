#pragma once
// The faces written with brush characters: the characters suit (a numeral over "ten thousand"),
// the four winds, the three dragons and the fortune tile, the set's own extra picture suit.
#include "FaceContext.h"

namespace ZEP::arttiles {

class CharacterFaces {
 public:
  // Characters one to nine.
  static void DrawNumber(picgen::Canvas& c, const FaceContext& ctx, int value);
  // Winds: 0 east, 1 south, 2 west, 3 north.
  static void DrawWind(picgen::Canvas& c, const FaceContext& ctx, int wind);
  // Dragons: 0 red, 1 green, 2 white.
  static void DrawDragon(picgen::Canvas& c, const FaceContext& ctx, int dragon);
  // The fortune tile: a red diamond with a golden "fortune" character.
  static void DrawFortune(picgen::Canvas& c, const FaceContext& ctx);
};

}  // namespace ZEP::arttiles
