/*
 * Draws the six marks. Draw derives a pair index (mark - 1) % 3, which chooses the badge shape and
 * colour. It strokes that shape in gold, fills it, and gives it a light inner edge. It then moves
 * to the badge's centre and calls one of five symbol helpers. Each symbol is inked in paper
 * colour, and its holes are painted in the badge colour. Finally, pair + 1 dots go below.
 */
#include "MarkFaces.h"

#include <cmath>

namespace ZEP::arttiles {

using namespace picgen;

namespace {

constexpr float kBadgeY = -4;

// Pair 0 is a circle of radius 26, pair 1 a diamond 58 wide and 62 high, and any other value a
// hexagon of radius 28.5 with a corner straight up, since i = 0 gives -90°. All are centred at y
// -4.
Path Badge(int pair) {
  switch (pair) {
    case 0: return Path::Circle(0, kBadgeY, 26);
    case 1: return Path::Polygon({0, kBadgeY - 31, 29, kBadgeY, 0, kBadgeY + 31, -29, kBadgeY});
    default: {
      std::vector<float> points;
      for (int i = 0; i < 6; ++i) {
        float a = (static_cast<float>(i) * 60.0f - 90.0f) * 3.14159265f / 180.0f;
        points.push_back(std::cos(a) * 28.5f);
        points.push_back(kBadgeY + std::sin(a) * 28.5f);
      }
      return Path::Polygon(points);
    }
  }
}

}  // namespace

void MarkFaces::Draw(Canvas& c, const FaceContext& ctx, int mark) {
  const FaceInks& k = ctx.Inks;
  // For example, mark 4 gives pair 0 with second true (the lock), mark 2 gives pair 1 (the moon),
  // and mark 6 gives pair 2 (a fish facing left).
  const int pair = (mark - 1) % 3;
  const bool second = mark > 3;
  const Color badgeColours[3] = {k.Red, k.Blue, k.Green};
  const Color badge = badgeColours[pair];
  Path shape = Badge(pair);
  // The 4.5 gold stroke goes down before the fill, which covers its inner half. About 2.25 of gold
  // is left outside the shape.
  c.StrokePath(shape, k.Gold, Stroke{4.5f, Join::Round});
  c.Fill(shape, badge);
  c.StrokePath(shape, badge.Shade(0.35f), Stroke{1, Join::Round});
  c.Save();
  c.Translate(0, kBadgeY);
  const Color ink = k.Paper;
  switch (pair) {
    case 0: second ? Lock(c, ink, badge) : Key(c, ink); break;
    case 1: second ? Star(c, ink) : Moon(c, ink, badge); break;
    default: Fish(c, ink, badge, !second); break;
  }
  c.Restore();
  for (int i = 0; i <= pair; ++i) {
    // Dots are 9 apart and centred on x 0: one at 0, two at ±4.5, three at -9, 0 and 9. All sit at
    // y 36.
    float x = (static_cast<float>(i) - static_cast<float>(pair) / 2) * 9.0f;
    c.Fill(Path::Circle(x, 36, 3.2f), badge);
    c.StrokePath(Path::Circle(x, 36, 3.2f), k.Gold, Stroke{1});
  }
}

void MarkFaces::Key(Canvas& c, const Color& ink) {
  // A bow with a hole, a shaft and two teeth, lying slightly aslant.
  c.Save();
  c.Rotate(-35);
  Path bow = Path::Circle(-10, 0, 8);
  // Even-odd filling turns the smaller circle into a hole through the bow.
  bow.Append(Path::Circle(-10, 0, 3.4f)).SetEvenOdd();
  c.Fill(bow, ink);
  c.Fill(Path::RoundedRect(-3, -2.3f, 21, 4.6f, 1.5f), ink);
  c.Fill(Path::Rect(10, 1, 3.2f, 6.5f), ink);
  c.Fill(Path::Rect(15, 1, 3.2f, 5), ink);
  c.Restore();
}

void MarkFaces::Lock(Canvas& c, const Color& ink, const Color& badge) {
  // A padlock: a shackle over a body with a keyhole.
  Path shackle;
  // The arc over the top joins the two legs. The legs end at y 0, inside the body, which starts at
  // y -2.
  shackle.MoveTo(-7.5f, 0).LineTo(-7.5f, -7).Arc(0, -7, 7.5f, 180, 360).LineTo(7.5f, 0);
  c.StrokePath(shackle, ink, Stroke{3.6f, Join::Round, Cap::Butt});
  c.Fill(Path::RoundedRect(-12, -2, 24, 19, 3.5f), ink);
  // The keyhole is painted in the badge colour, not cut out, so it only reads as a hole on this
  // badge.
  c.Fill(Path::Circle(0, 5.5f, 3), badge);
  c.Fill(Path::Polygon({-1.8f, 6, 1.8f, 6, 2.6f, 12.5f, -2.6f, 12.5f}), badge);
}

void MarkFaces::Moon(Canvas& c, const Color& ink, const Color& badge) {
  // A crescent: a full disc with a disc of the badge's colour laid over its upper right.
  c.Fill(Path::Circle(-2, 0, 15), ink);
  // The crescent only appears because the covering disc matches the badge beneath it.
  c.Fill(Path::Circle(5, -4, 12.5f), badge);
}

void MarkFaces::Star(Canvas& c, const Color& ink) {
  c.Fill(Path::Star(0, 1, 5, 16, 6.8f, -90), ink);
}

void MarkFaces::Fish(Canvas& c, const Color& ink, const Color& badge, bool facingRight) {
  c.Save();
  // Mirroring x lets one drawing serve both fish of the pair.
  if (!facingRight) c.Scale(-1, 1);
  // Body, tail, fin, eye and a gill line; the fish swims towards +x.
  c.Fill(Path::Polygon({-9, 0, -19, -9, -17, 0, -19, 9}), ink);
  Path body;
  body.MoveTo(-11, 0).CurveTo(-4, -12, 10, -12, 16, 0).CurveTo(10, 12, -4, 12, -11, 0).Close();
  c.Fill(body, ink);
  c.Fill(Path::Polygon({-2, -8, 5, -14, 6, -8}), ink);
  c.Fill(Path::Circle(9, -2, 2.2f), badge);
  c.StrokePath(Path().MoveTo(4, -6).CurveTo(6, -2, 6, 2, 4, 6), badge, Stroke{1.2f});
  c.Restore();
}

}  // namespace ZEP::arttiles
