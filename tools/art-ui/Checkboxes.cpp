// Checkbox folders: an ivory box that holds a jade tick while it is on. Checkboxes show
// normal.png and over.png while off, clicked.png and clicked_over.png while on, disabled.png when
// disabled (always off).
#include <string>

#include "Parts.h"
#include "Style.h"

namespace ZEP::artui {

namespace {

using picgen::Cap;
using picgen::Join;
using picgen::Shadow;
using picgen::Stroke;

const State kStates[] = {State::Normal, State::Over, State::Clicked, State::ClickedOver, State::Disabled};

void DrawTick(Canvas& c, float x, float y, float s) {
  Path tick;
  tick.MoveTo(x + s * 0.25f, y + s * 0.54f).LineTo(x + s * 0.44f, y + s * 0.73f).CurveTo(
      x + s * 0.52f, y + s * 0.52f, x + s * 0.63f, y + s * 0.36f, x + s * 0.8f, y + s * 0.24f);
  c.StrokePath(tick, palette::kJadeDeep, Stroke{s * 0.2f, Join::Round, Cap::Round});
  c.StrokePath(tick, palette::kJade.Shade(0.1f), Stroke{s * 0.13f, Join::Round, Cap::Round});
  c.StrokePath(tick, palette::kJadeLight.Shade(0.3f).WithAlpha(0.7f), Stroke{s * 0.04f, Join::Round, Cap::Round});
}

bool AddBox(Kit& kit, const std::string& folder, float side, float margin) {
  const int size = static_cast<int>(side + 2 * margin);
  const Path box = Path::RoundedRect(margin, margin, side, side, side * 0.22f);
  const Path well = Path::RoundedRect(margin + side * 0.12f, margin + side * 0.12f, side * 0.76f, side * 0.76f, side * 0.14f);
  bool ok = true;
  for (State state : kStates) {
    Canvas c(size, size);
    const bool on = state == State::Clicked || state == State::ClickedOver;
    // The box frame is the raised piece; the well inside it is sunken. "Clicked" is the box
    // switched on, not a press: it keeps the resting frame and only gains the tick.
    const State frame = state == State::ClickedOver ? State::Over : state == State::Clicked ? State::Normal : state;
    PaintPiece(c, box, JadeMaterial(), frame, [&](Canvas& layer, State s) {
      const bool disabled = s == State::Disabled;
      layer.Fill(well, Paint::Linear(0, margin, 0, margin + side, {{0, disabled ? Drained(palette::kIvoryShade) : palette::kIvoryShade},
                                                                 {1, disabled ? Drained(palette::kIvoryLight) : palette::kIvoryLight}}));
      layer.InnerShadow(well, Shadow{0, side * 0.06f, side * 0.06f, Color{0.2f, 0.12f, 0, 0.5f}});
      layer.StrokePath(well, palette::kJadeDeep.WithAlpha(0.6f), Stroke{1});
      if (on) DrawTick(layer, margin, margin - side * 0.06f, side);
    });
    ok = kit.Add(folder + StateFileName(state), "checkboxes", std::move(c)) && ok;
  }
  return ok;
}

}  // namespace

bool AddCheckboxes(Kit& kit) {
  bool ok = AddBox(kit, "images/ui/checkboxes/large/", 44, 8);
  ok = AddBox(kit, "images/ui/checkboxes/small/", 30, 7) && ok;
  return ok;
}

}  // namespace ZEP::artui
