/*
 * Defines the shared look of interface pieces: stock materials, the drained look of disabled
 * pieces, and PaintPiece, which draws a shape in one of five states. PaintPiece picks and shades
 * the material by state. It then draws shadow, gradient, bevel or inner shadow, gloss, inset trim
 * and outline, all shifted down by PressDepth. Last it draws the content callback on its own
 * layer, faded when disabled and shadowed otherwise. Inset scales a path about the centre of its
 * bounds for the trim. RoundedPolygon builds polygons whose corners are cubic curves.
 */
#include "Style.h"

#include <algorithm>
#include <cmath>

namespace ZEP::artui {

using picgen::Shadow;
using picgen::Stroke;

const char* StateFileName(State state) {
  switch (state) {
    case State::Normal: return "normal.png";
    case State::Over: return "over.png";
    case State::Clicked: return "clicked.png";
    case State::ClickedOver: return "clicked_over.png";
    case State::Disabled: return "disabled.png";
  }
  // Reached only for a value outside the enum; it falls back to the normal picture.
  return "normal.png";
}

Material JadeMaterial() {
  return Material{Color::Hex(0x4DB893), Color::Hex(0x17664D), Color::Hex(0x0C3B2D), palette::kGoldLight.WithAlpha(0.75f)};
}

Material LacquerMaterial() {
  return Material{Color::Hex(0xC65A47), Color::Hex(0x7A1F19), Color::Hex(0x43100B), palette::kGoldLight.WithAlpha(0.75f)};
}

// How far a caption face's top colour goes towards its bottom one, and the share of the gloss and
// of the lightening under the pointer it keeps.
constexpr float kCaptionFaceDepth = 0.85f;
constexpr float kCaptionFaceSheen = 0.2f;

Material CaptionFace(const Material& material) {
  Material face = material;
  // Top moves 85% of the way to Bottom, so the face is nearly even in colour, and Bottom darkens
  // by 0.15.
  face.Top = material.Top.Mix(material.Bottom, kCaptionFaceDepth);
  face.Bottom = material.Bottom.Shade(-0.15f);
  face.Sheen = kCaptionFaceSheen;
  return face;
}

Material IvoryMaterial() {
  return Material{palette::kIvoryLight, palette::kIvoryShade, Color::Hex(0x7C6645), Color{1, 1, 1, 0.6f}};
}

Material GoldMaterial() {
  return Material{Color::Hex(0xFBE3A0), Color::Hex(0xC28B2C), Color::Hex(0x6E4A12), Color{1, 1, 1, 0.55f}};
}

Color Drained(const Color& colour, float amount) {
  // Luminance weights, e.g. pure red gives grey 0.3 and a warm grey of (0.312, 0.3, 0.276).
  const float grey = colour.R * 0.3f + colour.G * 0.59f + colour.B * 0.11f;
  // A warm grey rather than a cold one, so disabled pieces stay in the palette.
  const Color warmGrey{grey * 1.04f, grey, grey * 0.92f, colour.A};
  return colour.Mix(warmGrey, amount).Shade(0.12f);
}

Material Drained(const Material& material) {
  // The outline is drained less (0.7) so the rim stays distinct, and the trim keeps half its
  // alpha.
  return Material{Drained(material.Top), Drained(material.Bottom), Drained(material.Outline, 0.7f),
                  Drained(material.Trim).WithAlpha(material.Trim.A * 0.5f)};
}

// Only Clicked presses; ClickedOver takes the over look unpressed.
float PressDepth(State state) { return state == State::Clicked ? 2.0f : 0.0f; }

Shadow ContentShadow() { return Shadow{0, 1.5f, 1.2f, Color{0.02f, 0.12f, 0.08f, 0.55f}}; }

namespace {

// The same shape drawn smaller towards its centre, for the inner trim line.
Path Inset(const Path& shape, float by) {
  const picgen::Box b = shape.Bounds();
  // Too small a shape gives an empty path, and PaintPiece then skips the trim.
  if (b.W <= 2 * by || b.H <= 2 * by) return Path();
  // Separate factors bring each side of the bounds in by the same distance, e.g. 100 x 40 by 5
  // gives sx 0.9 and sy 0.75.
  const float sx = (b.W - 2 * by) / b.W, sy = (b.H - 2 * by) / b.H;
  const float cx = b.X + b.W / 2, cy = b.Y + b.H / 2;
  Path inset;
  for (const Path::Segment& s : shape.Parts()) {
    auto X = [&](float x) { return cx + (x - cx) * sx; };
    auto Y = [&](float y) { return cy + (y - cy) * sy; };
    switch (s.Kind) {
      case Path::Op::Move: inset.MoveTo(X(s.V[0]), Y(s.V[1])); break;
      case Path::Op::Line: inset.LineTo(X(s.V[0]), Y(s.V[1])); break;
      case Path::Op::Curve: inset.CurveTo(X(s.V[0]), Y(s.V[1]), X(s.V[2]), Y(s.V[3]), X(s.V[4]), Y(s.V[5])); break;
      // Arcs of round corners shrink with the smaller factor, which keeps them round.
      case Path::Op::Arc: inset.Arc(X(s.V[0]), Y(s.V[1]), s.V[2] * std::min(sx, sy), s.V[3], s.V[4]); break;
      case Path::Op::ArcNegative:
        inset.ArcNegative(X(s.V[0]), Y(s.V[1]), s.V[2] * std::min(sx, sy), s.V[3], s.V[4]);
        break;
      case Path::Op::Close: inset.Close(); break;
    }
  }
  return inset;
}

}  // namespace

void PaintPiece(Canvas& c, const Path& shape, const Material& base, State state, const PieceContent& content) {
  // ClickedOver counts as over here, matching the header.
  const bool over = state == State::Over || state == State::ClickedOver;
  const bool pressed = state == State::Clicked;
  const bool disabled = state == State::Disabled;
  Material m = disabled ? Drained(base) : base;
  if (over) {
    // Lightening scales with Sheen, so a caption face (0.2) lifts its top by only 0.028.
    m.Top = m.Top.Shade(0.14f * m.Sheen);
    m.Bottom = m.Bottom.Shade(0.1f * m.Sheen);
  } else if (pressed) {
    m.Top = m.Top.Shade(-0.1f);
    m.Bottom = m.Bottom.Shade(-0.12f);
  }
  const picgen::Box b = shape.Bounds();

  c.Save();
  // The shift covers shadows too, so a clicked piece's canvas needs two pixels of room below.
  c.Translate(0, PressDepth(state));
  if (over) c.DropShadow(shape, Shadow{0, 0, 4.5f, palette::kGoldLight.WithAlpha(0.95f)});
  if (pressed) c.DropShadow(shape, Shadow{0, 1, 1.5f, Color{0, 0, 0, 0.35f}});
  else c.DropShadow(shape, Shadow{0, 3, 3, Color{0.1f, 0.05f, 0, disabled ? 0.25f : 0.42f}});
  c.Fill(shape, Paint::Linear(0, b.Y, 0, b.Y + b.H, {{0, m.Top}, {0.55f, m.Top.Mix(m.Bottom, 0.6f)}, {1, m.Bottom}}));
  if (pressed) {
    c.InnerShadow(shape, Shadow{0, 3, 3, Color{0, 0, 0, 0.4f}});
  } else {
    // The bevel is at least 2 wide, else 5% of the shorter side: 100 x 80 gives 4.
    c.Bevel(shape, std::max(2.0f, std::min(b.W, b.H) * 0.05f), Color{1, 1, 1, 0.5f}, Color{0, 0, 0, 0.3f});
  }
  if (!disabled) c.Gloss(shape, (pressed ? 0.22f : (over ? 0.55f : 0.45f)) * m.Sheen);
  // A trim with alpha 0 means none.
  if (m.Trim.A > 0) {
    Path trim = Inset(shape, std::max(2.5f, std::min(b.W, b.H) * 0.06f));
    // Under the pointer, a piece that keeps little of its sheen (a caption face) lights its trim
    // instead, so that it still answers the pointer clearly while its face stays dark.
    const float lit = over ? 1.0f - std::min(m.Sheen, 1.0f) : 0.0f;
    if (!trim.Empty())
      c.StrokePath(trim, m.Trim.Mix(Color{1, 0.97f, 0.85f, 1}, lit), Stroke{1.2f + 1.3f * lit});
  }
  // The outline goes last so it covers the edges of the gradient and bevel.
  c.StrokePath(shape, m.Outline, Stroke{2});
  c.Restore();

  if (content) {
    // Content goes on its own transparent layer so it can be faded or shadowed as a whole; the
    // layer gets its own press shift because Restore undid the one on c.
    Canvas layer(c.Width(), c.Height());
    layer.Translate(0, PressDepth(state));
    content(layer, state);
    if (disabled) {
      Canvas faded(c.Width(), c.Height());
      faded.Draw(layer, 0, 0, 0.55f);
      c.Draw(faded, 0, 0);
    } else {
      c.DrawWithShadow(layer, 0, 0, ContentShadow());
    }
  }
}

// Points are flat x, y pairs; fewer than three vertices give an empty path.
Path RoundedPolygon(const std::vector<float>& points, float radius) {
  Path path;
  const size_t n = points.size() / 2;
  if (n < 3) return path;
  // Indices wrap modulo n, so i + n - 1 is the previous vertex.
  auto P = [&](size_t i, int axis) { return points[(i % n) * 2 + axis]; };
  for (size_t i = 0; i < n; ++i) {
    const float px = P(i + n - 1, 0), py = P(i + n - 1, 1);
    const float x = P(i, 0), y = P(i, 1);
    const float nx = P(i + 1, 0), ny = P(i + 1, 1);
    const float inLength = std::hypot(x - px, y - py), outLength = std::hypot(nx - x, ny - y);
    // Clamping to half of each edge keeps neighbouring corners from overlapping: radius 10 with
    // edges of 12 and 40 gives 6.
    const float r = std::min({radius, inLength / 2, outLength / 2});
    // The corner curve runs from a, r back along the incoming edge, to b, r forward along the
    // outgoing one.
    const float ax = x + (px - x) / inLength * r, ay = y + (py - y) / inLength * r;
    const float bx = x + (nx - x) / outLength * r, by = y + (ny - y) / outLength * r;
    // After the first corner, LineTo draws the straight edge from the previous corner's end.
    if (i == 0) path.MoveTo(ax, ay);
    else path.LineTo(ax, ay);
    // A cubic through two points 55 % of the way to the corner bends like a quarter circle.
    path.CurveTo(ax + (x - ax) * 0.55f, ay + (y - ay) * 0.55f, bx + (x - bx) * 0.55f, by + (y - by) * 0.55f, bx, by);
  }
  // Close draws the last edge, back to the first corner's start.
  path.Close();
  return path;
}

}  // namespace ZEP::artui
