// The six pack backgrounds, 1366 x 768 opaque JPEG: painted landscapes in the kit's palette, one
// mood per pack. The board covers the middle of the screen, so the detail gathers at the edges
// and along the top, the middle stays calm, and a soft vignette and a light veil keep the ivory
// tiles standing out from every scene.
#include <string>

#include "Parts.h"
#include "Scenery.h"

namespace ZEP::artui {

namespace {

// The size of every background; BoardVeil and the scenes place everything in these pixels.
constexpr int kWidth = 1366, kHeight = 768;
constexpr float kW = static_cast<float>(kWidth), kH = static_cast<float>(kHeight);

using Stops = std::vector<picgen::GradientStop>;

Color Hex(uint32_t rgb, float alpha = 1) { return Color::Hex(rgb, alpha); }

// A mid-tone veil over the middle of the scene, where the board lies.
void BoardVeil(Canvas& c, const Color& colour, float strength) {
  // Centred at (683, 422) and squashed to 0.62 vertically, the radial of radius 683 becomes an
  // ellipse 1366 wide and about 847 tall. Multiply darkens toward the colour at full strength in
  // the middle, at 60% of it at 0.6 of the way out, and not at all at the rim. Save and Restore
  // keep the squash off later drawing.
  c.Save();
  c.Translate(kW / 2, kH * 0.55f);
  c.Scale(1, 0.62f);
  c.FillAll(Paint::Radial(
                0, 0, 0, 0, 0, kW * 0.5f,
                {{0, colour.WithAlpha(strength)}, {0.6f, colour.WithAlpha(strength * 0.6f)}, {1, colour.WithAlpha(0)}}),
            picgen::Blend::Multiply);
  c.Restore();
}

// 1: jade limestone peaks over a still lake at dawn.
Canvas JadePeaks() {
  Canvas c(kWidth, kHeight);
  // A fixed seed makes every run paint the same scene; each call below draws from this one
  // generator in order, so adding or moving a call reshapes everything after it.
  Random random(101);
  Sky(c, Stops{{0, Hex(0x2F6E68)}, {0.35f, Hex(0x7FB29A)}, {0.62f, Hex(0xF1D9A6)}, {1, Hex(0xF1D9A6)}});
  // The sun sits at (1010, 300), to the right of the middle where the board lies.
  Orb(c, 1010, 300, 34, Hex(0xFFF6DA), Hex(0xF7D48A));
  Clouds(c, 90, 220, Hex(0xFFF4DC, 0.35f), 9, random);
  const float horizon = 560;
  // Layers go from far to near and pale to dark, each painted over the last, with mist laid
  // between them.
  Hills(c, AreaUnder(PeakHeights(kWidth, horizon, 9, 120, 260, 90, 170, random), horizon + 2), Hex(0x9FC8B4),
        Hex(0xC6DCC0), Hex(0xE8E0BE), 2.5f);
  Mist(c, horizon - 40, 30, Hex(0xF4EBD0, 0.8f), 14, random);
  // The middle and near height lists are kept so that RidgeStrokes traces the same ridges that
  // Hills filled.
  const std::vector<float> middle = PeakHeights(kWidth, horizon, 7, 80, 200, 110, 200, random);
  Hills(c, AreaUnder(middle, horizon + 2), Hex(0x4E9A80), Hex(0x6FAE92), Hex(0xB9D3B8), 1.2f);
  RidgeStrokes(c, middle, horizon, Hex(0xD8F0DC, 0.18f), Hex(0x1F5E4C, 0.2f), random);
  Mist(c, horizon - 10, 20, Hex(0xF4EBD0, 0.7f), 10, random);
  const std::vector<float> near = PeakHeights(kWidth, horizon, 4, 60, 330, 140, 220, random);
  Hills(c, AreaUnder(near, horizon + 2), Hex(0x1F5E4C), Hex(0x2E7A62), Hex(0x5E9C84), 0);
  RidgeStrokes(c, near, horizon, Hex(0x8ED0B0, 0.22f), Hex(0x0C3226, 0.3f), random);
  Birds(c, 400, 170, 7, Hex(0x2A3A32, 0.7f), random);
  Water(c, horizon, Hex(0x1D5248), Hex(0x8DB9A6), 0.55f, random);
  Boat(c, 300, 640, 40, Hex(0x16302A));
  // Veil and vignette come last so that they tone every layer, the boat included.
  BoardVeil(c, Hex(0xB8C8B0), 0.35f);
  Vignette(c, 0.45f);
  return c;
}

// 2: a bamboo grove with sunlight slanting through it.
Canvas BambooGrove() {
  Canvas c(kWidth, kHeight);
  Random random(202);
  Sky(c, Stops{{0, Hex(0xCFE0A8)}, {0.5f, Hex(0x9CC28A)}, {1, Hex(0x4D7A4E)}});
  // Far stalks, pale and soft; then nearer and darker ones.
  Canvas far(kWidth, kHeight);
  for (int i = 0; i < 30; ++i) {
    Bamboo(far, random.Range(-20, kW + 20), random.Range(8, 13), random.Range(-30, 30), Hex(0xA9C98E), 2, random);
  }
  far.Blur(3);
  c.Draw(far, 0, 0, 0.8f);
  Mist(c, 430, 120, Hex(0xEFF2D0, 0.75f), 20, random);
  Canvas middle(kWidth, kHeight);
  for (int i = 0; i < 16; ++i) {
    Bamboo(middle, random.Range(-20, kW + 20), random.Range(14, 20), random.Range(-40, 40), Hex(0x6E9A52), 3, random);
  }
  // The middle stalks get less blur than the far ones' 3, so they stay sharper.
  middle.Blur(1.2f);
  c.Draw(middle, 0, 0);
  // Shafts of light from the upper right.
  Canvas light(kWidth, kHeight);
  for (int i = 0; i < 6; ++i) {
    const float x = random.Range(300, 1300), w = random.Range(30, 90);
    // Each shaft leans down-left. Its top runs from x to x + w above the canvas, and its bottom is
    // shifted 420 left and is 1.5 w wide: x 800 and w 60 give a top of 800–860 and a bottom of
    // 350–440. The 10-pixel overhang keeps the ends off the edges.
    light.Fill(Path::Polygon({x, -10, x + w, -10, x + w - 420, kH + 10, x - 420 - w * 0.5f, kH + 10}),
               Paint::Linear(0, 0, 0, kH, {{0, Hex(0xFFF6C8, 0.35f)}, {1, Hex(0xFFF6C8, 0)}}));
  }
  light.Blur(18);
  // Screen only lightens, so the blurred shafts brighten the grove without darkening it.
  c.Draw(light, 0, 0, 1, picgen::Blend::Screen);
  // The near stalks stand at the two edges, leaving the middle free for the board.
  const float nearX[] = {40, 130, 1230, 1320};
  for (float x : nearX)
    Bamboo(c, x + random.Range(-15, 15), random.Range(26, 34), random.Range(-25, 25), Hex(0x3F6E34), 4, random);
  // A 60-pixel band along the bottom fades from clear to 0.8 alpha of one colour.
  c.Fill(Path::Rect(0, kH - 60, kW, 60),
         Paint::Linear(0, kH - 60, 0, kH, {{0, Hex(0x2D4A26, 0)}, {1, Hex(0x2D4A26, 0.8f)}}));
  BoardVeil(c, Hex(0xB0C098), 0.3f);
  Vignette(c, 0.5f);
  return c;
}

// 3: spring: blossom branches over misty hills and a pavilion.
Canvas SpringBlossom() {
  Canvas c(kWidth, kHeight);
  Random random(303);
  Sky(c, Stops{{0, Hex(0xD88F8A)}, {0.4f, Hex(0xEDC1AE)}, {0.75f, Hex(0xF4DEC4)}, {1, Hex(0xE9D2B4)}});
  Orb(c, 700, 250, 46, Hex(0xFFF3E0), Hex(0xF6CDA8));
  Clouds(c, 120, 260, Hex(0xFFF0E4, 0.35f), 8, random);
  Hills(c, Ridge(c, RidgeShape{470, 60, 6, 900}, random), Hex(0xC9A9B4), Hex(0xDCC3BE), Hex(0xEBD8C6), 2.5f);
  Mist(c, 470, 30, Hex(0xFAEDE0, 0.8f), 14, random);
  const std::vector<float> ridge = RidgeHeights(kWidth, RidgeShape{560, 45, 5, 1100}, random);
  Hills(c, AreaUnder(ridge, kH), Hex(0x7FA28C), Hex(0x9CB89C), Hex(0xD3D2B8), 1);
  // ridge is indexed by pixel column, so ridge[1080] is the ridge's y at x 1080; the + 6 places
  // the pagoda 6 pixels below that line.
  Pagoda(c, 1080, ridge[1080] + 6, 170, Hex(0x5A2E2A, 0.85f));
  Mist(c, 600, 40, Hex(0xFAEDE0, 0.7f), 12, random);
  const std::vector<float> front = RidgeHeights(kWidth, RidgeShape{690, 30, 4, 800}, random);
  Hills(c, AreaUnder(front, kH), Hex(0x4E7A62), Hex(0x3E6652), Hex(0x2F5242), 0);
  BlossomBranch(c, -20, 20, 30, 620, 30, Hex(0x4A2C22), Hex(0xF2A7B8), random);
  BlossomBranch(c, kW + 20, 60, 152, 520, 26, Hex(0x4A2C22), Hex(0xF5B8C4), random);
  Petals(c, 0, 0, kW, kH, 60, Hex(0xF6B9C6), random);
  BoardVeil(c, Hex(0xD0B8B0), 0.35f);
  Vignette(c, 0.45f);
  return c;
}

// 4: a lacquer-red sunset over dark ridges and water.
Canvas LacquerSunset() {
  Canvas c(kWidth, kHeight);
  Random random(404);
  Sky(c, Stops{{0, Hex(0x4A1410)},
               {0.3f, Hex(0x8C2A23)},
               {0.55f, Hex(0xD0643C)},
               {0.7f, Hex(0xF2A85A)},
               {1, Hex(0xF2A85A)}});
  const float horizon = 540;
  // The sun sits 40 pixels above the 540 horizon, low over the water.
  Orb(c, 540, horizon - 40, 70, Hex(0xFFE9A8), Hex(0xF6A24A));
  Clouds(c, 140, 330, Hex(0x7A2A22, 0.55f), 10, random);
  Hills(c, Ridge(c, RidgeShape{horizon - 30, 50, 5, 700}, random), Hex(0xA24A3A), Hex(0xB8604A), Hex(0xD0805A), 2);
  const std::vector<float> peaks = PeakHeights(kWidth, horizon, 5, 70, 190, 160, 260, random);
  Hills(c, AreaUnder(peaks, horizon + 2), Hex(0x5A1E18), Hex(0x6E2A20), Hex(0x8A4030), 0.8f);
  RidgeStrokes(c, peaks, horizon, Hex(0xF0A070, 0.18f), Hex(0x2A0A06, 0.25f), random);
  const std::vector<float> ridge = RidgeHeights(kWidth, RidgeShape{horizon - 10, 40, 3, 600}, random);
  Hills(c, AreaUnder(ridge, horizon + 2), Hex(0x2E0E0A), Hex(0x3A140E), Hex(0x4A1E14), 0);
  Pagoda(c, 1150, ridge[1150] + 4, 150, Hex(0x2A0C08));
  Birds(c, 820, 200, 9, Hex(0x2A0C08, 0.8f), random);
  Water(c, horizon, Hex(0x3A1410), Hex(0xB0583A), 0.6f, random);
  Boat(c, 880, 650, 44, Hex(0x1E0806));
  BoardVeil(c, Hex(0xC09080), 0.3f);
  Vignette(c, 0.5f);
  return c;
}

// 5: a moonlit lake between dark jade peaks.
Canvas MoonlitLake() {
  Canvas c(kWidth, kHeight);
  Random random(505);
  Sky(c, Stops{{0, Hex(0x0B1E2A)}, {0.45f, Hex(0x17424A)}, {0.72f, Hex(0x2E6A62)}, {1, Hex(0x2E6A62)}});
  StarField(c, 420, 170, random);
  Orb(c, 350, 170, 42, Hex(0xFFFBEA), Hex(0xE6DCB6));
  Clouds(c, 220, 330, Hex(0xA8C4BC, 0.18f), 7, random);
  const float horizon = 550;
  Hills(c, AreaUnder(PeakHeights(kWidth, horizon, 8, 110, 250, 90, 180, random), horizon + 2), Hex(0x2A5A58),
        Hex(0x37706A), Hex(0x5A8C80), 2.5f);
  Mist(c, horizon - 30, 30, Hex(0x9CC0B4, 0.5f), 14, random);
  const std::vector<float> near = PeakHeights(kWidth, horizon, 5, 80, 320, 130, 230, random);
  Hills(c, AreaUnder(near, horizon + 2), Hex(0x0E2C2C), Hex(0x16403C), Hex(0x285A52), 0);
  RidgeStrokes(c, near, horizon, Hex(0x6AA89A, 0.16f), Hex(0x041414, 0.3f), random);
  Water(c, horizon, Hex(0x0A2226), Hex(0x2E6460), 0.6f, random);
  Boat(c, 1020, 630, 40, Hex(0x061416));
  // A glow near the boat, with a small bright core of radius 4 at the same centre.
  Glow(c, 1010, 610, 40, Hex(0xFFC870), 0.6f);
  c.Fill(Path::Circle(1010, 610, 4), Hex(0xFFE2A0));
  // This fainter mist lies 20 pixels below the horizon, over the water, and is drawn after the
  // boat.
  Mist(c, horizon + 20, 25, Hex(0x9CC0B4, 0.35f), 10, random);
  BoardVeil(c, Hex(0x80A098), 0.2f);
  Vignette(c, 0.5f);
  return c;
}

// 6: golden autumn hills under a warm sky, maple boughs and falling leaves.
Canvas GoldenAutumn() {
  Canvas c(kWidth, kHeight);
  Random random(606);
  Sky(c, Stops{{0, Hex(0xB8742E)}, {0.35f, Hex(0xE8B64A)}, {0.7f, Hex(0xF7DC9C)}, {1, Hex(0xF2D496)}});
  Orb(c, 980, 220, 40, Hex(0xFFF6D8), Hex(0xF7D48A));
  Clouds(c, 90, 280, Hex(0xFFF0C8, 0.4f), 10, random);
  Hills(c, Ridge(c, RidgeShape{450, 70, 6, 1000}, random), Hex(0xC9A46A), Hex(0xD8BC84), Hex(0xEAD6A4), 2.5f);
  Mist(c, 460, 30, Hex(0xFBF0D0, 0.75f), 14, random);
  Hills(c, Ridge(c, RidgeShape{540, 55, 5, 800}, random), Hex(0xB0782E), Hex(0xA06A28), Hex(0xC89A50), 1);
  // Terraces: bands of lighter and darker soil on the nearer slope.
  const std::vector<float> slope = RidgeHeights(kWidth, RidgeShape{630, 40, 3, 900}, random);
  Hills(c, AreaUnder(slope, kH), Hex(0x8C5A22), Hex(0x7A4A1C), Hex(0x5E3814), 0);
  // Five copies of the slope's line, 26 to 130 pixels lower, are stroked as terrace edges; each
  // polyline steps 2 pixels at a time along x.
  for (int band = 1; band < 6; ++band) {
    std::vector<float> line(slope);
    for (float& y : line) y += band * 26.0f;
    Path edge;
    edge.MoveTo(0, line[0]);
    for (int x = 2; x <= kWidth; x += 2) edge.LineTo(static_cast<float>(x), line[x]);
    c.StrokePath(edge, Hex(0xE8B64A, 0.35f), picgen::Stroke{2});
  }
  Birds(c, 560, 180, 8, Hex(0x5A3A1A, 0.75f), random);
  BlossomBranch(c, kW + 20, 10, 150, 640, 30, Hex(0x3A2214), Hex(0xC0301E), random, Bloom::Maple);
  BlossomBranch(c, -20, 0, 35, 380, 22, Hex(0x3A2214), Hex(0xD0481E), random, Bloom::Maple);
  Petals(c, 0, 0, kW, kH, 55, Hex(0xD86A2E), random);
  BoardVeil(c, Hex(0xD0B490), 0.3f);
  Vignette(c, 0.45f);
  return c;
}

}  // namespace

// Every scene is painted and added even after a failed Add; the files are numbered 1 to 6 in the
// order of the scenes above.
bool AddBackgrounds(Kit& kit) {
  bool ok = kit.Add("images/game/backgrounds/1.jpg", "backgrounds", JadePeaks());
  ok = kit.Add("images/game/backgrounds/2.jpg", "backgrounds", BambooGrove()) && ok;
  ok = kit.Add("images/game/backgrounds/3.jpg", "backgrounds", SpringBlossom()) && ok;
  ok = kit.Add("images/game/backgrounds/4.jpg", "backgrounds", LacquerSunset()) && ok;
  ok = kit.Add("images/game/backgrounds/5.jpg", "backgrounds", MoonlitLake()) && ok;
  ok = kit.Add("images/game/backgrounds/6.jpg", "backgrounds", GoldenAutumn()) && ok;
  return ok;
}

}  // namespace ZEP::artui
