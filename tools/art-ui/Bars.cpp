// Bars that show a share: the volume slider (base, fill and knob folder), the loading progress
// bar and the shuffle-charge bar of the game screen. Each base is a gold-rimmed sunken groove; its
// fill is cut to the value from the left and lies at the offset its comment names, which layouts
// give as "fill_offset_x" and "fill_offset_y".
#include <string>

#include "Parts.h"
#include "Style.h"

namespace ZEP::artui {

namespace {

using picgen::Shadow;
using picgen::Stroke;

// A groove of the given outer box: a thin raised gold frame around a dark sunken channel.
Canvas Groove(int width, int height, float inset) {
  Canvas c(width, height);
  const float w = width - 2 * inset, h = height - 2 * inset;
  const Path frame = Path::RoundedRect(inset, inset, w, h, h / 2);
  c.DropShadow(frame, Shadow{0, 2, 2, Color{0, 0, 0, 0.4f}});
  c.Fill(frame, Paint::Linear(0, inset, 0, inset + h, {{0, palette::kGoldLight}, {1, palette::kGoldDark}}));
  c.StrokePath(frame, Color::Hex(0x5C3E10), Stroke{1.5f});
  const float rim = 3;
  const Path channel = Path::RoundedRect(inset + rim, inset + rim, w - 2 * rim, h - 2 * rim, (h - 2 * rim) / 2);
  c.Fill(channel, Paint::Linear(0, inset + rim, 0, inset + h - rim, {{0, Color::Hex(0x2E221A)}, {1, palette::kWood}}));
  c.InnerShadow(channel, Shadow{0, 2.5f, 2.5f, Color{0, 0, 0, 0.7f}});
  return c;
}

// A glossy bar filling its whole picture, brighter at the top.
Canvas Fill(int width, int height, const Color& light, const Color& dark) {
  Canvas c(width, height);
  const Path bar = Path::RoundedRect(0.5f, 0.5f, width - 1.0f, height - 1.0f, (height - 1) / 2.0f);
  c.Fill(bar, Paint::Linear(0, 0, 0, static_cast<float>(height), {{0, light}, {0.5f, light.Mix(dark, 0.45f)}, {1, dark}}));
  c.Gloss(bar, 0.5f);
  c.StrokePath(bar, dark.Shade(-0.45f).WithAlpha(0.8f), Stroke{1});
  return c;
}

bool AddKnob(Kit& kit) {
  const State states[] = {State::Normal, State::Over, State::Clicked, State::Disabled};
  const int side = 48;
  const float centre = side / 2.0f;
  bool ok = true;
  for (State state : states) {
    Canvas c(side, side);
    PaintPiece(c, Path::Circle(centre, centre, 15), IvoryMaterial(), state, [&](Canvas& layer, State) {
      const Path gem = Path::Circle(centre, centre, 6.5f);
      layer.Fill(gem, Paint::Radial(centre - 2, centre - 2.5f, 0.5f, centre, centre, 7,
                                    {{0, palette::kJadeLight.Shade(0.4f)}, {1, palette::kJadeDark}}));
      layer.StrokePath(gem, palette::kJadeDeep, Stroke{1});
    });
    ok = kit.Add(std::string("images/ui/slider/knob/") + StateFileName(state), "bars", std::move(c)) && ok;
  }
  return ok;
}

}  // namespace

bool AddBars(Kit& kit) {
  // Volume slider: the fill sits at (14, 14) on the base.
  bool ok = kit.Add("images/ui/slider/base.png", "bars", Groove(336, 44, 6));
  ok = kit.Add("images/ui/slider/fill.png", "bars", Fill(308, 16, palette::kJadeLight.Shade(0.2f), palette::kJadeDark)) && ok;
  ok = AddKnob(kit) && ok;
  // Loading progress: the fill sits at (14, 14) on the base.
  ok = kit.Add("images/ui/progress/base.png", "bars", Groove(520, 44, 6)) && ok;
  ok = kit.Add("images/ui/progress/fill.png", "bars", Fill(492, 16, palette::kGoldLight, palette::kGoldDark)) && ok;
  // Shuffle charge on the game screen: the fill sits at (10, 10) on the base.
  ok = kit.Add("images/ui/hud/bar_base.png", "bars", Groove(240, 32, 4)) && ok;
  ok = kit.Add("images/ui/hud/bar_fill.png", "bars", Fill(220, 12, palette::kLacquerLight.Shade(0.25f), palette::kLacquer)) && ok;
  return ok;
}

}  // namespace ZEP::artui
