// Small pictures that mark a state: stars earned and missed, the lock of closed packs and levels,
// trophies earned and not yet earned, and the pieces of the game screen's counters.
#include <cmath>
#include <string>
#include <vector>

#include "Icons.h"
#include "Parts.h"
#include "Style.h"

namespace ZEP::artui {

namespace {

using picgen::Cap;
using picgen::Join;
using picgen::Shadow;
using picgen::Stroke;

Path StarShape(float cx, float cy, float outer, float inner) {
  std::vector<float> points;
  for (int i = 0; i < 10; ++i) {
    const float a = (-90 + i * 36.0f) * 3.14159265f / 180;
    const float r = i % 2 == 0 ? outer : inner;
    points.push_back(cx + std::cos(a) * r);
    points.push_back(cy + std::sin(a) * r);
  }
  return RoundedPolygon(points, outer * 0.09f);
}

Canvas EarnedStar(int side) {
  Canvas c(side, side);
  const float s = static_cast<float>(side), cx = s / 2, cy = s * 0.53f;
  const Path star = StarShape(cx, cy, s * 0.45f, s * 0.22f);
  c.DropShadow(star, Shadow{0, s * 0.03f, s * 0.035f, Color{0.2f, 0.1f, 0, 0.5f}});
  c.Fill(star, Paint::Radial(cx - s * 0.1f, cy - s * 0.18f, s * 0.02f, cx, cy, s * 0.46f,
                             {{0, Color::Hex(0xFFF4C4)}, {0.45f, palette::kGold}, {1, palette::kGoldDark}}));
  c.Bevel(star, std::max(1.0f, s * 0.03f), Color{1, 1, 1, 0.6f}, Color{0.4f, 0.2f, 0, 0.45f});
  c.Gloss(star, 0.35f);
  c.StrokePath(star, Color::Hex(0x7A520F), Stroke{std::max(1.0f, s * 0.022f), Join::Round});
  return c;
}

Canvas EmptyStar(int side) {
  Canvas c(side, side);
  const float s = static_cast<float>(side), cx = s / 2, cy = s * 0.53f;
  const Path star = StarShape(cx, cy, s * 0.45f, s * 0.22f);
  c.Fill(star, Color{0.23f, 0.16f, 0.1f, 0.45f});
  c.InnerShadow(star, Shadow{0, s * 0.04f, s * 0.04f, Color{0, 0, 0, 0.55f}});
  c.StrokePath(star, palette::kIvory.WithAlpha(0.55f), Stroke{std::max(1.0f, s * 0.022f), Join::Round});
  return c;
}

// A padlock: a steel shackle over a gold body with a keyhole.
Canvas Lock(int width, int height) {
  Canvas c(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float bodyTop = h * 0.44f, bodyX = w * 0.12f, bodyW = w * 0.76f, bodyH = h * 0.5f;
  Path shackle;
  shackle.MoveTo(w * 0.28f, bodyTop + 2).LineTo(w * 0.28f, h * 0.3f).Arc(w / 2, h * 0.3f, w * 0.22f, 180, 360).LineTo(
      w * 0.72f, bodyTop + 2);
  const float bar = std::max(2.0f, w * 0.12f);
  Canvas steel(width, height);
  steel.StrokePath(shackle, Color::Hex(0x4A4A4A), Stroke{bar + 2, Join::Round, Cap::Butt});
  steel.StrokePath(shackle, Paint::Linear(0, 0, w, 0, {{0, Color::Hex(0xB8B8B0)}, {0.5f, Color::Hex(0xF2F0E8)}, {1, Color::Hex(0x8A8A84)}}),
                   Stroke{bar, Join::Round, Cap::Butt});
  c.DrawWithShadow(steel, 0, 0, Shadow{0, 1, 1, Color{0, 0, 0, 0.4f}});
  const Path body = Path::RoundedRect(bodyX, bodyTop, bodyW, bodyH, w * 0.12f);
  c.DropShadow(body, Shadow{0, 1.5f, 1.5f, Color{0, 0, 0, 0.45f}});
  c.Fill(body, Paint::Linear(0, bodyTop, 0, bodyTop + bodyH, {{0, palette::kGoldLight}, {1, palette::kGoldDark}}));
  c.Bevel(body, std::max(1.0f, w * 0.04f), Color{1, 1, 1, 0.55f}, Color{0.3f, 0.15f, 0, 0.45f});
  c.StrokePath(body, Color::Hex(0x5C3E10), Stroke{std::max(1.0f, w * 0.03f)});
  const float kx = w / 2, ky = bodyTop + bodyH * 0.42f;
  Path keyhole = Path::Circle(kx, ky, w * 0.075f);
  keyhole.Append(RoundedPolygon({kx - w * 0.04f, ky, kx + w * 0.04f, ky, kx + w * 0.06f, ky + bodyH * 0.36f,
                                 kx - w * 0.06f, ky + bodyH * 0.36f}, 1));
  c.Fill(keyhole, Color::Hex(0x3A2608));
  return c;
}

// A round medallion with a cup: lacquer and gold when earned, a drained shadow of it otherwise.
Canvas Trophy(int side, bool earned) {
  Canvas c(side, side);
  const float s = static_cast<float>(side), centre = s / 2;
  const Path disc = Path::Circle(centre, centre, s * 0.42f);
  const Material material = earned ? LacquerMaterial() : Drained(LacquerMaterial());
  PaintPiece(c, disc, material, State::Normal, [&](Canvas& layer, State) {
    const Path ring = Path::Circle(centre, centre, s * 0.34f);
    layer.StrokePath(ring, earned ? palette::kGold : Drained(palette::kGold), Stroke{s * 0.035f});
    if (earned) {
      DrawIcon(layer, "trophies", centre, centre, s * 0.46f, palette::kGold);
    } else {
      DrawIcon(layer, "trophies", centre, centre, s * 0.46f, Color{0.15f, 0.12f, 0.1f, 0.45f});
    }
  });
  if (earned) {
    // The cup's upper half catches the light.
    Canvas light(side, side);
    DrawIcon(light, "trophies", centre, centre, s * 0.46f, palette::kGoldLight);
    Canvas top(side, side);
    top.Fill(Path::Rect(0, 0, s, centre - s * 0.04f), Color{1, 1, 1, 1});
    top.Draw(light, 0, 0, 1, picgen::Blend::Mask);
    c.Draw(top, 0, 0, 0.7f);
  }
  return c;
}

// The plate behind a counter on the game screen; the number is a text widget on top.
Canvas Counter(int width, int height) {
  Canvas c(width, height);
  const float m = 8, w = width - 2 * m, h = height - 2 * m;
  PaintPiece(c, Path::RoundedRect(m, m, w, h, h / 2), LacquerMaterial(), State::Normal);
  return c;
}

// A tiny gold tile: what the gold counter counts.
Canvas GoldIcon(int side) {
  Canvas c(side, side);
  const float s = static_cast<float>(side);
  const Path edge = Path::RoundedRect(s * 0.18f, s * 0.14f, s * 0.62f, s * 0.76f, s * 0.12f);
  const Path face = Path::RoundedRect(s * 0.24f, s * 0.08f, s * 0.62f, s * 0.76f, s * 0.12f);
  c.DropShadow(edge, Shadow{0, 1, 1, Color{0, 0, 0, 0.45f}});
  c.Fill(edge, palette::kGoldDark);
  c.Fill(face, Paint::Linear(0, s * 0.08f, s, s * 0.84f, {{0, Color::Hex(0xFFF1B8)}, {1, palette::kGold}}));
  c.Bevel(face, 1, Color{1, 1, 1, 0.6f}, Color{0.4f, 0.2f, 0, 0.4f});
  c.StrokePath(face, Color::Hex(0x7A520F), Stroke{1});
  c.Fill(StarShape(s * 0.55f, s * 0.47f, s * 0.2f, s * 0.09f), palette::kLacquer);
  return c;
}

// Two ivory tiles side by side: a pair taken, what the steps counter counts.
Canvas StepsIcon(int side) {
  Canvas c(side, side);
  const float s = static_cast<float>(side);
  for (int i = 0; i < 2; ++i) {
    const float x = s * (0.08f + i * 0.44f);
    const Path edge = Path::RoundedRect(x, s * 0.22f, s * 0.4f, s * 0.62f, s * 0.08f);
    const Path face = Path::RoundedRect(x + s * 0.04f, s * 0.16f, s * 0.4f, s * 0.62f, s * 0.08f);
    c.DropShadow(edge, Shadow{0, 1, 1, Color{0, 0, 0, 0.45f}});
    c.Fill(edge, palette::kJadeDark);
    c.Fill(face, Paint::Linear(0, 0, 0, s, {{0, palette::kIvoryLight}, {1, palette::kIvoryShade}}));
    c.StrokePath(face, palette::kIvoryDeep, Stroke{1});
    c.Fill(Path::Circle(x + s * 0.24f, s * 0.47f, s * 0.09f), palette::kLacquer);
  }
  return c;
}

// The metals of the steps counter's medal: gold while the steps stay within the smaller task,
// silver within the larger, bronze beyond.
Material SilverMaterial() {
  return Material{Color::Hex(0xF4F6F8), Color::Hex(0x9AA3AD), Color::Hex(0x4A525C), Color{1, 1, 1, 0.6f}};
}

Material BronzeMaterial() {
  return Material{Color::Hex(0xF0B98A), Color::Hex(0xA0602E), Color::Hex(0x5A3014), Color{1, 1, 1, 0.45f}};
}

// The steps counter: a lacquer plate for the number with a metal medal on its left that holds
// the steps icon. The number is a text widget over the plate's right part.
Canvas StepsCounter(int width, int height, const Material& metal) {
  Canvas c(width, height);
  const float m = 8, h = height - 2 * m;
  const float radius = height / 2.0f - 2, cx = radius + 2, cy = height / 2.0f;
  PaintPiece(c, Path::RoundedRect(cx, m, width - m - cx, h, h / 2), LacquerMaterial(), State::Normal);
  const Canvas icon = StepsIcon(40);
  PaintPiece(c, Path::Circle(cx, cy, radius), metal, State::Normal, [&](Canvas& layer, State) {
    layer.DrawWithShadow(icon, cx - 20, cy - 20, ContentShadow());
  });
  return c;
}

// A soft golden ring that the tutorial lays over the round button it points at.
// A glowing gold ring around a round button's picture of the given side: clear over the button's
// disc and shadow, at its brightest just past them and fading out at the picture's edge. The picture is
// only a little larger than the button, so that over a button near the screen's edge (the game
// screen's upper-left buttons, 12 px from the top) it stays wholly on the screen.
Canvas Highlight(int side, int button) {
  Canvas c(side, side);
  const float centre = side / 2.0f, outer = side / 2.0f;
  const float rim = button / 2.0f / outer;  // the button's rim, as a share of the ring's radius
  const float glow = (1.0f - rim) / 3.0f;
  c.Fill(Path::Circle(centre, centre, outer),
         Paint::Radial(centre, centre, outer, {{0.0f, palette::kGoldLight.WithAlpha(0)},
                                               {rim - glow, palette::kGoldLight.WithAlpha(0)},
                                               {rim + glow * 0.3f, palette::kGoldLight.WithAlpha(0.95f)},
                                               {rim + glow * 1.6f, palette::kGold.WithAlpha(0.6f)},
                                               {1.0f, palette::kGold.WithAlpha(0)}}));
  return c;
}

}  // namespace

bool AddBadges(Kit& kit) {
  bool ok = kit.Add("images/ui/stars/earned.png", "badges", EarnedStar(72));
  ok = kit.Add("images/ui/stars/empty.png", "badges", EmptyStar(72)) && ok;
  ok = kit.Add("images/ui/stars/earned_small.png", "badges", EarnedStar(28)) && ok;
  ok = kit.Add("images/ui/stars/empty_small.png", "badges", EmptyStar(28)) && ok;
  ok = kit.Add("images/ui/icons/lock.png", "badges", Lock(48, 56)) && ok;
  ok = kit.Add("images/ui/icons/lock_small.png", "badges", Lock(26, 30)) && ok;
  ok = kit.Add("images/ui/icons/gold.png", "badges", GoldIcon(32)) && ok;
  ok = kit.Add("images/ui/icons/steps.png", "badges", StepsIcon(32)) && ok;
  ok = kit.Add("images/ui/trophies/earned.png", "badges", Trophy(96, true)) && ok;
  ok = kit.Add("images/ui/trophies/locked.png", "badges", Trophy(96, false)) && ok;
  ok = kit.Add("images/ui/hud/counter.png", "badges", Counter(200, 60)) && ok;
  ok = kit.Add("images/ui/hud/steps_gold.png", "badges", StepsCounter(220, 64, GoldMaterial())) && ok;
  ok = kit.Add("images/ui/hud/steps_silver.png", "badges", StepsCounter(220, 64, SilverMaterial())) && ok;
  ok = kit.Add("images/ui/hud/steps_bronze.png", "badges", StepsCounter(220, 64, BronzeMaterial())) && ok;
  ok = kit.Add("images/ui/hud/highlight.png", "badges", Highlight(108, 84)) && ok;
  return ok;
}

}  // namespace ZEP::artui
