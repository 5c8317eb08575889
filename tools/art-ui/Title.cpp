// The title screen's pictures: the background, 1366 x 768 opaque JPEG, a jade valley at morning
// with a pavilion on the far ridge, calm in the middle where the logo and the menu stand; and the
// game's logo, a gold word on a fan of three tiles, on a transparent ground.
#include <algorithm>
#include <cmath>
#include <string>

#include "Parts.h"
#include "Scenery.h"

namespace ZEP::artui {

namespace {

constexpr int kWidth = 1366, kHeight = 768;
constexpr float kW = static_cast<float>(kWidth);
constexpr int kLogoWidth = 720, kLogoHeight = 300;

using Stops = std::vector<picgen::GradientStop>;

Color Hex(uint32_t rgb, float alpha = 1) { return Color::Hex(rgb, alpha); }

Canvas TitleBackground() {
  Canvas c(kWidth, kHeight);
  Random random(707);
  Sky(c, Stops{{0, Hex(0x245C58)}, {0.3f, Hex(0x6FA894)}, {0.6f, Hex(0xF0DCAA)}, {1, Hex(0xF0DCAA)}});
  Glow(c, kW / 2, 330, 420, Hex(0xFFF1CC), 0.55f);
  Orb(c, kW / 2 + 250, 300, 30, Hex(0xFFF6DA), Hex(0xF7D48A));
  Clouds(c, 70, 230, Hex(0xFFF4DC, 0.3f), 10, random);
  const float horizon = 590;
  Hills(c, AreaUnder(PeakHeights(kWidth, horizon, 10, 110, 240, 90, 170, random), horizon + 2), Hex(0xA3CBB6),
        Hex(0xC9DEC2), Hex(0xEAE2C0), 2.5f);
  Mist(c, horizon - 50, 30, Hex(0xF4EBD0, 0.8f), 16, random);
  const std::vector<float> middle = PeakHeights(kWidth, horizon, 8, 70, 190, 110, 200, random);
  Hills(c, AreaUnder(middle, horizon + 2), Hex(0x4E9A80), Hex(0x6FAE92), Hex(0xB9D3B8), 1.2f);
  RidgeStrokes(c, middle, horizon, Hex(0xD8F0DC, 0.18f), Hex(0x1F5E4C, 0.2f), random);
  // The pavilion on the highest point of the middle ridge right of the centre.
  int top = 820;
  for (int x = 820; x < 1100; ++x) {
    if (middle[static_cast<size_t>(x)] < middle[static_cast<size_t>(top)]) top = x;
  }
  Pagoda(c, static_cast<float>(top), middle[static_cast<size_t>(top)] + 3, 40, Hex(0x2F6A58, 0.9f));
  Mist(c, horizon - 12, 22, Hex(0xF4EBD0, 0.7f), 12, random);
  // Tall near peaks only at the two sides, so the menu in the middle stays on open sky.
  std::vector<float> near = PeakHeights(kWidth, horizon, 5, 80, 360, 150, 230, random);
  for (int x = 0; x < kWidth; ++x) {
    const float fromMiddle = std::abs(x - kW / 2) / (kW / 2);
    const float keep = fromMiddle < 0.45f ? 0.0f : std::min(1.0f, (fromMiddle - 0.45f) / 0.3f);
    near[static_cast<size_t>(x)] = horizon - (horizon - near[static_cast<size_t>(x)]) * keep;
  }
  Hills(c, AreaUnder(near, horizon + 2), Hex(0x1F5E4C), Hex(0x2E7A62), Hex(0x5E9C84), 0);
  RidgeStrokes(c, near, horizon, Hex(0x8ED0B0, 0.22f), Hex(0x0C3226, 0.3f), random);
  Birds(c, 980, 150, 6, Hex(0x2A3A32, 0.7f), random);
  Water(c, horizon, Hex(0x1D5248), Hex(0x8DB9A6), 0.55f, random);
  Boat(c, 1080, 670, 40, Hex(0x16302A));
  Vignette(c, 0.4f);
  return c;
}

// A tile standing behind the word: ivory face, jade back edge, a gold ring in the middle.
void LogoTile(Canvas& c, float cx, float cy, float degrees) {
  using namespace palette;
  c.Save();
  c.Translate(cx, cy);
  c.Rotate(degrees);
  const float w = 92, h = 120;
  Path back = Path::RoundedRect(-w / 2 + 6, -h / 2 + 8, w, h, 14);
  c.DropShadow(back, picgen::Shadow{0, 6, 8, Color{0, 0, 0, 0.45f}});
  c.Fill(back, Paint::Linear(0, -h / 2, 0, h / 2, {{0, kJade}, {1, kJadeDeep}}));
  Path face = Path::RoundedRect(-w / 2, -h / 2, w, h, 14);
  c.Fill(face, Paint::Linear(0, -h / 2, 0, h / 2, {{0, kIvoryLight}, {1, kIvoryShade}}));
  c.Bevel(face, 3, Color{1, 1, 1, 0.6f}, Color{0, 0, 0, 0.25f});
  c.StrokePath(face, kIvoryDeep, picgen::Stroke{2});
  Path ring = Path::Circle(0, 0, 26);
  ring.Append(Path::Circle(0, 0, 15)).SetEvenOdd();
  c.Fill(ring, Paint::Linear(0, -26, 0, 26, {{0, kGoldLight}, {1, kGoldDark}}));
  c.Fill(Path::Circle(0, 0, 7), kLacquer);
  c.Restore();
}

bool Logo(Canvas& c) {
  using namespace palette;
  picgen::Font bold = picgen::Font::Load("Comfortaa-Bold");
  if (!bold.Valid()) return false;
  const float cx = kLogoWidth / 2.0f;
  LogoTile(c, cx - 110, 92, -14);
  LogoTile(c, cx + 110, 92, 14);
  LogoTile(c, cx, 78, 0);

  const float baseline = 250;
  Path word = Path::Text(bold, 112, "Mahjong", cx, baseline, picgen::Anchor::BaselineCenter);
  c.Lettering(word, kLacquerDark, kGoldLight, kGold, kGoldDark);
  return true;
}

}  // namespace

bool AddTitle(Kit& kit) {
  bool ok = kit.Add("images/title/background.jpg", "title", TitleBackground());
  Canvas logo(kLogoWidth, kLogoHeight);
  ok = logo.Valid() && Logo(logo) && ok;
  ok = kit.Add("images/title/logo.png", "title", std::move(logo)) && ok;
  return ok;
}

}  // namespace ZEP::artui
