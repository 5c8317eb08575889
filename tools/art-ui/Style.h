#pragma once
// The look every interface picture shares: the palette, the five widget states, and the glossy
// "piece" (a shaped body with its shadow, bevel, gloss and rim) that buttons, knobs, boxes and
// arrows are made of.
#include <functional>
#include <vector>

#include "Palette.h"
#include "picgen.h"

namespace ZEP::artui {

using picgen::Canvas;
using picgen::Color;
using picgen::Paint;
using picgen::Path;

// The palette of every picture of the game (picgen/Palette.h).
namespace palette = picgen::palette;

// The pictures of a button or checkbox folder, in the order the widgets add them.
enum class State { Normal, Over, Clicked, ClickedOver, Disabled };

const char* StateFileName(State state);  // "normal.png", "over.png", ...

// The colours of a piece's body: a vertical gradient, the dark outline and the thin inner trim.
struct Material {
  Color Top;
  Color Bottom;
  Color Outline;
  Color Trim;  // alpha 0 for none
  float Sheen = 1.0f;  // the share of the usual gloss, and of the lightening under the pointer, it shows
};

Material JadeMaterial();
Material LacquerMaterial();
Material IvoryMaterial();
Material GoldMaterial();

// The material of a face that carries a light caption (a text button, a name plate): the same
// colour, darker above, with a faint gloss and lit only a little under the pointer (its glow says
// that), so that the caption's own ink stands out from every
// part of the face it crosses, under the pointer too.
Material CaptionFace(const Material& material);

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
