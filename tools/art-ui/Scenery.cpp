/*
 * Paints the pack backgrounds from a seeded generator, height lines and layered drawing. Random is
 * a small linear congruential generator whose numbers feed every placement, so the order of calls
 * into it fixes the whole scene. RidgeHeights and PeakHeights build one height per column from
 * waves, domes and smooth noise, and AreaUnder turns those heights into a fillable path. The
 * drawing routines either paint straight onto the canvas or, for soft effects, paint a full-size
 * layer, blur or mask it, and draw it back. Water copies the canvas as it stands, so it sees only
 * what was painted before it.
 */
#include "Scenery.h"

#include <algorithm>
#include <cmath>

namespace ZEP::artui {

namespace {

using picgen::Cap;
using picgen::Join;
using picgen::Stroke;

constexpr float kPi = 3.14159265f;

// Smooth noise: random values on a coarse grid, blended with a cosine between them.
std::vector<float> SmoothNoise(int count, float spacing, Random& random) {
  // The +3 keeps values[k + 1] in range at the last column: count 101 at spacing 14 gives 7 + 3 =
  // 10 knots, and column 100 reads knots 7 and 8.
  const int knots = static_cast<int>(count / spacing) + 3;
  std::vector<float> values(knots);
  for (float& v : values) v = random.Range(-1, 1);
  std::vector<float> noise(count);
  for (int i = 0; i < count; ++i) {
    const float at = i / spacing;
    const int k = static_cast<int>(at);
    // Cosine easing: t runs from 0 to 1 between knots with zero slope at each knot, so there are
    // no visible kinks; halfway between knots t is 0.5.
    const float t = (1 - std::cos((at - k) * kPi)) / 2;
    noise[i] = values[k] + (values[k + 1] - values[k]) * t;
  }
  return noise;
}

// A leaf pointing along +x from the origin.
Path Leaf(float length, float width) {
  Path leaf;
  // Two mirrored curves meet at the tip (length, 0); their control points at ±width make the leaf
  // symmetric about the x axis.
  leaf.MoveTo(0, 0)
      .CurveTo(length * 0.25f, -width, length * 0.7f, -width * 0.55f, length, 0)
      .CurveTo(length * 0.7f, width * 0.55f, length * 0.25f, width, 0, 0)
      .Close();
  return leaf;
}

// A five-petalled blossom around (x, y).
void Blossom(Canvas& c, float x, float y, float radius, float turn, const Color& petal) {
  Path petals;
  for (int i = 0; i < 5; ++i) {
    // Five circles of half the radius, 72 degrees apart and 0.52 radius out, overlap at the middle
    // and reach about 1.02 radius.
    const float a = turn + i * 2 * kPi / 5;
    petals.Append(Path::Circle(x + std::cos(a) * radius * 0.52f, y + std::sin(a) * radius * 0.52f, radius * 0.5f));
  }
  c.Fill(petals, Paint::Radial(x, y, radius, {{0, petal.Shade(-0.12f)}, {0.5f, petal}, {1, petal.Shade(0.35f)}}));
  c.Fill(Path::Circle(x, y, radius * 0.2f), palette::kGold);
}

// A five-lobed maple leaf around (x, y) on a short stem, turned by `turn` radians.
void MapleLeaf(Canvas& c, float x, float y, float radius, float turn, const Color& colour) {
  std::vector<float> points;
  for (int i = 0; i < 10; ++i) {
    // Ten points 36 degrees apart, alternating full and half radius, give five lobes; the first
    // lobe points up on screen when turn is 0.
    const float a = turn - kPi / 2 + i * kPi / 5;
    const float r = i % 2 == 0 ? radius : radius * 0.5f;
    points.push_back(x + std::cos(a) * r);
    points.push_back(y + std::sin(a) * r);
  }
  Path stem;
  // The stem runs opposite the first lobe for 1.2 radius and is stroked before the leaf, so the
  // leaf covers its base.
  stem.MoveTo(x, y).LineTo(x - std::cos(turn - kPi / 2) * radius * 1.2f, y - std::sin(turn - kPi / 2) * radius * 1.2f);
  c.StrokePath(stem, colour.Shade(-0.4f), Stroke{std::max(1.0f, radius * 0.12f)});
  c.Fill(RoundedPolygon(points, radius * 0.12f),
         Paint::Radial(x, y, radius, {{0, colour.Shade(0.15f)}, {1, colour.Shade(-0.2f)}}));
}

}  // namespace

float Random::Next() {
  // The classic linear congruence: bits 16 to 30 of the state.
  State = State * 214013u + 2531011u;
  return static_cast<float>((State >> 16) & 0x7fff) / 32767.0f;
}

std::vector<float> RidgeHeights(int width, const RidgeShape& shape, Random& random) {
  const int count = width + 1;
  // The three phases are drawn before the noise, so swapping these lines changes every ridge for
  // the same seed.
  const float phase1 = random.Range(0, 2 * kPi), phase2 = random.Range(0, 2 * kPi), phase3 = random.Range(0, 2 * kPi);
  const std::vector<float> fine = SmoothNoise(count, 14, random);
  std::vector<float> heights(count);
  for (int x = 0; x < count; ++x) {
    const float t = 2 * kPi * x / shape.Wavelength;
    // The three amplitudes add up to 1.65, so dividing by it keeps the waves within ±Amplitude;
    // subtracting from BaseY makes a crest go up, as y grows downwards.
    const float waves = std::sin(t + phase1) + 0.45f * std::sin(t * 2.3f + phase2) + 0.2f * std::sin(t * 5.1f + phase3);
    heights[x] = shape.BaseY - shape.Amplitude * waves / 1.65f + fine[x] * shape.Roughness;
  }
  return heights;
}

std::vector<float> PeakHeights(int width, float baseY, int count, float minHeight, float maxHeight, float minWidth,
                               float maxWidth, Random& random) {
  std::vector<float> heights(width + 1, baseY);
  for (int i = 0; i < count; ++i) {
    // Spread evenly with some wander, so no stretch of the skyline stays empty.
    const float centre = (i + random.Range(0.1f, 0.9f)) * width / count;
    const float height = random.Range(minHeight, maxHeight), half = random.Range(minWidth, maxWidth) / 2;
    for (int x = 0; x <= width; ++x) {
      const float d = (x - centre) / half;
      // Three half-widths out the dome would lift only height / 82, so those columns are skipped.
      if (std::fabs(d) > 3) continue;
      // A rounded dome with steep flanks: the shape of a limestone peak.
      const float lift = height / (1 + d * d * d * d);
      // Taking the minimum keeps the higher of overlapping peaks, since a smaller y is higher.
      heights[x] = std::min(heights[x], baseY - lift);
    }
  }
  const std::vector<float> fine = SmoothNoise(width + 1, 9, random);
  for (int x = 0; x <= width; ++x) heights[x] += fine[x] * 2.5f;
  return heights;
}

Path AreaUnder(const std::vector<float>& heights, float bottom) {
  Path area;
  if (heights.empty()) return area;
  const int last = static_cast<int>(heights.size()) - 1;
  // The path starts at the bottom-left, samples every second column, and closes down the right
  // edge.
  area.MoveTo(0, bottom);
  for (int x = 0; x <= last; x += 2) area.LineTo(static_cast<float>(x), heights[x]);
  // The last column is added explicitly, so the outline reaches the right edge even when that
  // column is odd.
  area.LineTo(static_cast<float>(last), heights[last]).LineTo(static_cast<float>(last), bottom).Close();
  return area;
}

Path Ridge(const Canvas& c, const RidgeShape& shape, Random& random) {
  // A canvas of width W gives W + 1 heights, one for each column edge from 0 to W.
  return AreaUnder(RidgeHeights(c.Width(), shape, random), static_cast<float>(c.Height()));
}

void Sky(Canvas& c, const std::vector<picgen::GradientStop>& stops) {
  c.FillAll(Paint::Linear(0, 0, 0, static_cast<float>(c.Height()), stops));
}

void Glow(Canvas& c, float cx, float cy, float radius, const Color& colour, float strength) {
  // Screen blending only lightens; alpha is `strength` at the centre, 40 percent of it at 0.35
  // radius, and zero at the rim.
  c.Fill(Path::Circle(cx, cy, radius),
         Paint::Radial(
             cx, cy, radius,
             {{0, colour.WithAlpha(strength)}, {0.35f, colour.WithAlpha(strength * 0.4f)}, {1, colour.WithAlpha(0)}}),
         picgen::Blend::Screen);
}

void Orb(Canvas& c, float cx, float cy, float radius, const Color& centre, const Color& rim) {
  // The halo, four radii wide, goes down first so the disc sits on top of it.
  Glow(c, cx, cy, radius * 4, rim, 0.45f);
  const Path disc = Path::Circle(cx, cy, radius);
  // The focus is shifted up and left of the centre, which puts the brightest spot off-centre.
  c.Fill(disc, Paint::Radial(cx - radius * 0.2f, cy - radius * 0.25f, 0, cx, cy, radius, {{0, centre}, {1, rim}}));
}

void Hills(Canvas& c, const Path& area, const Color& top, const Color& foot, const Color& mist, float blur) {
  // The gradient spans the path's bounds, so the top colour lands on the highest point of the
  // ridge and the mist colour on its lowest edge.
  const picgen::Box b = area.Bounds();
  Canvas layer(c.Width(), c.Height());
  layer.Fill(area, Paint::Linear(0, b.Y, 0, b.Y + b.H, {{0, top}, {0.45f, foot}, {1, mist}}));
  // Drawing on a separate layer means the blur softens only this hill, not the layers behind it.
  if (blur > 0) layer.Blur(blur);
  c.Draw(layer, 0, 0);
}

void RidgeStrokes(Canvas& c, const std::vector<float>& heights, float bottom, const Color& light, const Color& dark,
                  Random& random) {
  if (heights.empty()) return;
  Canvas layer(c.Width(), c.Height());
  const int last = static_cast<int>(heights.size()) - 1;
  for (int x = 0; x <= last; x += 5) {
    // Strokes start just below the ridge and run down the slope, shorter where it is low.
    const float top = heights[x] + random.Range(2, 14), room = bottom - top;
    if (room < 10) continue;
    const float length = room * random.Range(0.15f, 0.6f), lean = random.Range(-6, 6);
    Path stroke;
    stroke.MoveTo(static_cast<float>(x), top).LineTo(x + lean, top + length);
    // About 55 percent of strokes take the light colour.
    const bool lit = random.Next() < 0.55f;
    const Color colour = lit ? light : dark;
    layer.StrokePath(stroke, Paint::Linear(0, top, 0, top + length, {{0, colour}, {1, colour.WithAlpha(0)}}),
                     Stroke{random.Range(2, 5), Join::Round, Cap::Round});
  }
  // The blur comes before the mask, so the strokes are soft inside while the ridge line stays as
  // crisp as the hill's own edge.
  layer.Blur(1.5f);
  // Kept inside the hill.
  Canvas shape(c.Width(), c.Height());
  shape.Fill(AreaUnder(heights, bottom), Color{1, 1, 1, 1});
  layer.Draw(shape, 0, 0, 1, picgen::Blend::Mask);
  c.Draw(layer, 0, 0);
}

void Mist(Canvas& c, float y, float spread, const Color& colour, int wisps, Random& random) {
  Canvas layer(c.Width(), c.Height());
  for (int i = 0; i < wisps; ++i) {
    // Wisps may be centred up to 100 pixels past either edge, so their wide ellipses (140 to 360
    // pixels) also cover the borders; each takes 35 to 80 percent of the colour's own alpha.
    const float x = random.Range(-100, c.Width() + 100.0f), wy = y + random.Range(-spread, spread);
    const float rx = random.Range(140, 360), ry = random.Range(10, 26);
    layer.Fill(Path::Ellipse(x, wy, rx, ry), colour.WithAlpha(colour.A * random.Range(0.35f, 0.8f)));
  }
  layer.Blur(14);
  c.Draw(layer, 0, 0);
}

void Clouds(Canvas& c, float top, float bottom, const Color& colour, int count, Random& random) {
  // Long soft streaks, as clouds are brushed in ink paintings: overlapping flat ellipses with a
  // lighter upper edge, blurred together.
  Canvas layer(c.Width(), c.Height());
  for (int i = 0; i < count; ++i) {
    const float x = random.Range(0, static_cast<float>(c.Width())), y = random.Range(top, bottom);
    const float length = random.Range(140, 320), thickness = random.Range(9, 18);
    // Range(0, 3) truncates to 0 to 2, or to 3 when Next returns exactly 1, so a cloud usually has
    // 4 to 6 ellipses.
    const int strokes = 4 + static_cast<int>(random.Range(0, 3));
    for (int k = 0; k < strokes; ++k) {
      const float px = x + random.Range(-length / 2, length / 2),
                  py = y + random.Range(-thickness * 0.7f, thickness * 0.3f);
      const float rx = random.Range(length * 0.18f, length * 0.4f), ry = thickness * random.Range(0.5f, 1.1f);
      layer.Fill(
          Path::Ellipse(px, py, rx, ry),
          Paint::Linear(0, py - ry, 0, py + ry, {{0, colour.Shade(0.2f)}, {1, colour.WithAlpha(colour.A * 0.4f)}}));
    }
  }
  layer.Blur(7);
  c.Draw(layer, 0, 0);
}

void Birds(Canvas& c, float x, float y, int count, const Color& colour, Random& random) {
  for (int i = 0; i < count; ++i) {
    const float bx = x + random.Range(-90, 90), by = y + random.Range(-40, 40), s = random.Range(5, 10);
    Path bird;
    // Two curves meet at (bx, by) with the wing tips at ±s, slightly raised, making a shallow gull
    // shape.
    bird.MoveTo(bx - s, by - s * 0.2f)
        .CurveTo(bx - s * 0.6f, by - s * 0.65f, bx - s * 0.2f, by - s * 0.5f, bx, by)
        .CurveTo(bx + s * 0.2f, by - s * 0.5f, bx + s * 0.6f, by - s * 0.65f, bx + s, by - s * 0.2f);
    c.StrokePath(bird, colour, Stroke{s * 0.24f, Join::Round, Cap::Round});
  }
}

void Water(Canvas& c, float horizon, const Color& near, const Color& far, float reflection, Random& random) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  // The copy is taken before any water is painted, so the reflection holds only the scene above
  // the horizon.
  Canvas above = c.Clone();
  above.Blur(2.5f);
  c.Save();
  // Everything up to the Restore is clipped below the horizon, so neither the mirrored copy nor
  // the ripples can reach the sky.
  c.Clip(Path::Rect(0, horizon, w, h - horizon));
  c.FillAll(Paint::Linear(0, horizon, 0, h, {{0, far}, {1, near}}));
  // The scene above mirrored at the horizon, fading with depth.
  Canvas mirrored(c.Width(), c.Height());
  mirrored.Save();
  // Translating by twice the horizon and then flipping maps y to 2·horizon − y: with the horizon
  // at 300, a treetop at 100 lands at 500.
  mirrored.Translate(0, 2 * horizon);
  mirrored.Scale(1, -1);
  mirrored.Draw(above, 0, 0);
  mirrored.Restore();
  Canvas fade(c.Width(), c.Height());
  // This mask fades the reflection from full strength at the horizon to 10 percent at the bottom;
  // `reflection` then scales the whole copy.
  fade.FillAll(Paint::Linear(0, horizon, 0, h, {{0, Color{1, 1, 1, 1}}, {1, Color{1, 1, 1, 0.1f}}}));
  mirrored.Draw(fade, 0, 0, 1, picgen::Blend::Mask);
  c.Draw(mirrored, 0, 0, reflection);
  // Ripples: thin light lines, longer and further apart towards the viewer.
  const int ripples = static_cast<int>(w / 6);
  for (int i = 0; i < ripples; ++i) {
    // Raising the value to the power 1.5 gathers ripples near the horizon; their length and
    // thickness grow with depth.
    const float depth = std::pow(random.Next(), 1.5f);
    const float y = horizon + 2 + (h - horizon) * depth;
    const float x = random.Range(-40, w), length = 12 + depth * random.Range(40, 140);
    c.Fill(Path::Ellipse(x, y, length / 2, 0.6f + depth * 1.2f), Color{1, 1, 0.92f, random.Range(0.08f, 0.22f)});
  }
  c.Restore();
}

void Bamboo(Canvas& c, float x, float width, float lean, const Color& colour, int leaves, Random& random) {
  const float h = static_cast<float>(c.Height());
  // The stalk runs 10 pixels past the bottom and 30 past the top, so its ends never show.
  const float bottom = h + 10, top = -30;
  // The lean is linear: the stalk stands at x at the bottom and at x + lean at the top.
  auto XAt = [&](float y) { return x + lean * (bottom - y) / (bottom - top); };
  // The stalk, lit from the left.
  Path stalk;
  // The stalk tapers from the full width at the base to 0.8 of it at the top.
  stalk.MoveTo(XAt(bottom) - width / 2, bottom)
      .LineTo(XAt(top) - width * 0.4f, top)
      .LineTo(XAt(top) + width * 0.4f, top)
      .LineTo(XAt(bottom) + width / 2, bottom)
      .Close();
  c.Fill(stalk, Paint::Linear(x - width / 2, 0, x + width / 2, 0,
                              {{0, colour.Shade(0.3f)}, {0.35f, colour.Shade(0.1f)}, {1, colour.Shade(-0.35f)}}));
  // Nodes: a dark band with a light lip, every stretch a little different.
  float y = bottom - random.Range(20, 90);
  std::vector<float> nodes;
  while (y > top) {
    nodes.push_back(y);
    const float nx = XAt(y);
    c.Fill(Path::RoundedRect(nx - width * 0.56f, y - 2, width * 1.12f, 4.5f, 2), colour.Shade(-0.45f));
    c.Fill(Path::Rect(nx - width * 0.45f, y - 3.5f, width * 0.9f, 1.5f), colour.Shade(0.45f).WithAlpha(0.7f));
    y -= random.Range(80, 130);
  }
  // Leaves in sprays from some of the nodes.
  for (int i = 0; i < leaves && !nodes.empty(); ++i) {
    // Subtracting 0.01 keeps the truncated index below the node count even when Range returns its
    // upper bound.
    const float ny = nodes[static_cast<size_t>(random.Range(0, nodes.size() - 0.01f))];
    const float side = random.Next() < 0.5f ? -1.0f : 1.0f;
    const int count = 3 + static_cast<int>(random.Range(0, 3));
    for (int k = 0; k < count; ++k) {
      // Leaf size grows with the stalk: width 16 scales the length by 1.4.
      const float length = random.Range(50, 95) * (width / 16 + 0.4f), lw = length * 0.13f;
      // The angles are in degrees; the two ranges mirror each other about the vertical, so the
      // left and right sprays match.
      const float angle = side > 0 ? random.Range(10, 60) : random.Range(120, 170);
      c.Save();
      c.Translate(XAt(ny) + side * width * 0.4f, ny);
      c.Rotate(angle);
      const Path leaf = Leaf(length, lw);
      c.Fill(leaf, Paint::Linear(0, -lw, 0, lw, {{0, colour.Shade(0.15f)}, {1, colour.Shade(-0.3f)}}));
      Path vein;
      vein.MoveTo(2, 0).LineTo(length * 0.85f, 0);
      c.StrokePath(vein, colour.Shade(-0.45f).WithAlpha(0.5f), Stroke{0.8f});
      c.Restore();
    }
  }
}

void BlossomBranch(Canvas& c, float x, float y, float degrees, float length, float width, const Color& bark,
                   const Color& petal, Random& random, Bloom bloom) {
  const int segments = 9;
  // Degrees are turned into radians for cos and sin; each segment then turns by up to 0.35 radians
  // either way.
  float px = x, py = y, angle = degrees * kPi / 180;
  std::vector<std::pair<float, float>> joints;
  for (int i = 0; i < segments; ++i) {
    angle += random.Range(-0.35f, 0.35f);
    const float step = length / segments;
    const float nx = px + std::cos(angle) * step, ny = py + std::sin(angle) * step;
    // The branch tapers from the full width at the base to about a quarter of it on the last
    // segment (1 − 0.85 · 8/9).
    const float w = width * (1 - 0.85f * i / segments);
    Path piece;
    piece.MoveTo(px, py).LineTo(nx, ny);
    c.StrokePath(piece, bark, Stroke{w, Join::Round, Cap::Round});
    joints.emplace_back(nx, ny);
    // A twig now and then.
    if (i > 0 && random.Next() < 0.75f) {
      const float ta = angle + (random.Next() < 0.5f ? -1 : 1) * random.Range(0.5f, 1.0f),
                  tl = step * random.Range(0.8f, 1.6f);
      Path twig;
      twig.MoveTo(nx, ny).LineTo(nx + std::cos(ta) * tl, ny + std::sin(ta) * tl);
      c.StrokePath(twig, bark, Stroke{std::max(1.5f, w * 0.45f), Join::Round, Cap::Round});
      joints.emplace_back(nx + std::cos(ta) * tl, ny + std::sin(ta) * tl);
    }
    px = nx;
    py = ny;
  }
  // Flowers go on every joint and twig tip, after all the bark, so they always lie over the wood.
  for (const auto& joint : joints) {
    const int flowers = 2 + static_cast<int>(random.Range(0, 3));
    for (int k = 0; k < flowers; ++k) {
      const float fx = joint.first + random.Range(-18, 18), fy = joint.second + random.Range(-15, 15);
      // Maple leaves hang 8 pixels lower, and their colour moves up to 45 percent towards gold.
      if (bloom == Bloom::Maple) {
        // Leaves from deep red to gold.
        MapleLeaf(c, fx, fy + 8, random.Range(15, 24), random.Range(-0.8f, 0.8f),
                  petal.Mix(palette::kGold, random.Range(0, 0.45f)));
      } else {
        Blossom(c, fx, fy, random.Range(8, 15), random.Range(0, 2 * kPi),
                petal.Mix(palette::kIvoryLight, random.Range(0, 0.35f)));
      }
    }
  }
}

void Petals(Canvas& c, float x, float y, float w, float h, int count, const Color& petal, Random& random) {
  for (int i = 0; i < count; ++i) {
    c.Save();
    c.Translate(x + random.Range(0, w), y + random.Range(0, h));
    // The rotation is in degrees, so each petal gets any orientation.
    c.Rotate(random.Range(0, 360));
    const float size = random.Range(3, 6.5f);
    c.Fill(Path::Ellipse(0, 0, size, size * 0.55f), petal.WithAlpha(random.Range(0.55f, 0.95f)));
    c.Restore();
  }
}

void StarField(Canvas& c, float bottom, int count, Random& random) {
  for (int i = 0; i < count; ++i) {
    // The power 1.4 gathers stars towards the top of the sky band.
    const float x = random.Range(0, static_cast<float>(c.Width())), y = bottom * std::pow(random.Next(), 1.4f);
    const float r = random.Range(0.5f, 1.5f), a = random.Range(0.3f, 0.95f);
    // Only stars over 1.3 pixels in radius get a halo, five radii wide.
    if (r > 1.3f) Glow(c, x, y, r * 5, Color{1, 1, 0.9f, 1}, a * 0.5f);
    c.Fill(Path::Circle(x, y, r), Color{1, 1, 0.94f, a});
  }
}

void Pagoda(Canvas& c, float x, float baseY, float size, const Color& colour) {
  Path shape;
  float y = baseY;
  const int tiers = 4;
  for (int i = 0; i < tiers; ++i) {
    // Each tier is 17 percent smaller than the one below: scales 1, 0.83, 0.66 and 0.49.
    const float scale = 1 - i * 0.17f;
    const float bodyW = size * 0.36f * scale, bodyH = size * 0.22f * scale;
    // The extra pixel pushes each body 1 pixel below its base, so no gap opens between it and the
    // roof underneath.
    shape.Append(Path::Rect(x - bodyW / 2, y - bodyH, bodyW, bodyH + 1));
    y -= bodyH;
    // A roof with eaves that sweep up at the tips.
    const float roofW = size * 0.62f * scale, roofH = size * 0.13f * scale;
    Path roof;
    roof.MoveTo(x - roofW / 2, y - roofH * 0.55f)
        .CurveTo(x - roofW * 0.38f, y + roofH * 0.1f, x - roofW * 0.3f, y + roofH * 0.15f, x - bodyW * 0.6f,
                 y + roofH * 0.15f)
        .LineTo(x + bodyW * 0.6f, y + roofH * 0.15f)
        .CurveTo(x + roofW * 0.3f, y + roofH * 0.15f, x + roofW * 0.38f, y + roofH * 0.1f, x + roofW / 2,
                 y - roofH * 0.55f)
        .CurveTo(x + roofW * 0.3f, y - roofH * 0.35f, x + roofW * 0.2f, y - roofH, x, y - roofH)
        .CurveTo(x - roofW * 0.2f, y - roofH, x - roofW * 0.3f, y - roofH * 0.35f, x - roofW / 2, y - roofH * 0.55f)
        .Close();
    shape.Append(roof);
    // The next body starts 0.8 of the roof height up, so it overlaps the roof.
    y -= roofH * 0.8f;
  }
  shape.Append(Path::Rect(x - size * 0.012f, y - size * 0.16f, size * 0.024f, size * 0.17f));
  shape.Append(Path::Circle(x, y - size * 0.09f, size * 0.025f));
  // All the parts are collected into one path and filled once, so the silhouette has a single
  // colour.
  c.Fill(shape, colour);
}

void Boat(Canvas& c, float x, float y, float size, const Color& colour) {
  Path hull;
  // The keel bows down by 0.12 of the size and the deck line stays near y, with the bow raised a
  // little at the right.
  hull.MoveTo(x - size, y - size * 0.12f)
      .CurveTo(x - size * 0.6f, y + size * 0.12f, x + size * 0.6f, y + size * 0.12f, x + size, y - size * 0.16f)
      .CurveTo(x + size * 0.5f, y - size * 0.02f, x - size * 0.5f, y - size * 0.02f, x - size, y - size * 0.12f)
      .Close();
  c.Fill(hull, colour);
  // The rower: body, a wide conical hat, and the long oar.
  c.Fill(Path::RoundedRect(x + size * 0.15f, y - size * 0.42f, size * 0.12f, size * 0.38f, size * 0.04f), colour);
  c.Fill(Path::Polygon({x + size * 0.03f, y - size * 0.4f, x + size * 0.21f, y - size * 0.56f, x + size * 0.39f,
                        y - size * 0.4f}),
         colour);
  Path oar;
  // The oar runs from the rower's hands down past the stern.
  oar.MoveTo(x + size * 0.3f, y - size * 0.3f).LineTo(x + size * 0.95f, y + size * 0.3f);
  c.StrokePath(oar, colour, Stroke{std::max(1.0f, size * 0.035f)});
}

void Vignette(Canvas& c, float strength) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  c.Save();
  c.Translate(w / 2, h / 2);
  // Scaling y by h / w turns the radial gradient into an ellipse that matches the canvas; in
  // scaled units each corner lies w/2·√2 from the centre.
  c.Scale(1, h / w);
  // With width 1200 the edge stays clear within 420 units and darkens fully at 936; the corners at
  // about 849 units reach roughly 83 percent of `strength`.
  c.FillAll(
      Paint::Radial(0, 0, w * 0.35f, 0, 0, w * 0.78f, {{0, Color{0, 0, 0, 0}}, {1, Color{0.05f, 0.02f, 0, strength}}}));
  c.Restore();
}

}  // namespace ZEP::artui
