// Window and dialog panels: ivory paper with a lacquer title band, a gold rim and fret corners.
// Their middle rows and columns are plain, so they also stretch as nine-slice pictures. Besides
// them: a sunken inset for lists and groups, and the dark note the tutorial text stands on.
#include <string>

#include "Parts.h"
#include "Style.h"

namespace ZEP::artui {

namespace {

using picgen::Box;
using picgen::Cap;
using picgen::Join;
using picgen::Shadow;
using picgen::Stroke;

// A key-fret corner ornament; (dx, dy) says which way the corner opens (1, 1 for upper left).
void Fret(Canvas& c, float x, float y, float size, float dx, float dy, const Color& colour) {
  const float unit[][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 0.62f}, {0.38f, 0.62f}, {0.38f, 0.3f}, {0.7f, 0.3f}};
  Path fret;
  for (size_t i = 0; i < sizeof unit / sizeof unit[0]; ++i) {
    const float px = x + unit[i][0] * size * dx, py = y + unit[i][1] * size * dy;
    if (i == 0) fret.MoveTo(px, py);
    else fret.LineTo(px, py);
  }
  c.StrokePath(fret, colour, Stroke{2.2f, Join::Miter, Cap::Square});
}

void FretCorners(Canvas& c, const Box& box, float size, const Color& colour, bool top, bool bottom) {
  if (top) {
    Fret(c, box.X, box.Y, size, 1, 1, colour);
    Fret(c, box.X + box.W, box.Y, size, -1, 1, colour);
  }
  if (bottom) {
    Fret(c, box.X, box.Y + box.H, size, 1, -1, colour);
    Fret(c, box.X + box.W, box.Y + box.H, size, -1, -1, colour);
  }
}

// A panel of the canvas size less the margin, with a title band of the given height (0 for none).
Canvas Panel(int width, int height, float margin, float radius, float band) {
  Canvas c(width, height);
  const float x = margin, y = margin, w = width - 2 * margin, h = height - 2 * margin;
  const Path body = Path::RoundedRect(x, y, w, h, radius);
  c.DropShadow(body, Shadow{0, 6, 6, Color{0.08f, 0.04f, 0, 0.5f}});
  c.Fill(body, Paint::Linear(0, y, 0, y + h,
                             {{0, palette::kIvoryLight}, {0.6f, palette::kIvory}, {1, palette::kIvoryShade.Mix(palette::kIvory, 0.4f)}}));
  c.InnerGlow(body, 10, palette::kIvoryDeep.WithAlpha(0.35f));

  if (band > 0) {
    c.Save();
    c.Clip(body);
    const Path strip = Path::Rect(x, y, w, band);
    c.Fill(strip, Paint::Linear(0, y, 0, y + band, {{0, palette::kLacquerLight}, {1, palette::kLacquerDark}}));
    c.Gloss(strip, 0.28f);
    c.Fill(Path::Rect(x, y + band, w, 4), Paint::Linear(0, y + band, 0, y + band + 4,
                                                       {{0, palette::kGoldLight}, {1, palette::kGoldDark}}));
    c.Fill(Path::Rect(x, y + band + 4, w, 5), Paint::Linear(0, y + band + 4, 0, y + band + 9,
                                                           {{0, Color{0.2f, 0.1f, 0, 0.3f}}, {1, Color{0.2f, 0.1f, 0, 0}}}));
    c.Restore();
    FretCorners(c, Box{x + 12, y + 12, w - 24, band - 24}, 16, palette::kGold.WithAlpha(0.85f), true, false);
  }

  // A thin inner frame over the paper, with fret corners below.
  const float top = band > 0 ? y + band + 14 : y + 12;
  const Box inner{x + 12, top, w - 24, y + h - 12 - top};
  c.StrokePath(Path::RoundedRect(inner.X, inner.Y, inner.W, inner.H, 8), palette::kGoldDark.WithAlpha(0.55f), Stroke{1.5f});
  FretCorners(c, Box{inner.X + 6, inner.Y + 6, inner.W - 12, inner.H - 12}, 18, palette::kGoldDark.WithAlpha(0.7f),
              band <= 0, true);

  // The rim: gold, edged dark outside, with a light line inside.
  c.StrokePath(body, palette::kGoldDark, Stroke{5});
  c.StrokePath(body, palette::kGoldLight.WithAlpha(0.9f), Stroke{1.5f});
  c.StrokePath(Path::RoundedRect(x - 2.2f, y - 2.2f, w + 4.4f, h + 4.4f, radius + 2.2f), palette::kLacquerDark, Stroke{1.4f});
  return c;
}

Canvas Inset(int width, int height) {
  Canvas c(width, height);
  const Path well = Path::RoundedRect(2, 2, width - 4.0f, height - 4.0f, 12);
  c.Fill(well, Paint::Linear(0, 0, 0, static_cast<float>(height),
                             {{0, palette::kIvoryShade.Mix(palette::kIvory, 0.3f)}, {1, palette::kIvory.Mix(palette::kIvoryLight, 0.5f)}}));
  c.InnerShadow(well, Shadow{0, 3, 4, Color{0.25f, 0.15f, 0, 0.45f}});
  c.StrokePath(well, palette::kIvoryDeep.WithAlpha(0.8f), Stroke{1.2f});
  return c;
}

Canvas Note(int width, int height, float margin) {
  Canvas c(width, height);
  const float w = width - 2 * margin, h = height - 2 * margin;
  const Path body = Path::RoundedRect(margin, margin, w, h, 18);
  c.DropShadow(body, Shadow{0, 5, 6, Color{0, 0, 0, 0.55f}});
  c.Fill(body, Paint::Linear(0, margin, 0, margin + h,
                             {{0, palette::kJadeDark.WithAlpha(0.94f)}, {1, palette::kJadeDeep.Shade(-0.3f).WithAlpha(0.94f)}}));
  c.InnerGlow(body, 8, palette::kJadeLight.WithAlpha(0.35f));
  FretCorners(c, Box{margin + 10, margin + 10, w - 20, h - 20}, 14, palette::kGold.WithAlpha(0.7f), true, true);
  c.StrokePath(body, palette::kGold, Stroke{3});
  c.StrokePath(body, palette::kGoldLight.WithAlpha(0.8f), Stroke{1});
  return c;
}

}  // namespace

bool AddPanels(Kit& kit) {
  bool ok = kit.Add("images/ui/panels/window.png", "panels", Panel(680, 500, 20, 24, 64));
  ok = kit.Add("images/ui/panels/dialog.png", "panels", Panel(560, 340, 20, 22, 56)) && ok;
  ok = kit.Add("images/ui/panels/plain.png", "panels", Panel(440, 300, 20, 22, 0)) && ok;
  ok = kit.Add("images/ui/panels/inset.png", "panels", Inset(300, 180)) && ok;
  ok = kit.Add("images/ui/panels/note.png", "panels", Note(480, 156, 14)) && ok;
  return ok;
}

}  // namespace ZEP::artui
