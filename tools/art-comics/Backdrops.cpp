// Backdrops that several pages share: the jade peaks at dawn, rays of light, the lamp-lit room,
// the wooden table top, the stormy night and its lightning, the master's amazed close-up.
#include <cmath>

#include "Pages.h"
#include "Scenery.h"

namespace ZEP::artcomics {

using artui::Random;

// Jade limestone peaks at dawn with mist between them, down to the horizon.
void DawnPeaks(Canvas& c, float horizon, uint32_t seed) {
  Random random(seed);
  artui::Sky(c, Stops{{0, Hex(0x2F6E68)}, {0.4f, Hex(0x8FBFA2)}, {0.75f, Hex(0xF4DCA8)}, {1, Hex(0xF6E2B4)}});
  artui::Orb(c, W(c) * 0.62f, horizon - 260, 30, Hex(0xFFF6DA), Hex(0xF7D48A));
  artui::Clouds(c, H(c) * 0.08f, H(c) * 0.3f, Hex(0xFFF4DC, 0.4f), 6, random);
  artui::Hills(c, artui::AreaUnder(artui::PeakHeights(c.Width(), horizon, 6, 90, 220, 70, 140, random), H(c)),
               Hex(0x9FC8B4), Hex(0xC6DCC0), Hex(0xE8E0BE), 2);
  artui::Mist(c, horizon - 40, 30, Hex(0xF4EBD0, 0.8f), 10, random);
  const std::vector<float> near = artui::PeakHeights(c.Width(), horizon + 40, 4, 60, 200, 110, 190, random);
  artui::Hills(c, artui::AreaUnder(near, H(c)), Hex(0x3E8A70), Hex(0x5FA088), Hex(0xB9D3B8), 0.6f);
  artui::RidgeStrokes(c, near, horizon + 40, Hex(0xD8F0DC, 0.18f), Hex(0x1F5E4C, 0.2f), random);
  artui::Mist(c, horizon + 10, 24, Hex(0xF4EBD0, 0.7f), 8, random);
}

// Rays of light from a point, for moments of joy and wonder.
void Rays(Canvas& c, float x, float y, int count, const Color& colour) {
  for (int i = 0; i < count; ++i) {
    const float a = i * 2 * 3.14159265f / count, b = a + 3.14159265f / count * 0.6f;
    const float r = W(c) + H(c);
    c.Fill(Path::Polygon({x, y, x + std::cos(a) * r, y + std::sin(a) * r, x + std::cos(b) * r, y + std::sin(b) * r}), colour);
  }
}

// A paper screen wall of the pavilion's room with a round lattice window, by lamplight.
void LampLitRoom(Canvas& c, float floorY) {
  c.FillAll(Paint::Radial(W(c) / 2, floorY - 120, 0, W(c) / 2, floorY - 120, W(c) * 0.7f,
                          {{0, Hex(0xF0C080)}, {0.6f, Hex(0xB06A38)}, {1, Hex(0x5A2E18)}}));
  const float cx = W(c) / 2, cy = floorY - 280, r = 170;
  c.Fill(Path::Circle(cx, cy, r), Hex(0x1E2A4A));
  artui::Orb(c, cx + 60, cy - 50, 26, Hex(0xFFFBEA), Hex(0xE6DCB6));
  for (int i = -4; i <= 4; ++i) {
    Path bar;
    bar.MoveTo(cx + i * r / 4.5f, cy - r).LineTo(cx + i * r / 4.5f, cy + r);
    bar.MoveTo(cx - r, cy + i * r / 4.5f).LineTo(cx + r, cy + i * r / 4.5f);
    c.Save();
    c.Clip(Path::Circle(cx, cy, r));
    c.StrokePath(bar, Hex(0x5A2E18), picgen::Stroke{6});
    c.Restore();
  }
  c.StrokePath(Path::Circle(cx, cy, r), Hex(0x5A2E18), picgen::Stroke{16});
  c.StrokePath(Path::Circle(cx, cy, r + 8), kInk, picgen::Stroke{3});
}

// A table top of warm wood filling the panel, with a few lines of grain.
void WoodenTableTop(Canvas& c, uint32_t seed) {
  c.FillAll(Paint::Linear(0, 0, 0, H(c), {{0, Hex(0x9A6A42)}, {1, Hex(0x5E3A22)}}));
  Random random(seed);
  for (int i = 0; i < 14; ++i) {
    Path grain;
    const float y = random.Range(0, H(c));
    grain.MoveTo(0, y).CurveTo(W(c) * 0.3f, y - 8, W(c) * 0.6f, y + 10, W(c), y - 4);
    c.StrokePath(grain, Hex(0x4A2A16, 0.35f), picgen::Stroke{2});
  }
}

void StormyNight(Canvas& c, Random& random, const StormColours& colours) {
  artui::Sky(c, colours.Sky);
  artui::Clouds(c, colours.CloudTop, colours.CloudBottom, colours.Cloud, 12, random);
  artui::Hills(c, artui::AreaUnder(artui::PeakHeights(c.Width(), 330, 8, 60, 170, 80, 160, random), H(c)), colours.HillTop,
               colours.HillFoot, colours.HillMist, 1);
}

void Lightning(Canvas& c, const std::vector<float>& points, const Circle& glow, const Color& light, float strength,
               const Color& halo) {
  Path bolt;
  for (size_t i = 0; i + 1 < points.size(); i += 2) {
    if (i == 0) bolt.MoveTo(points[0], points[1]);
    else bolt.LineTo(points[i], points[i + 1]);
  }
  artui::Glow(c, glow.X, glow.Y, glow.R, light, strength);
  c.StrokePath(bolt, halo, picgen::Stroke{10});
  c.StrokePath(bolt, Hex(0xFFFFFF), picgen::Stroke{3.5f});
}

void AmazedMasterCloseUp(Canvas& c, float x) {
  c.FillAll(Paint::Linear(0, 0, W(c), H(c), {{0, Hex(0xF7DC8C)}, {1, Hex(0xE89A50)}}));
  Rays(c, 150, 110, 18, Hex(0xFFFFFF, 0.3f));
  const Pose face = Pose().At(x, 720, 680).Arms(10, 10, -10, 10).Amazed();
  DrawPerson(c, MasterLook(), face);
}

}  // namespace ZEP::artcomics
