#pragma once
// The look every interface picture shares: the palette, the five widget states, and the glossy
// "piece" (a shaped body with its shadow, bevel, gloss and rim) that buttons, knobs, boxes and
// arrows are made of.
#include <functional>
#include <vector>

#include "picgen.h"

namespace ZEP::artui {

using picgen::Canvas;
using picgen::Color;
using picgen::Paint;
using picgen::Path;

// The palette: jade, ivory, lacquer and gold, with the dark ink and wood they sit on.
namespace palette {
const Color kJadeLight = Color::Hex(0x5CC4A0);
const Color kJade = Color::Hex(0x2E9E7A);
const Color kJadeDark = Color::Hex(0x1B6B52);
const Color kJadeDeep = Color::Hex(0x0F4536);
const Color kIvoryLight = Color::Hex(0xFFFBF0);
const Color kIvory = Color::Hex(0xF6EFDC);
const Color kIvoryShade = Color::Hex(0xD9CBA6);
const Color kIvoryDeep = Color::Hex(0xA8946A);
const Color kLacquerLight = Color::Hex(0xC0503F);
const Color kLacquer = Color::Hex(0x8C2A23);
const Color kLacquerDark = Color::Hex(0x5A1712);
const Color kGoldLight = Color::Hex(0xF7DC8C);
const Color kGold = Color::Hex(0xE8B64A);
const Color kGoldDark = Color::Hex(0xA97A22);
const Color kInk = Color::Hex(0x3A2A1E);
const Color kWood = Color::Hex(0x5A4636);
}  // namespace palette

// The pictures of a button or checkbox folder, in the order the widgets add them.
enum class State { Normal, Over, Clicked, ClickedOver, Disabled };

const char* StateFileName(State state);  // "normal.png", "over.png", ...

// The colours of a piece's body: a vertical gradient, the dark outline and the thin inner trim.
struct Material {
  Color Top;
  Color Bottom;
  Color Outline;
  Color Trim;  // alpha 0 for none
};

Material JadeMaterial();
Material LacquerMaterial();
Material IvoryMaterial();
Material GoldMaterial();

// The colour drained of most of its hue and a little lighter: the look of disabled pieces.
Color Drained(const Color& colour, float amount = 0.8f);
Material Drained(const Material& material);

// Draws what sits on a piece (an icon, a tick) onto a transparent canvas of the piece's size.
using PieceContent = std::function<void(Canvas&, State)>;

// A glossy body in the given state with its content on top:
//  normal   - soft drop shadow, gradient, bevel, gloss, outline and trim;
//  over     - brighter, with a warm glow around it;
//  clicked  - pressed two pixels down, darker, shadow nearly gone, shaded from the top;
//  disabled - drained of colour, no gloss, content faded.
// Clicked over (checkboxes) is the over look.
void PaintPiece(Canvas& c, const Path& shape, const Material& material, State state,
                const PieceContent& content = PieceContent());

// How far a state presses the piece down, in pixels.
float PressDepth(State state);

// A closed polygon whose corners are rounded with the radius (clamped to half of each edge).
Path RoundedPolygon(const std::vector<float>& points, float radius);

// The light soft shadow under icons and ticks drawn on a piece.
picgen::Shadow ContentShadow();

}  // namespace ZEP::artui
