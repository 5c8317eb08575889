#pragma once
// The bamboo suit: a bird on a stem for one, two to nine canes in their classic arrangements.
#include "FaceContext.h"

namespace ZEP::arttiles {

class BambooFaces {
 public:
  // Draws the face with `count` canes (1 to 9).
  static void Draw(picgen::Canvas& c, const FaceContext& ctx, int count);

 private:
  // A cane of the given length, centred on (x, y), leaning by `lean` degrees.
  static void Cane(picgen::Canvas& c, float x, float y, float length, const picgen::Color& colour, float lean = 0);
  static void Bird(picgen::Canvas& c, const FaceContext& ctx);
};

}  // namespace ZEP::arttiles
