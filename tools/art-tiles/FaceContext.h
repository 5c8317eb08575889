#pragma once
// What the face drawers share: the inks of the tile set and the fonts. Every drawer draws on a
// canvas whose origin has been moved to the centre of the face; the symbols keep inside
// x -31 to 31 and y -42 to 42.
#include "TileLook.h"
#include "picgen.h"

namespace ZEP::arttiles {

struct FaceContext {
  const FaceInks& Inks;
  const picgen::Font& Brush;  // the brush-style CJK font of the characters
  const picgen::Font& Latin;  // the small corner indices
};

// Half the width and height of the area the symbols keep to.
constexpr float kSymbolHalfWidth = 31;
constexpr float kSymbolHalfHeight = 42;

inline bool SameColour(const picgen::Color& a, const picgen::Color& b) {
  return a.R == b.R && a.G == b.G && a.B == b.B && a.A == b.A;
}

// A small index in the upper left corner of the face (digits, wind letters).
void DrawCornerIndex(picgen::Canvas& c, const FaceContext& ctx, const char* text, const picgen::Color& colour);

}  // namespace ZEP::arttiles
