#include "CharacterFaces.h"

#include <string>

namespace ZEP::arttiles {

using namespace picgen;

namespace {

const char* const kNumerals[9] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
const char* const kWinds[4] = {"東", "南", "西", "北"};
const char* const kWindLetters[4] = {"E", "S", "W", "N"};

// A brush character centred on its ink at (x, y), with a thin outline of its own colour so that
// the hairline strokes of the brush stay visible when the tile is drawn smaller.
void Brush(Canvas& c, const FaceContext& ctx, float size, const char* glyph, float x, float y, const Color& colour,
           float weight) {
  Path text = Path::Text(ctx.Brush, size, glyph, x, y, Anchor::Center);
  c.Fill(text, colour);
  if (weight > 0) c.StrokePath(text, colour, Stroke{weight});
}

}  // namespace

void CharacterFaces::DrawNumber(Canvas& c, const FaceContext& ctx, int value) {
  const FaceInks& k = ctx.Inks;
  // Kai numerals differ in height (one is a single stroke): each gets the same box's size.
  Brush(c, ctx, 36, kNumerals[value - 1], 0, -20, k.Ink, 1.3f);
  Brush(c, ctx, 40, "萬", 0, 20, k.Red, 1.1f);
  DrawCornerIndex(c, ctx, std::to_string(value).c_str(), k.Red);
}

void CharacterFaces::DrawWind(Canvas& c, const FaceContext& ctx, int wind) {
  const FaceInks& k = ctx.Inks;
  Brush(c, ctx, 56, kWinds[wind], 0, 3, k.Ink, 1.5f);
  DrawCornerIndex(c, ctx, kWindLetters[wind], k.Red);
}

void CharacterFaces::DrawDragon(Canvas& c, const FaceContext& ctx, int dragon) {
  const FaceInks& k = ctx.Inks;
  if (dragon == 0) {
    Brush(c, ctx, 62, "中", 0, 0, k.Red, 1.6f);
  } else if (dragon == 1) {
    Brush(c, ctx, 56, "發", 0, 0, k.Green, 1.3f);
  } else {
    // The white dragon: an empty double frame with notched corners.
    Path outer = Path::RoundedRect(-23, -33, 46, 66, 5);
    Path inner = Path::RoundedRect(-17, -27, 34, 54, 3);
    Path frame = outer;
    frame.Append(Path::RoundedRect(-19.5f, -29.5f, 39, 59, 4)).SetEvenOdd();
    c.Fill(frame, k.Blue);
    c.StrokePath(inner, k.Blue, Stroke{2.2f});
    for (float x : {-23.0f, 23.0f}) {
      for (float y : {-33.0f, 33.0f}) c.Fill(Path::Circle(x, y, 3.3f), k.Blue);
    }
  }
}

void CharacterFaces::DrawFortune(Canvas& c, const FaceContext& ctx) {
  const FaceInks& k = ctx.Inks;
  // A red diamond with a golden border and a golden bead above and below.
  Path diamond = Path::Polygon({0, -34, 29, 0, 0, 34, -29, 0});
  c.StrokePath(diamond, k.Gold, Stroke{6, Join::Round});
  c.Fill(diamond, k.Red);
  c.StrokePath(Path::Polygon({0, -28, 23.5f, 0, 0, 28, -23.5f, 0}), k.Gold, Stroke{1.2f, Join::Round});
  for (float y : {-40.0f, 40.0f}) c.Fill(Path::Circle(0, y, 2.5f), k.Gold);
  Brush(c, ctx, 34, "福", 0, 0, k.Gold, 0.6f);
}

}  // namespace ZEP::arttiles
