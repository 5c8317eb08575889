/*
 * Draws the bamboo suit's faces in coordinates centred on zero. Draw picks the layout for `count`
 * and places each cane through Cane. Cane saves the canvas state, moves and turns to the cane's
 * centre, and restores the state afterwards, so every cane leaves the transform as it found it.
 * Count 1 draws the peacock of Bird instead of canes. Any count other than 1 to 8 falls to the
 * nine-cane grid.
 */
#include "BambooFaces.h"

namespace ZEP::arttiles {

using namespace picgen;

void BambooFaces::Cane(Canvas& c, float x, float y, float length, const Color& colour, float lean) {
  c.Save();
  c.Translate(x, y);
  c.Rotate(lean);
  // The width is fixed; only the length varies. Half the length goes each way, so the stem runs
  // from -h to h around (x, y).
  const float w = 7.2f, h = length / 2;
  const Color dark = colour.Shade(-0.35f);
  // The stem: rounded, darker at its sides, a light line down its middle.
  Path stem = Path::RoundedRect(-w / 2, -h, w, length, w / 2);
  c.Fill(stem, Paint::Linear(-w / 2, 0, w / 2, 0, {{0, dark}, {0.4f, colour}, {1, dark}}));
  // The highlight is inset 2.5 at each end (length - 5), so it never reaches the rounded tips.
  c.Fill(Path::RoundedRect(-0.7f, -h + 2.5f, 1.4f, length - 5, 0.7f), colour.Shade(0.45f));
  // Knots at both ends and in the middle.
  for (float ky : {-h + 1.4f, 0.0f, h - 1.4f}) {
    // Each knot is 2.8 high and 1.1 wider than the stem on each side. The end knots sit 1.4 in
    // from the tips, so they end flush with the stem.
    c.Fill(Path::RoundedRect(-w / 2 - 1.1f, ky - 1.4f, w + 2.2f, 2.8f, 1.4f), dark);
    c.Fill(Path::RoundedRect(-w / 2 - 0.2f, ky - 0.45f, w + 0.4f, 0.9f, 0.45f), colour.Shade(0.3f));
  }
  // This pairs with the Save above. Without it, each cane's translate and rotate would add onto
  // the next cane's.
  c.Restore();
}

void BambooFaces::Bird(Canvas& c, const FaceContext& ctx) {
  const FaceInks& k = ctx.Inks;
  // A peacock on a bamboo perch: a fan of eyed feathers hanging to the lower left, a green body
  // with a red breast and a blue wing, a blue head with a crest.
  for (int i = 0; i < 6; ++i) {
    // Six feathers at 100° to 195° in 19° steps. After the -90 turn they hang at 10° to 105° below
    // the pivot, which gives the fan to the lower left.
    float angle = 100.0f + static_cast<float>(i) * 19.0f;
    c.Save();
    c.Translate(-2, 6);
    c.Rotate(angle - 90);
    const Color feather = i % 2 == 0 ? k.Green : k.Blue;
    c.Fill(Path::Ellipse(0, 14, 4.6f, 14), feather);
    c.StrokePath(Path().MoveTo(0, 2).LineTo(0, 24), feather.Shade(-0.35f), Stroke{0.8f});
    c.Fill(Path::Circle(0, 25, 4.4f), k.Gold);
    c.Fill(Path::Circle(0, 25, 2.4f), i % 2 == 0 ? k.Blue : k.Red);
    c.Restore();
  }
  // A lean of 90 lays the 44-long cane flat, as a perch under the body at y = 31. It is drawn
  // after the feathers, so it crosses them.
  Cane(c, 2, 31, 44, k.Green, 90);
  c.StrokePath(Path().MoveTo(4, 12).LineTo(2, 28), k.Gold, Stroke{2});
  c.StrokePath(Path().MoveTo(10, 12).LineTo(11, 28), k.Gold, Stroke{2});
  c.Fill(Path::Ellipse(7, -1, 12, 15), k.Green);
  c.Fill(Path::Ellipse(12, 1, 6.5f, 10.5f), k.Red);
  Path wing;
  wing.MoveTo(-4, -8).CurveTo(2, -14, 12, -8, 9, 4).CurveTo(5, 12, -6, 8, -4, -8).Close();
  c.Fill(wing, k.Blue);
  c.StrokePath(Path().MoveTo(-1, -4).CurveTo(3, -6, 6, -2, 5, 4), k.Blue.Shade(0.4f), Stroke{1});
  c.Fill(Path::Ellipse(12, -15, 5, 7), k.Blue);
  c.Fill(Path::Circle(13, -22, 7), k.Blue);
  for (float tip : {-6.0f, 0.0f, 6.0f}) {
    c.StrokePath(Path().MoveTo(12, -28).LineTo(12 + tip, -36), k.Blue, Stroke{1});
    c.Fill(Path::Circle(12 + tip, -36.5f, 1.8f), k.Gold);
  }
  // The polygon takes a flat list of x, y pairs: three points make the beak.
  c.Fill(Path::Polygon({19, -24, 27, -20, 19, -17}), k.Gold);
  // The eye comes last, so it lies over the head disc.
  c.Fill(Path::Circle(15.5f, -23, 2.8f), k.Paper);
  c.Fill(Path::Circle(16.2f, -23, 1.4f), k.Ink);
}

void BambooFaces::Draw(Canvas& c, const FaceContext& ctx, int count) {
  const FaceInks& k = ctx.Inks;
  // The two-row layouts use tall canes at y ±20, spanning -37.5 to 37.5. The three-row layouts use
  // short canes 28 apart, spanning -40.5 to 40.5.
  const float tall = 35, short_ = 25;
  switch (count) {
    case 1:
      Bird(c, ctx);
      break;
    case 2:
      Cane(c, 0, -20, tall, k.Blue);
      Cane(c, 0, 20, tall, k.Green);
      break;
    case 3:
      Cane(c, 0, -20, tall, k.Blue);
      Cane(c, -12, 20, tall, k.Green);
      Cane(c, 12, 20, tall, k.Green);
      break;
    case 4:
      Cane(c, -12, -20, tall, k.Green);
      Cane(c, 12, -20, tall, k.Blue);
      Cane(c, -12, 20, tall, k.Blue);
      Cane(c, 12, 20, tall, k.Green);
      break;
    case 5:
      Cane(c, -19, -20, tall, k.Green);
      Cane(c, 19, -20, tall, k.Blue);
      Cane(c, 0, 0, tall, k.Red);
      Cane(c, -19, 20, tall, k.Blue);
      Cane(c, 19, 20, tall, k.Green);
      break;
    case 6:
      for (float x : {-18.0f, 0.0f, 18.0f}) {
        Cane(c, x, -20, tall, k.Green);
        Cane(c, x, 20, tall, k.Blue);
      }
      break;
    case 7:
      Cane(c, 0, -28, short_, k.Red);
      for (float x : {-18.0f, 0.0f, 18.0f}) {
        Cane(c, x, 0, short_, k.Green);
        Cane(c, x, 28, short_, k.Blue);
      }
      break;
    case 8:
      // The top row reads as an M, the bottom row as a W.
      Cane(c, -22, -20, tall, k.Green);
      // The inner canes of each row lean ±20° towards or away from each other, which makes the M
      // and W shapes.
      Cane(c, -8, -20, tall, k.Blue, -20);
      Cane(c, 8, -20, tall, k.Blue, 20);
      Cane(c, 22, -20, tall, k.Green);
      Cane(c, -22, 20, tall, k.Green);
      Cane(c, -8, 20, tall, k.Blue, 20);
      Cane(c, 8, 20, tall, k.Blue, -20);
      Cane(c, 22, 20, tall, k.Green);
      break;
    default:
      for (int row = 0; row < 3; ++row) {
        float y = static_cast<float>(row - 1) * 28.0f;
        Cane(c, -18, y, short_, k.Green);
        Cane(c, 0, y, short_, k.Red);
        Cane(c, 18, y, short_, k.Blue);
      }
      break;
  }
}

}  // namespace ZEP::arttiles
