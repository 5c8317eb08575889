/*
 * Draws the season and flower faces. Each face gets its brush-written name at the top, its number
 * in the corner, and a medallion centred 13 below the origin: a blue ring for seasons, a red
 * eight-lobed scallop for flowers. The public methods translate to the medallion's centre and clip
 * before calling one of the eight picture helpers. Those helpers therefore draw in coordinates
 * about that centre, and they wrap their own rotations in Save and Restore. This keeps the
 * caller's transform and clip balanced for the frame drawn afterwards.
 */
#include "FlowerFaces.h"

#include <cmath>
#include <string>

namespace ZEP::arttiles {

using namespace picgen;

namespace {

// Indexed by the face's 0-based number, so only 0 to 3 are valid.
const char* const kSeasonNames[4] = {"春", "夏", "秋", "冬"};
const char* const kFlowerNames[4] = {"梅", "蘭", "菊", "竹"};
constexpr float kPi = 3.14159265f;
// The medallion's centre below the name, and its radius.
constexpr float kMedallionY = 13;
// The medallion spans y -12.5 to 38.5 and x -25.5 to 25.5, inside the symbol area of ±31 by ±42.
constexpr float kMedallionR = 25.5f;

// A pointed leaf from (0, 0) along +y, `length` long and `width` wide at its middle.
Path Leaf(float length, float width) {
  Path p;
  // Two cubic curves that mirror each other about the y axis. They meet in a point at the tip and
  // at the origin.
  p.MoveTo(0, 0)
      .CurveTo(width, length * 0.25f, width * 0.8f, length * 0.75f, 0, length)
      .CurveTo(-width * 0.8f, length * 0.75f, -width, length * 0.25f, 0, 0)
      .Close();
  return p;
}

void DrawLeaf(Canvas& c, float x, float y, float degrees, float length, float width, const Color& colour) {
  c.Save();
  c.Translate(x, y);
  c.Rotate(degrees);
  c.Fill(Leaf(length, width), colour);
  // A darker midrib that stops short of the tip, from 1 to 0.85 of the length.
  c.StrokePath(Path().MoveTo(0, 1).LineTo(0, length * 0.85f), colour.Shade(-0.35f), Stroke{0.7f});
  c.Restore();
}

// Eight lobes around a disc, centred on the origin; `grow` widens every circle of it.
Path Scallop(float r, float grow) {
  const int lobes = 8;
  Path p;
  for (int i = 0; i < lobes; ++i) {
    // Lobe centres sit half a step off the axes: i = 0 gives 22.5°, and the step is 45°.
    float mid = (static_cast<float>(i) + 0.5f) * 2 * kPi / lobes;
    // Lobe radius is r * sin(22.5°) * 1.05, about 0.402r. Neighbouring centres at 0.93r lie about
    // 0.712r apart, so the lobes overlap into one rim. The outer reach is about 1.332r.
    float lobeR = r * std::sin(kPi / lobes) * 1.05f;
    p.Append(Path::Circle(std::cos(mid) * r * 0.93f, std::sin(mid) * r * 0.93f, lobeR + grow));
  }
  // A central disc fills the middle between the lobes. Because grow is added to every circle, one
  // shape gives both the rim (+grow) and the inset (-grow).
  p.Append(Path::Circle(0, 0, r * 0.95f + grow));
  return p;
}

void Name(Canvas& c, const FaceContext& ctx, const char* glyph, int number, const Color& colour) {
  // The name is centred 30 above the origin, and a thin stroke over the fill thickens the brush
  // strokes.
  Path text = Path::Text(ctx.Brush, 24, glyph, 0, -30, Anchor::Center);
  c.Fill(text, colour);
  c.StrokePath(text, colour, Stroke{0.9f});
  DrawCornerIndex(c, ctx, std::to_string(number).c_str(), colour);
}

}  // namespace

void FlowerFaces::DrawSeason(Canvas& c, const FaceContext& ctx, int season) {
  const FaceInks& k = ctx.Inks;
  // The corner index is 1-based: season 0 shows "1".
  Name(c, ctx, kSeasonNames[season], season + 1, k.Blue);
  Path ring = Path::Circle(0, kMedallionY, kMedallionR);
  // Background of paper tinted 12% towards blue.
  c.Fill(ring, k.Paper.Mix(k.Blue, 0.12f));
  c.Save();
  c.Translate(0, kMedallionY);
  // Clipping 3 inside the ring, at radius 22.5, keeps the picture off the ring's stroke.
  c.Clip(Path::Circle(0, 0, kMedallionR - 3.0f));
  switch (season) {
    case 0: Sprout(c, k); break;
    case 1: SunOverWaves(c, k); break;
    case 2: MapleLeaf(c, k); break;
    default: Snowflake(c, k); break;
  }
  c.Restore();
  // Stroked after Restore, so the ring is neither clipped nor shifted, and it covers the picture's
  // edge.
  c.StrokePath(ring, k.Blue, Stroke{2.6f});
  c.StrokePath(Path::Circle(0, kMedallionY, kMedallionR - 3.2f), k.Blue.WithAlpha(0.6f), Stroke{0.9f});
}

void FlowerFaces::DrawFlower(Canvas& c, const FaceContext& ctx, int flower) {
  const FaceInks& k = ctx.Inks;
  Name(c, ctx, kFlowerNames[flower], flower + 1, k.Red);
  // A scalloped frame of eight lobes, as wide overall as the seasons' ring: a red scallop with
  // a paler one inside it.
  const Path rim = Scallop((kMedallionR + 0.2f) / 1.33f, 1.3f);
  const Path scallop = Scallop((kMedallionR + 0.2f) / 1.33f, -1.3f);
  c.Save();
  c.Translate(0, kMedallionY);
  c.Fill(rim, k.Red);
  c.Fill(scallop, k.Paper.Mix(k.Red, 0.10f));
  // A nested Save: the inner Restore removes only the clip, and the outer one removes the
  // translation.
  c.Save();
  // The picture is clipped to the pale inset so it never covers the red rim, which was filled
  // first.
  c.Clip(scallop);
  switch (flower) {
    case 0: Plum(c, k); break;
    case 1: Orchid(c, k); break;
    case 2: Chrysanthemum(c, k); break;
    default: BambooSprig(c, k); break;
  }
  c.Restore();
  c.Restore();
}

void FlowerFaces::Sprout(Canvas& c, const FaceInks& k) {
  // A young shoot with two round leaves out of a mound of earth.
  c.Fill(Path::Ellipse(0, 18, 17, 6), k.Wood);
  // The stem runs from the mound at y 15 up to y -9. The leaves hang from points along it.
  c.StrokePath(Path().MoveTo(0, 15).CurveTo(-1, 6, 2, -2, 0, -9), k.Green.Shade(-0.2f), Stroke{2.4f});
  DrawLeaf(c, 0, 0, -125, 15, 6.5f, k.Green);
  DrawLeaf(c, 0, -4, 120, 13, 5.8f, k.Green.Shade(0.15f));
  // Rotating 180° turns the leaf's +y axis to point straight up, making the top shoot.
  DrawLeaf(c, 0, -8, 180, 10, 3.6f, k.Green.Shade(0.3f));
}

void FlowerFaces::SunOverWaves(Canvas& c, const FaceInks& k) {
  // A sun with short rays rising over two crests of blue water.
  for (int i = 0; i < 12; ++i) {
    c.Save();
    c.Translate(0, -2);
    c.Rotate(static_cast<float>(i) * 30.0f);
    c.Fill(Path::Polygon({-2.4f, -11, 2.4f, -11, 0, -17}), k.Red);
    c.Restore();
  }
  c.Fill(Path::Circle(0, -2, 9.5f), k.Yellow);
  c.StrokePath(Path::Circle(0, -2, 9.5f), k.Red, Stroke{1.2f});
  // Two bands at y 11 and 17, each with four 12-wide crests from -24 to 24 and closed 10 below.
  // The darker second band is painted over the lower part of the first, so the lighter one shows
  // only as a strip.
  for (int row = 0; row < 2; ++row) {
    float y = 11 + row * 6.0f;
    Path wave;
    wave.MoveTo(-24, y);
    for (int i = 0; i < 4; ++i) {
      float x = -24 + i * 12.0f;
      wave.CurveTo(x + 3, y - 4.5f, x + 9, y - 4.5f, x + 12, y);
    }
    wave.LineTo(24, y + 10).LineTo(-24, y + 10).Close();
    c.Fill(wave, row == 0 ? k.Blue.Shade(0.25f) : k.Blue);
  }
}

void FlowerFaces::MapleLeaf(Canvas& c, const FaceInks& k) {
  // A five-lobed leaf with a stem and veins.
  Color leaf = k.Red.Mix(k.Yellow, 0.3f);
  c.StrokePath(Path().MoveTo(0, 4).LineTo(3, 19), k.Wood, Stroke{2});
  c.Fill(Path::Star(0, -1, 5, 18, 8.5f, -90), leaf);
  c.Fill(Path::Star(0, -1, 10, 16, 11.5f, -90), leaf);
  for (int i = 0; i < 5; ++i) {
    // The veins point along the five star directions, every 72° starting straight up, converted to
    // radians for cos and sin.
    float a = (-90.0f + static_cast<float>(i) * 72.0f) * kPi / 180;
    c.StrokePath(Path().MoveTo(0, 2).LineTo(std::cos(a) * 14, -1 + std::sin(a) * 14), leaf.Shade(-0.4f),
                 Stroke{0.9f});
  }
}

void FlowerFaces::Snowflake(Canvas& c, const FaceInks& k) {
  // Six arms with two pairs of branches each.
  Color ice = k.Blue;
  for (int i = 0; i < 6; ++i) {
    c.Save();
    // Six arms, one every 60°, each drawn straight up from the centre in its own rotated frame.
    c.Rotate(static_cast<float>(i) * 60.0f);
    c.StrokePath(Path().MoveTo(0, 0).LineTo(0, -19), ice, Stroke{2.4f});
    for (float d : {8.0f, 13.5f}) {
      // The inner pair of branches, at 8 along the arm, is 5 long; the outer pair, at 13.5, is
      // 3.6. Each pair is a V with its point on the arm, opening outward at 45°.
      float b = d == 8.0f ? 5.0f : 3.6f;
      c.StrokePath(Path().MoveTo(-b, -d - b).LineTo(0, -d).LineTo(b, -d - b), ice, Stroke{1.8f});
    }
    c.Restore();
  }
  c.Fill(Path::Circle(0, 0, 3.2f), ice);
  // A paper dot in the 3.2-radius hub.
  c.Fill(Path::Circle(0, 0, 1.4f), k.Paper);
}

void FlowerFaces::Plum(Canvas& c, const FaceInks& k) {
  // A dark branch with one open blossom and a bud.
  c.StrokePath(Path().MoveTo(-24, 18).CurveTo(-10, 10, 2, 8, 22, -14), k.Wood, Stroke{3.2f});
  c.StrokePath(Path().MoveTo(6, 3).CurveTo(9, 10, 14, 12, 20, 13), k.Wood, Stroke{2});
  // Five petal circles every 72°, starting straight up. Each has radius 0.86r and sits r from the
  // centre. All petals are filled before any is outlined, so each outline shows over its
  // neighbours.
  auto blossom = [&](float x, float y, float r) {
    for (int i = 0; i < 5; ++i) {
      float a = (-90.0f + static_cast<float>(i) * 72.0f) * kPi / 180;
      c.Fill(Path::Circle(x + std::cos(a) * r, y + std::sin(a) * r, r * 0.86f), k.Pink);
    }
    for (int i = 0; i < 5; ++i) {
      float a = (-90.0f + static_cast<float>(i) * 72.0f) * kPi / 180;
      c.StrokePath(Path::Circle(x + std::cos(a) * r, y + std::sin(a) * r, r * 0.86f), k.Pink.Shade(-0.3f),
                   Stroke{0.7f});
    }
    c.Fill(Path::Circle(x, y, r * 0.55f), k.Red);
    c.Fill(Path::Circle(x, y, r * 0.25f), k.Yellow);
  };
  blossom(-2, -3, 7.2f);
  // The two buds sit near the ends of the two branches.
  c.Fill(Path::Circle(19, 12, 3.6f), k.Pink.Shade(-0.15f));
  c.Fill(Path::Circle(-15, 12, 3.0f), k.Pink.Shade(-0.15f));
}

void FlowerFaces::Orchid(Canvas& c, const FaceInks& k) {
  // Long arching leaves and one purple bloom.
  Color leaf = k.Green;
  c.StrokePath(Path().MoveTo(-6, 22).CurveTo(-10, 6, -18, -6, -24, -8), leaf, Stroke{2.4f});
  c.StrokePath(Path().MoveTo(-2, 22).CurveTo(2, 4, 14, -4, 24, 2), leaf, Stroke{2.4f});
  c.StrokePath(Path().MoveTo(-4, 22).CurveTo(-6, 12, -4, 2, 2, -4), leaf.Shade(0.2f), Stroke{1.8f});
  c.StrokePath(Path().MoveTo(2, -4).CurveTo(4, -8, 6, -10, 7, -11), leaf.Shade(0.2f), Stroke{1.2f});
  float x = 8, y = -9;
  // Five purple petals every 72°, turned 20° off upright. Each ellipse is centred 6.5 from the
  // bloom's centre so it points outward. The bloom sits just past the tip of the stem, at (7,
  // -11).
  for (int i = 0; i < 5; ++i) {
    c.Save();
    c.Translate(x, y);
    c.Rotate(static_cast<float>(i) * 72.0f + 20);
    c.Fill(Path::Ellipse(0, -6.5f, 3.6f, 6.8f), k.Purple);
    c.Restore();
  }
  c.Fill(Path::Circle(x, y, 3.2f), k.Yellow);
  c.Fill(Path::Circle(x + 0.6f, y + 1, 1.4f), k.Red);
}

void FlowerFaces::Chrysanthemum(Canvas& c, const FaceInks& k) {
  // Two leaves, then a full head of narrow petals in two rows.
  DrawLeaf(c, 0, 8, -50, 17, 6, k.Green);
  DrawLeaf(c, 0, 8, 45, 15, 5.5f, k.Green.Shade(0.15f));
  c.StrokePath(Path().MoveTo(0, 8).LineTo(0, 22), k.Green, Stroke{2});
  const float y = -4;
  // Two rings of 16 petals, a 22.5° step. The inner ring is turned 11.25°, half a step, so its
  // shorter petals fill the outer ring's gaps. It is drawn second, so it lies on top.
  for (int ring = 0; ring < 2; ++ring) {
    int petals = 16;
    float length = ring == 0 ? 13.0f : 9.0f;
    Color colour = ring == 0 ? k.Yellow.Shade(-0.12f) : k.Yellow;
    for (int i = 0; i < petals; ++i) {
      c.Save();
      c.Translate(0, y);
      c.Rotate(static_cast<float>(i) * 360.0f / petals + ring * 11.25f);
      // The ellipse is centred half a length out with a half-height of length / 2, so each petal
      // runs from the head's centre out to its full length.
      c.Fill(Path::Ellipse(0, -length / 2, 2.3f, length / 2), colour);
      c.StrokePath(Path::Ellipse(0, -length / 2, 2.3f, length / 2), colour.Shade(-0.3f), Stroke{0.5f});
      c.Restore();
    }
  }
  c.Fill(Path::Circle(0, y, 3.6f), k.Red.Mix(k.Yellow, 0.4f));
}

void FlowerFaces::BambooSprig(Canvas& c, const FaceInks& k) {
  // A leaning stalk with knots and a spray of pointed leaves.
  Color stalk = k.Green.Shade(0.1f);
  c.Save();
  // The stalk and its three knots are turned 12° about the medallion's centre. The leaves that
  // follow are placed in the unturned frame.
  c.Rotate(12);
  c.Fill(Path::RoundedRect(-3, -26, 6, 52, 3), stalk);
  for (float y : {-12.0f, 4.0f, 18.0f}) c.Fill(Path::RoundedRect(-4, y - 1.2f, 8, 2.4f, 1.2f), stalk.Shade(-0.35f));
  c.Restore();
  DrawLeaf(c, 3, -10, -115, 19, 4.2f, k.Green.Shade(-0.15f));
  DrawLeaf(c, 3, -10, -80, 16, 3.8f, k.Green.Shade(-0.05f));
  DrawLeaf(c, 0, 5, 110, 18, 4.0f, k.Green.Shade(-0.15f));
  DrawLeaf(c, 0, 5, 75, 14, 3.6f, k.Green);
}

}  // namespace ZEP::arttiles
