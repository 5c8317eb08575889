#pragma once
// The circles suit: one to nine coins in their classic arrangements.
#include "FaceContext.h"

namespace ZEP::arttiles {

class CircleFaces {
 public:
  // Draws the face with `count` circles (1 to 9).
  static void Draw(picgen::Canvas& c, const FaceContext& ctx, int count);

 private:
  static void Coin(picgen::Canvas& c, const FaceContext& ctx, float x, float y, float r, const picgen::Color& colour,
                   const picgen::Color& heart);
  static void GreatCoin(picgen::Canvas& c, const FaceContext& ctx);
};

}  // namespace ZEP::arttiles
