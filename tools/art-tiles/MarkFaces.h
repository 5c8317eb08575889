#pragma once
// The six marks a level designer places. The game pairs mark 1 with 4, 2 with 5 and 3 with 6,
// so each pair shares a badge (shape and colour) and shows two halves of one idea: a key and its
// lock on a red disc, a moon and a star on a blue diamond, two fish facing each other on a green
// hexagon. One, two or three dots below the badge repeat which pair it is.
#include "FaceContext.h"

namespace ZEP::arttiles {

class MarkFaces {
 public:
  // Marks 1 to 6.
  static void Draw(picgen::Canvas& c, const FaceContext& ctx, int mark);

 private:
  static void Key(picgen::Canvas& c, const picgen::Color& ink);
  static void Lock(picgen::Canvas& c, const picgen::Color& ink, const picgen::Color& badge);
  static void Moon(picgen::Canvas& c, const picgen::Color& ink, const picgen::Color& badge);
  static void Star(picgen::Canvas& c, const picgen::Color& ink);
  static void Fish(picgen::Canvas& c, const picgen::Color& ink, const picgen::Color& badge, bool facingRight);
};

}  // namespace ZEP::arttiles
