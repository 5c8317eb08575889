// Button picture folders: blank text buttons in three sizes and two colours (the caption is a text
// widget the layout puts on top), round icon buttons, tabs and page dots. Every folder holds
// normal.png, over.png, clicked.png and disabled.png of one size.
#include <cmath>
#include <string>

#include "Icons.h"
#include "Parts.h"
#include "Style.h"

namespace ZEP::artui {

namespace {

using picgen::Shadow;
using picgen::Stroke;

const State kButtonStates[] = {State::Normal, State::Over, State::Clicked, State::Disabled};
// Room around a body for its shadow and its glow.
const int kMargin = 10;

bool AddFolder(Kit& kit, const std::string& folder, int width, int height, const Path& shape, const Material& material,
               const PieceContent& content = PieceContent()) {
  bool ok = true;
  for (State state : kButtonStates) {
    Canvas c(width, height);
    PaintPiece(c, shape, material, state, content);
    ok = kit.Add(folder + "/" + StateFileName(state), "buttons", std::move(c)) && ok;
  }
  return ok;
}

bool AddTextButtons(Kit& kit) {
  struct Size {
    const char* Name;
    int W, H;
  };
  const Size sizes[] = {{"large", 280, 72}, {"medium", 210, 60}, {"small", 150, 48}};
  bool ok = true;
  for (const Size& size : sizes) {
    const Path body = Path::RoundedRect(kMargin, kMargin, static_cast<float>(size.W), static_cast<float>(size.H),
                                        size.H * 0.36f);
    const int w = size.W + 2 * kMargin, h = size.H + 2 * kMargin;
    const std::string base = std::string("images/ui/buttons/") + size.Name;
    ok = AddFolder(kit, base + "_jade", w, h, body, CaptionFace(JadeMaterial())) && ok;
    ok = AddFolder(kit, base + "_lacquer", w, h, body, CaptionFace(LacquerMaterial())) && ok;
  }
  return ok;
}

bool AddRoundButtons(Kit& kit) {
  bool ok = true;
  const float diameter = 64;
  const int side = static_cast<int>(diameter) + 2 * kMargin;
  const float centre = side / 2.0f;
  const Path disc = Path::Circle(centre, centre, diameter / 2);
  for (const std::string& icon : IconNames()) {
    const Material material = icon == "close" ? LacquerMaterial() : JadeMaterial();
    ok = AddFolder(kit, "images/ui/buttons/round/" + icon, side, side, disc, material,
                   [&](Canvas& c, State) { DrawIcon(c, icon, centre, centre, diameter * 0.56f, palette::kIvoryLight); }) &&
         ok;
  }
  // The shuffle button's charge, which the game screen cuts from the bottom up over the drained
  // button while the shuffle charges: the jade face with its icon where the button has them, but
  // no rim and no shadow, and a disc well inside the button's, so that it rises inside the drained
  // button's rim instead of running along it. Its margin is the same share of its side as a round
  // button's (to the even pixel), so that the bar's shares (LevelScore.h) fill the disc alike.
  {
    const float radius = diameter / 2 - 8;
    const int chargeSide = 2 * static_cast<int>(std::lround(side * radius / diameter));
    const float middle = chargeSide / 2.0f;
    Canvas c(chargeSide, chargeSide);
    const Path face = Path::Circle(middle, middle, radius);
    const Material jade = JadeMaterial();
    c.Fill(face, Paint::Linear(0, middle - radius, 0, middle + radius,
                               {{0, jade.Top}, {0.55f, jade.Top.Mix(jade.Bottom, 0.6f)}, {1, jade.Bottom}}));
    c.Gloss(face, 0.45f * jade.Sheen);
    Canvas icon(chargeSide, chargeSide);
    DrawIcon(icon, "shuffle", middle, middle, diameter * 0.56f, palette::kIvoryLight);
    c.DrawWithShadow(icon, 0, 0, ContentShadow());
    ok = kit.Add("images/ui/hud/shuffle_charge.png", "buttons", std::move(c)) && ok;
  }
  // A smaller close button for the corners of windows and dialogs.
  const float small = 44;
  const int smallSide = static_cast<int>(small) + 2 * kMargin;
  const float smallCentre = smallSide / 2.0f;
  ok = AddFolder(kit, "images/ui/buttons/round_small/close", smallSide, smallSide,
                 Path::Circle(smallCentre, smallCentre, small / 2), LacquerMaterial(),
                 [&](Canvas& c, State) { DrawIcon(c, "close", smallCentre, smallCentre, small * 0.56f, palette::kIvoryLight); }) &&
       ok;
  return ok;
}

// A tab: rounded above, straight below where it meets its panel. The disabled picture is the tab
// being shown, so it is lit ivory paper instead of drained jade. A tab that can be chosen is a
// pale jade, light enough down to its lower edge, pressed too, for the dark ink of its label.
Material TabMaterial() {
  Material jade = JadeMaterial();
  jade.Top = jade.Top.Shade(0.35f);
  jade.Bottom = jade.Bottom.Shade(0.45f);
  return jade;
}

bool AddTabs(Kit& kit) {
  const float w = 170, h = 50, r = 16;
  const int cw = static_cast<int>(w) + 2 * kMargin, ch = static_cast<int>(h) + kMargin + 2;
  Path tab;
  tab.MoveTo(kMargin, kMargin + h).LineTo(kMargin, kMargin + r).Arc(kMargin + r, kMargin + r, r, 180, 270)
      .Arc(kMargin + w - r, kMargin + r, r, 270, 360).LineTo(kMargin + w, kMargin + h).Close();
  bool ok = true;
  for (State state : kButtonStates) {
    Canvas c(cw, ch);
    if (state == State::Disabled) {
      PaintPiece(c, tab, Material{palette::kIvoryLight, palette::kIvory, Color::Hex(0x7C6645), palette::kGold.WithAlpha(0.8f)},
                 State::Normal);
    } else {
      PaintPiece(c, tab, TabMaterial(), state);
    }
    ok = kit.Add(std::string("images/ui/buttons/tab/") + StateFileName(state), "buttons", std::move(c)) && ok;
  }
  return ok;
}

// Page dots: ivory for the other pages, gold for the page being shown (the disabled picture, as
// the current page's button is disabled).
bool AddPageDots(Kit& kit) {
  const int side = 40;
  const Path dot = Path::Circle(side / 2.0f, side / 2.0f, 10);
  bool ok = true;
  for (State state : kButtonStates) {
    Canvas c(side, side);
    if (state == State::Disabled) {
      c.DropShadow(Path::Circle(side / 2.0f, side / 2.0f, 12), Shadow{0, 0, 3, palette::kGoldLight.WithAlpha(0.8f)});
      PaintPiece(c, Path::Circle(side / 2.0f, side / 2.0f, 11), GoldMaterial(), State::Normal);
    } else {
      PaintPiece(c, dot, IvoryMaterial(), state, [&](Canvas& layer, State) {
        layer.Fill(Path::Circle(side / 2.0f, side / 2.0f, 4), palette::kJade.WithAlpha(0.8f));
      });
    }
    ok = kit.Add(std::string("images/ui/buttons/page/") + StateFileName(state), "buttons", std::move(c)) && ok;
  }
  return ok;
}

}  // namespace

bool AddButtons(Kit& kit) {
  bool ok = AddTextButtons(kit);
  ok = AddRoundButtons(kit) && ok;
  ok = AddTabs(kit) && ok;
  ok = AddPageDots(kit) && ok;
  return ok;
}

}  // namespace ZEP::artui
