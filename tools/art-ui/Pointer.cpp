// The mouse cursor and the particle picture of the pair flights.
//
// The scenes manager draws the cursor with its upper-left corner at the pointer and at 0.75 of
// its size, so the arrow's tip sits on the picture's top-left pixel and the picture is drawn a
// third larger than it shows. The particle is white so that the effect file's colours tint it
// freely; the emitter draws it whole, from its own file (particles never come from an atlas).
#include <cmath>
#include <string>

#include "Parts.h"
#include "Style.h"

namespace ZEP::artui {

namespace {

using picgen::Join;
using picgen::Shadow;
using picgen::Stroke;

Canvas Cursor() {
  const int side = 48;
  Canvas c(side, side);
  // A classic pointer leaning left, with a short tail; its tip at (1.5, 1.5).
  const std::vector<float> outline = {1.5f, 1.5f, 1.5f, 37, 10.5f, 29, 17, 43, 24.5f, 39.5f, 18, 26, 30, 26};
  Path arrow = RoundedPolygon(outline, 2.2f);
  // The tip itself stays sharp: the first corner is put back as a plain point.
  Path tip;
  tip.MoveTo(1.5f, 1.5f).LineTo(1.5f, 8).LineTo(7, 7).Close();
  c.DropShadow(arrow, Shadow{2, 3, 2.5f, Color{0.1f, 0.05f, 0, 0.55f}});
  const Paint body = Paint::Linear(
      0, 0, 22, 40, {{0, palette::kJadeLight.Shade(0.25f)}, {0.5f, palette::kJade}, {1, palette::kJadeDark}});
  c.Fill(arrow, body);
  c.Fill(tip, body);
  c.Bevel(arrow, 1.6f, Color{1, 1, 1, 0.55f}, Color{0, 0, 0, 0.3f});
  c.Gloss(arrow, 0.4f);
  // An ivory rim inside a dark ink edge keeps it visible on light and dark screens alike.
  c.StrokePath(arrow, palette::kIvoryLight, Stroke{3.2f, Join::Round});
  c.StrokePath(arrow, palette::kInk, Stroke{1.2f, Join::Round});
  return c;
}

// A soft round glow with a four-pointed twinkle: white, its brightness all in the alpha.
Canvas Spark() {
  const int side = 32;
  const float centre = side / 2.0f;
  Canvas c(side, side);
  c.Fill(Path::Circle(centre, centre, centre), Paint::Radial(centre, centre, centre,
                                                             {{0, Color{1, 1, 1, 0.9f}},
                                                              {0.25f, Color{1, 1, 1, 0.55f}},
                                                              {0.6f, Color{1, 1, 1, 0.15f}},
                                                              {1, Color{1, 1, 1, 0}}}));
  Canvas rays(side, side);
  rays.Fill(Path::Star(centre, centre, 4, centre - 1, 2.2f, -90), Color{1, 1, 1, 1});
  rays.Blur(0.7f);
  c.Draw(rays, 0, 0, 0.85f);
  c.Fill(Path::Circle(centre, centre, 3), Color{1, 1, 1, 1});
  return c;
}

}  // namespace

bool AddPointer(Kit& kit) {
  bool ok = kit.Add("images/cursor.png", "pointer", Cursor());
  ok = kit.Add("images/effects/spark.png", "pointer", Spark()) && ok;
  return ok;
}

}  // namespace ZEP::artui
