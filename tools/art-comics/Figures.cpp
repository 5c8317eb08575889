/*
 * Draws the story's people and props with picgen. DrawPerson draws a figure in the 100-unit figure
 * space described in the header: it scales the ink weight kLine from the pose's height, moves the
 * canvas into figure space through PlaceFigure, paints the parts from back to front, then restores
 * the canvas. FrontHand and BackHand compute the same arm geometry and map it to canvas pixels
 * through ToCanvas, so callers can place a held object where the drawn hand is; DrawFrontHand then
 * repaints that hand over it. kLine is file-level state that DrawPerson and DrawFrontHand set and
 * that Inked and Limb read, while the prop functions pass their own stroke widths.
 */
#include "Figures.h"

#include <algorithm>
#include <cmath>

#include "Scenery.h"

namespace ZEP::artcomics {

namespace {

using artui::Random;
using picgen::Blend;
using picgen::Box;
using picgen::Cap;
using picgen::Join;
using picgen::Stroke;

constexpr float kPi = 3.14159265f;
// Ink line width in figure units (100 units tall) for a figure of kLineHeight pixels. Larger
// figures (close-ups) get relatively thinner lines, so the ink keeps the weight of the panels.
constexpr float kBaseLine = 1.5f;
// kLine equals kBaseLine exactly when the pose is this many pixels tall.
constexpr float kLineHeight = 300;
// Not constant: DrawPerson and DrawFrontHand overwrite it before each figure, and every later
// Inked or Limb call reads the last value set.
float kLine = kBaseLine;
// How far a kneeling figure's upper body sinks, in figure units.
constexpr float kKneelDrop = 32;

float Radians(float degrees) { return degrees * kPi / 180; }

// A filled shape with its ink outline.
void Inked(Canvas& c, const Path& shape, const Paint& fill, float line = 0) {
  c.Fill(shape, fill);
  // A given `line` is a weight relative to kBaseLine, so it scales with the figure like the
  // default: with kLine 0.78, a line of 0.9 strokes 0.9 * 0.78 / 1.5 = 0.47 units.
  c.StrokePath(shape, kInk, Stroke{line > 0 ? line * kLine / kBaseLine : kLine, Join::Round, Cap::Round});
}

// A thick limb with an ink outline: the ink stroke under a slightly narrower coloured one.
void Limb(Canvas& c, const Path& line, float width, const Color& colour) {
  // The ink stroke is 2 * kLine wider, so after the coloured stroke goes on top, kLine of ink
  // stays visible on each side; reversing the order would hide the outline.
  c.StrokePath(line, kInk, Stroke{width + kLine * 2, Join::Round, Cap::Round});
  c.StrokePath(line, colour, Stroke{width, Join::Round, Cap::Round});
}

// An arm from the shoulder: upper arm and forearm as one bent sleeve, the hand at its end.
struct ArmEnds {
  // All four are in figure units, in the same space as the shoulder passed in.
  float ElbowX, ElbowY, HandX, HandY;
};

// Example: shoulder (4, -74), arm 90, elbow 0 gives the elbow at (21, -74) and the hand at (36,
// -74), straight ahead; arm 0, elbow 0 gives the hand at (4, -42).
ArmEnds ArmGeometry(float shoulderX, float shoulderY, float arm, float elbow) {
  // Segment lengths in figure units, shared by the drawn arm and by FrontHand and BackHand.
  const float upper = 17, fore = 15;
  // 0 degrees hangs down (+y); positive swings forward (+x).
  const float a = Radians(arm), b = Radians(arm + elbow);
  ArmEnds ends;
  ends.ElbowX = shoulderX + std::sin(a) * upper;
  ends.ElbowY = shoulderY + std::cos(a) * upper;
  ends.HandX = ends.ElbowX + std::sin(b) * fore;
  ends.HandY = ends.ElbowY + std::cos(b) * fore;
  return ends;
}

// Shoulder height in figure units, used by DrawArm and the hand queries alike so that the computed
// hands match the drawn ones.
constexpr float kShoulderY = -74;

// drop is the kneeling offset; front picks full colours, otherwise robe and skin are darkened so
// the far arm reads as behind the body.
void DrawArm(Canvas& c, const Look& look, float shoulderX, float drop, float arm, float elbow, bool front) {
  const ArmEnds e = ArmGeometry(shoulderX, kShoulderY + drop, arm, elbow);
  Path sleeve;
  sleeve.MoveTo(shoulderX, kShoulderY + drop).LineTo(e.ElbowX, e.ElbowY).LineTo(e.HandX, e.HandY);
  const Color robe = front ? look.Robe : look.Robe.Shade(-0.18f);
  Limb(c, sleeve, 7.5f, robe);
  // The cuff, a band of the trim colour just before the hand.
  const float dx = e.HandX - e.ElbowX, dy = e.HandY - e.ElbowY;
  // The unit vector along the forearm places the cuff band from 4.5 to 2 units back from the
  // hand's centre, just outside the hand circle of radius 2.9.
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length > 0) {
    Path cuff;
    cuff.MoveTo(e.HandX - dx / length * 4.5f, e.HandY - dy / length * 4.5f).LineTo(e.HandX - dx / length * 2, e.HandY - dy / length * 2);
    // Butt caps keep the band's ends square instead of rounding onto the hand.
    c.StrokePath(cuff, look.Trim, Stroke{7.5f, Join::Round, Cap::Butt});
  }
  // The hand goes last so it covers the end of the sleeve and the cuff.
  Inked(c, Path::Circle(e.HandX, e.HandY, 2.9f), front ? look.Skin : look.Skin.Shade(-0.12f));
}

void DrawLegs(Canvas& c, const Look& look, const Pose& pose) {
  // Stride 0 puts the feet at -3 and 3; Stride 1 spreads them to -12 and 12.
  const float step = pose.Stride * 9;
  for (int side = 0; side < 2; ++side) {
    const float foot = side == 0 ? -step - 3 : step + 3;
    Path leg;
    leg.MoveTo(side == 0 ? -4 : 4, -16).LineTo(foot, -3);
    // Side 0 is the back leg, drawn first and darker so the front leg overlaps it.
    Limb(c, leg, 5.5f, side == 0 ? look.Trousers.Shade(-0.2f) : look.Trousers);
    // The shoe is offset 2.2 units forward on both sides, so both point to the front (+x).
    Inked(c, Path::Ellipse(foot + 2.2f, -1.6f, 4.6f, 2.2f), Color::Hex(0x2A1C14));
  }
}

void DrawRobe(Canvas& c, const Look& look, const Pose& pose) {
  Path robe;
  // Kneeling lowers the robe's upper part by kKneelDrop but keeps its hem on the floor (y = -1)
  // and widens it, covering the legs that DrawPerson then skips.
  if (pose.Kneeling) {
    const float d = kKneelDrop;
    robe.MoveTo(-8.5f, -77 + d)
        .CurveTo(-12, -68 + d, -13, -56 + d, -15, -46 + d)
        .CurveTo(-22, -40 + d, -24, -2, -20, -1)
        .LineTo(20, -1)
        .CurveTo(22, -10, 16, -30, 12, -44 + d)
        .CurveTo(12, -60 + d, 11, -70 + d, 8.5f, -77 + d)
        .Close();
  } else {
    // The hem widens by Stride * 5 on each side, so a long step opens the robe over the spread
    // legs.
    const float swing = pose.Stride * 5;
    robe.MoveTo(-8.5f, -77)
        .CurveTo(-12, -68, -13, -46, -16 - swing, -15)
        .CurveTo(-8, -11.5f, 9, -11.5f, 17 + swing, -15)
        .CurveTo(13, -46, 12, -68, 8.5f, -77)
        .Close();
  }
  // The gradient spans the robe's own bounds, so it runs dark on the back edge to light on the
  // front whatever the stride or kneel.
  const Box box = robe.Bounds();
  Inked(c, robe,
        Paint::Linear(box.X, 0, box.X + box.W, 0, {{0, look.Robe.Shade(-0.25f)}, {0.45f, look.Robe}, {1, look.Robe.Shade(0.12f)}}));
  const float d = pose.Kneeling ? kKneelDrop : 0;
  // The collar crossing to the right, and the sash.
  Path collar;
  collar.MoveTo(-5, -77 + d).LineTo(4, -62 + d);
  c.StrokePath(collar, look.Trim, Stroke{2.6f, Join::Round, Cap::Round});
  c.StrokePath(collar, kInk, Stroke{0.8f});
  Path sash = Path::RoundedRect(-12.5f, -56 + d, 25, 6, 2);
  // The sash is clipped to the robe so its rectangle ends follow the robe's curved sides; Restore
  // drops the clip before the head is drawn.
  c.Save();
  c.Clip(robe);
  Inked(c, sash, look.Trim, 1.1f);
  c.Restore();
}

void DrawHead(Canvas& c, const Look& look, const Pose& pose) {
  const float d = pose.Kneeling ? kKneelDrop : 0;
  c.Save();
  // The origin moves to the head's centre and the tilt rotates about it, so every face and hair
  // feature below turns with the head.
  c.Translate(0, -86 + d);
  c.Rotate(pose.HeadTilt);
  // Neck, then the head.
  c.Fill(Path::Rect(-2.6f, 5, 5.2f, 6), look.Skin.Shade(-0.15f));
  const Path head = Path::Circle(0, 0, 8.8f);
  Inked(c, head, Paint::Radial(2.5f, -2, 0, 0, 0, 9.5f, {{0, look.Skin.Shade(0.12f)}, {1, look.Skin.Shade(-0.08f)}}));
  // Cheek and eyes, turned a little to the front (the right).
  c.Fill(Path::Circle(4.6f, 2.6f, 2.0f), Color::Hex(0xE8806A, 0.35f));
  // Surprised overrides Smile: round eyes and an open mouth are drawn whatever Smile says.
  if (pose.Surprised) {
    for (float ex : {1.0f, 5.8f}) {
      Inked(c, Path::Circle(ex, -1.2f, 1.6f), Color::Hex(0xFFFFFF), 0.7f);
      c.Fill(Path::Circle(ex + 0.3f, -1.1f, 0.7f), kInk);
    }
    Inked(c, Path::Ellipse(4.6f, 4.6f, 1.4f, 1.8f), Color::Hex(0x7A2A22), 0.7f);
  } else {
    for (float ex : {1.0f, 5.8f}) {
      if (pose.Smile) {
        Path eye;
        eye.Arc(ex, -0.6f, 1.3f, 200, 340);
        c.StrokePath(eye, kInk, Stroke{1.0f});
      } else {
        c.Fill(Path::Ellipse(ex, -1.0f, 0.9f, 1.3f), kInk);
      }
    }
    Path mouth;
    if (pose.Smile) mouth.Arc(4.2f, 3.0f, 2.0f, 20, 150);
    else mouth.MoveTo(3.2f, 4.4f).LineTo(5.4f, 4.2f);
    c.StrokePath(mouth, kInk, Stroke{0.9f});
  }
  // Nose: a small hook on the front edge.
  Path nose;
  nose.MoveTo(8.4f, -0.4f).CurveTo(9.8f, 1.0f, 9.4f, 2.0f, 8.2f, 2.2f);
  c.StrokePath(nose, kInk, Stroke{0.8f});

  // Elder chooses the hair style; the cap and its knob come after hair and beard so they sit on
  // top.
  if (look.Elder) {
    // White hair round the back, bushy brows, moustache and a long beard, then the black cap.
    Path hair;
    hair.MoveTo(-3, -7).CurveTo(-10, -6, -11, 3, -7, 7).CurveTo(-6, 2, -5, -2, -3, -7).Close();
    Inked(c, hair, Color::Hex(0xEEEAE0), 0.9f);
    for (float ex : {1.0f, 5.8f}) {
      Path brow;
      brow.MoveTo(ex - 2, -3.4f).LineTo(ex + 1.8f, -4.2f);
      c.StrokePath(brow, Color::Hex(0xF4F1EA), Stroke{1.6f});
    }
    Path beard;
    beard.MoveTo(-1.5f, 3.5f)
        .CurveTo(0, 7, 5, 7, 8, 3.5f)
        .CurveTo(8.5f, 10, 7, 17, 3.5f, 24)
        .CurveTo(2, 17, -1, 10, -1.5f, 3.5f)
        .Close();
    Inked(c, beard, Paint::Linear(0, 3, 0, 24, {{0, Color::Hex(0xFFFFFF)}, {1, Color::Hex(0xD8D4CA)}}), 0.9f);
    Path moustache;
    moustache.MoveTo(7.8f, 3.2f).CurveTo(5, 2, 2, 3, -0.5f, 6.5f);
    c.StrokePath(moustache, Color::Hex(0xFFFFFF), Stroke{1.8f});
    Path cap;
    cap.MoveTo(-8.5f, -4).CurveTo(-8, -12, 8, -12, 8.6f, -4).CurveTo(3, -6, -3, -6, -8.5f, -4).Close();
    Inked(c, cap, Color::Hex(0x2B2A33), 1.0f);
    Inked(c, Path::RoundedRect(-2.4f, -16, 4.8f, 5.5f, 1.5f), Color::Hex(0x2B2A33), 1.0f);
    c.Fill(Path::Rect(-8, -5.4f, 16.2f, 1.3f), look.Trim);
  } else {
    // Dark hair over the top and the back of the head, a fringe, and a bun with a gold pin.
    Inked(c, Path::Circle(-4.5f, -11, 4.6f), look.Hair, 1.0f);
    Path pin;
    pin.MoveTo(-10, -13.5f).LineTo(1, -9);
    c.StrokePath(pin, Color::Hex(0xE8B64A), Stroke{1.2f});
    Path hair;
    hair.MoveTo(8.2f, -3)
        .CurveTo(7, -10, -2, -12, -7.5f, -6)
        .CurveTo(-10.5f, -2, -10, 5, -6.5f, 9)
        .CurveTo(-5.5f, 4, -4.5f, 0, -2.5f, -3)
        .CurveTo(0, -2, 4, -4.5f, 5.5f, -6.5f)
        .CurveTo(6, -4, 7, -3, 8.2f, -3)
        .Close();
    Inked(c, hair, Paint::Linear(0, -11, 0, 9, {{0, look.Hair.Shade(0.18f)}, {1, look.Hair}}), 1.0f);
    Path shine;
    // A short arc between 215 and 260 degrees makes a light sheen across the upper back of the
    // hair.
    shine.Arc(-1, -3, 6.5f, 215, 260);
    c.StrokePath(shine, look.Hair.Shade(0.45f).WithAlpha(0.7f), Stroke{1.0f});
  }
  c.Restore();
}

void DrawSatchel(Canvas& c, const Look& /*look*/, const Pose& pose) {
  const float d = pose.Kneeling ? kKneelDrop : 0;
  Path strap;
  // The strap runs from the front shoulder down to the back hip; ink under a narrower brown stroke
  // gives it an outline.
  strap.MoveTo(6, -76 + d).LineTo(-9, -44 + d);
  c.StrokePath(strap, kInk, Stroke{3.4f});
  c.StrokePath(strap, Color::Hex(0x7A5230), Stroke{2.2f});
  const Path bag = Path::RoundedRect(-17, -48 + d, 13, 12, 3);
  Inked(c, bag, Paint::Linear(0, -48 + d, 0, -36 + d, {{0, Color::Hex(0x9A6A3E)}, {1, Color::Hex(0x6A4424)}}), 1.1f);
  Inked(c, Path::RoundedRect(-17, -48 + d, 13, 5, 2), Color::Hex(0x86582F), 0.9f);
  c.Fill(Path::Circle(-10.5f, -43 + d, 1.1f), Color::Hex(0xE8B64A));
}

// Must run inside Save and Restore because it changes the transform. s maps figure units to
// pixels, and a negative x scale mirrors the figure; Height 420 puts figure point (4, -74) at (X +
// 16.8, Y - 310.8).
void PlaceFigure(Canvas& c, const Pose& pose) {
  const float s = pose.Height / 100;
  c.Translate(pose.X, pose.Y);
  c.Scale(pose.FaceLeft ? -s : s, s);
}

// Repeats PlaceFigure's translate, scale and mirror by hand, so hand positions agree with the
// drawing; it applies no head tilt or other rotation.
Point ToCanvas(const Pose& pose, float fx, float fy) {
  const float s = pose.Height / 100;
  return Point{pose.X + (pose.FaceLeft ? -fx : fx) * s, pose.Y + fy * s};
}

}  // namespace

Look MasterLook() {
  // Fields in Look order: robe, trim, trousers, skin, hair, then Elder and Satchel.
  return Look{Color::Hex(0x3E6E8E), Color::Hex(0xE8B64A), Color::Hex(0x2E3A4A), Color::Hex(0xF0C8A0), Color::Hex(0xEEEAE0),
              true, false};
}

Look ApprenticeLook() {
  return Look{Color::Hex(0xC0473A), Color::Hex(0x2E9E7A), Color::Hex(0x3A2A24), Color::Hex(0xF6D2B0), Color::Hex(0x2A1A14),
              false, false};
}

Look TravellerLook() {
  // Only Satchel differs from the apprentice's look.
  Look look = ApprenticeLook();
  look.Satchel = true;
  return look;
}

Point FrontHand(const Pose& pose) {
  const float d = pose.Kneeling ? kKneelDrop : 0;
  // The front shoulder sits at x = 4 and the back one at -4, the same values DrawPerson passes to
  // DrawArm.
  const ArmEnds e = ArmGeometry(4, kShoulderY + d, pose.FrontArm, pose.FrontElbow);
  return ToCanvas(pose, e.HandX, e.HandY);
}

Point BackHand(const Pose& pose) {
  const float d = pose.Kneeling ? kKneelDrop : 0;
  const ArmEnds e = ArmGeometry(-4, kShoulderY + d, pose.BackArm, pose.BackElbow);
  return ToCanvas(pose, e.HandX, e.HandY);
}

void DrawFrontHand(Canvas& c, const Look& look, const Pose& pose) {
  // The ink weight shrinks more slowly than the figure grows: Height 900 gives 1.5 * (1/3)^0.6 =
  // about 0.78 units, which is 7 px at 9 px per unit against 4.5 px for a 300-pixel figure; the
  // max guards a zero or negative height.
  kLine = kBaseLine * std::pow(kLineHeight / std::max(pose.Height, 1.0f), 0.6f);
  c.Save();
  PlaceFigure(c, pose);
  const float d = pose.Kneeling ? kKneelDrop : 0;
  const ArmEnds e = ArmGeometry(4, kShoulderY + d, pose.FrontArm, pose.FrontElbow);
  // Computed exactly as DrawArm does, so this hand lands on top of the one DrawPerson drew.
  Inked(c, Path::Circle(e.HandX, e.HandY, 2.9f), look.Skin);
  c.Restore();
}

void DrawPerson(Canvas& c, const Look& look, const Pose& pose) {
  // Same weight as DrawFrontHand, so a repainted hand matches the rest of the figure.
  kLine = kBaseLine * std::pow(kLineHeight / std::max(pose.Height, 1.0f), 0.6f);
  c.Save();
  PlaceFigure(c, pose);
  const float d = pose.Kneeling ? kKneelDrop : 0;
  // A soft shadow on the ground.
  c.Fill(Path::Ellipse(1, 0, pose.Kneeling ? 26 : 18, 3.2f), Color{0, 0, 0, 0.25f});
  // Order is back to front: back arm, legs, robe, satchel, head, then the front arm over the body.
  DrawArm(c, look, -4, d, pose.BackArm, pose.BackElbow, false);
  if (!pose.Kneeling) DrawLegs(c, look, pose);
  DrawRobe(c, look, pose);
  if (look.Satchel) DrawSatchel(c, look, pose);
  DrawHead(c, look, pose);
  DrawArm(c, look, 4, d, pose.FrontArm, pose.FrontElbow, true);
  c.Restore();
}

void DrawTile(Canvas& c, float x, float y, float height, float degrees, int mark, float glow) {
  // Tiles are 0.76 times as wide as they are tall.
  const float h = height, w = height * 0.76f;
  // The glow is drawn before the transform, so it stays centred and unrotated.
  if (glow > 0) artui::Glow(c, x, y, h * 1.6f, Color::Hex(0xFFD870), glow);
  c.Save();
  c.Translate(x, y);
  c.Rotate(degrees);
  // The outline is 4.5% of the height but never thinner than one pixel.
  const float line = std::max(1.0f, h * 0.045f);
  // The jade back shows as a thick edge below and to the left.
  const Path back = Path::RoundedRect(-w / 2 - h * 0.07f, -h / 2 + h * 0.07f, w, h, h * 0.12f);
  c.Fill(back, Color::Hex(0x1B6B52));
  c.StrokePath(back, kInk, Stroke{line});
  const Path face = Path::RoundedRect(-w / 2, -h / 2, w, h, h * 0.12f);
  c.Fill(face, Paint::Linear(0, -h / 2, 0, h / 2, {{0, Color::Hex(0xFFFBF0)}, {1, Color::Hex(0xE6D8B4)}}));
  c.StrokePath(face, kInk, Stroke{line});
  // u is a tenth of the tile's height, so every mark scales with the tile.
  const float u = h / 10;
  // In C++ a negative mark gives a negative remainder, which falls to the default flower.
  switch (mark % 4) {
    case 0:  // circles
      for (int i = 0; i < 3; ++i) {
        // The three circles run diagonally: (-1.2u, -2.7u), (0, 0) and (1.2u, 2.7u).
        const float cy = (i - 1) * 2.7f * u, cx = (i - 1) * 1.2f * u;
        c.Fill(Path::Circle(cx, cy, 1.2f * u), Color::Hex(0x2E9E7A));
        c.Fill(Path::Circle(cx, cy, 0.6f * u), Color::Hex(0xC0473A));
      }
      break;
    case 1:  // bamboo
      for (int i = -1; i <= 1; i += 2) {
        Path stalk;
        stalk.MoveTo(i * 1.2f * u, -3 * u).LineTo(i * 1.2f * u, 3 * u);
        c.StrokePath(stalk, Color::Hex(0x2E9E7A), Stroke{1.1f * u, Join::Round, Cap::Round});
        c.Fill(Path::Rect(i * 1.2f * u - 0.8f * u, -0.3f * u, 1.6f * u, 0.6f * u), Color::Hex(0x1B6B52));
      }
      break;
    case 2: {  // a brush character
      Path stroke;
      stroke.MoveTo(-2.4f * u, -1.8f * u).LineTo(2.4f * u, -2.2f * u);
      stroke.MoveTo(0, -3.4f * u).CurveTo(0.4f * u, 0, -0.6f * u, 2 * u, -2.4f * u, 3 * u);
      stroke.MoveTo(0.2f * u, 0.2f * u).CurveTo(1.2f * u, 1.4f * u, 2 * u, 2.4f * u, 2.6f * u, 3.2f * u);
      c.StrokePath(stroke, Color::Hex(0x8C2A23), Stroke{0.9f * u, Join::Round, Cap::Round});
      break;
    }
    default:  // a flower
      for (int i = 0; i < 5; ++i) {
        const float a = i * 2 * kPi / 5 - kPi / 2;
        c.Fill(Path::Circle(std::cos(a) * 1.5f * u, std::sin(a) * 1.5f * u, 1.1f * u), Color::Hex(0xE0708A));
      }
      c.Fill(Path::Circle(0, 0, 0.8f * u), Color::Hex(0xE8B64A));
      break;
  }
  // A highlight along the top edge.
  c.Fill(Path::RoundedRect(-w / 2 + line, -h / 2 + line, w - line * 2, h * 0.08f, h * 0.04f), Color{1, 1, 1, 0.5f});
  c.Restore();
}

void DrawTilePile(Canvas& c, float x, float y, float tileHeight, int rows, float glow) {
  // A single glow behind the whole pile; the tiles themselves are drawn without glow.
  if (glow > 0) artui::Glow(c, x, y - tileHeight * rows * 0.4f, tileHeight * rows * 1.4f, Color::Hex(0xFFD870), glow);
  const float w = tileHeight * 0.76f;
  int mark = 0;
  for (int layer = 0; layer < rows; ++layer) {
    // Each layer up holds one tile fewer: rows 3 gives 5, 4 and 3 tiles.
    const int count = rows - layer + 2;
    // The bottom layer's centres sit half a tile above y, so its tiles rest on y; each layer rises
    // 0.55 tile heights.
    const float ly = y - tileHeight * 0.5f - layer * tileHeight * 0.55f;
    for (int i = 0; i < count; ++i) {
      // Tiles are centred on x with a 2% overlap, and each higher layer shifts right by 5% of a
      // tile height.
      const float lx = x + (i - (count - 1) / 2.0f) * w * 0.98f + layer * tileHeight * 0.05f;
      // Marks cycle 0 to 3 across the pile in drawing order.
      DrawTile(c, lx, ly, tileHeight, 0, mark++ % 4);
    }
  }
}

void DrawLantern(Canvas& c, float x, float y, float radius, const Color& paper, float glow) {
  const float r = radius;
  // The glow is centred on the body, 1.4 radii below the hanging point, at 0.7 times the given
  // strength.
  if (glow > 0) artui::Glow(c, x, y + r * 1.4f, r * 4.5f, Color::Hex(0xFFB050), 0.7f * glow);
  Path string;
  string.MoveTo(x, y).LineTo(x, y + r * 0.5f);
  c.StrokePath(string, kInk, Stroke{std::max(1.0f, r * 0.06f)});
  // The string ends at y + 0.5r and the body's top at cy - 0.85r, so it meets the body just inside
  // its edge.
  const float cy = y + r * 1.4f;
  const Path body = Path::Ellipse(x, cy, r, r * 0.85f);
  c.Fill(body, Paint::Radial(x, cy, 0, x, cy, r, {{0, paper.Shade(0.6f)}, {0.6f, paper.Shade(0.15f)}, {1, paper.Shade(-0.25f)}}));
  // Five ribs: their ends sit at 0.38r steps and their middles bulge to 0.55r, so the middle rib
  // (i = 0) is straight and the outer ones curve outward.
  for (int i = -2; i <= 2; ++i) {
    Path rib;
    rib.MoveTo(x + i * r * 0.38f, cy - r * 0.82f).CurveTo(x + i * r * 0.55f, cy - r * 0.3f, x + i * r * 0.55f, cy + r * 0.3f,
                                                       x + i * r * 0.38f, cy + r * 0.82f);
    c.StrokePath(rib, paper.Shade(-0.4f).WithAlpha(0.6f), Stroke{std::max(0.8f, r * 0.04f)});
  }
  c.StrokePath(body, kInk, Stroke{std::max(1.0f, r * 0.07f)});
  const Color gold = Color::Hex(0xE8B64A);
  // Gold bands at the top and bottom of the body.
  for (float cap : {cy - r * 0.9f, cy + r * 0.72f}) {
    const Path band = Path::RoundedRect(x - r * 0.45f, cap, r * 0.9f, r * 0.2f, r * 0.05f);
    c.Fill(band, gold);
    c.StrokePath(band, kInk, Stroke{std::max(0.8f, r * 0.05f)});
  }
  Path tassel;
  tassel.MoveTo(x, cy + r * 0.92f).LineTo(x, cy + r * 1.5f);
  c.StrokePath(tassel, Color::Hex(0xC0473A), Stroke{std::max(1.0f, r * 0.12f)});
}

void DrawSkyLantern(Canvas& c, float x, float y, float size, float glow) {
  // Always drawn; glow 0 makes its strength 0.
  artui::Glow(c, x, y, size * 3.2f, Color::Hex(0xFFA840), 0.55f * glow);
  const float w = size, h = size * 1.25f;
  Path body;
  // A box wider at the top (w) than at its open bottom (0.8w), lighter towards the bottom where
  // the flame sits.
  body.MoveTo(x - w * 0.5f, y - h * 0.5f)
      .LineTo(x + w * 0.5f, y - h * 0.5f)
      .LineTo(x + w * 0.4f, y + h * 0.5f)
      .LineTo(x - w * 0.4f, y + h * 0.5f)
      .Close();
  c.Fill(body, Paint::Linear(0, y - h / 2, 0, y + h / 2, {{0, Color::Hex(0xF7C070)}, {1, Color::Hex(0xFFF0B8)}}));
  c.StrokePath(body, Color::Hex(0x8C4A1A, 0.8f), Stroke{std::max(0.8f, size * 0.06f)});
  c.Fill(Path::Ellipse(x, y + h * 0.5f, w * 0.3f, h * 0.08f), Color::Hex(0xFFFBE0));
}

void DrawTable(Canvas& c, float x, float y, float width, float height) {
  const Color wood = Color::Hex(0x6A3A22);
  const float leg = width * 0.06f;
  // The right leg starts one leg width before its mark, so both legs lie at the same distance
  // inside the top.
  for (float lx : {x - width * 0.42f, x + width * 0.42f - leg}) {
    const Path l = Path::Rect(lx, y, leg, height);
    c.Fill(l, wood.Shade(-0.3f));
    c.StrokePath(l, kInk, Stroke{2});
  }
  const Path apron = Path::Rect(x - width * 0.46f, y, width * 0.92f, height * 0.22f);
  c.Fill(apron, wood.Shade(-0.15f));
  c.StrokePath(apron, kInk, Stroke{2});
  // The top spans y - 0.16h to y + 0.04h, drawn after legs and apron so it overlaps them.
  const Path top = Path::RoundedRect(x - width / 2, y - height * 0.16f, width, height * 0.2f, height * 0.05f);
  c.Fill(top, Paint::Linear(0, y - height * 0.16f, 0, y + height * 0.04f, {{0, wood.Shade(0.25f)}, {1, wood}}));
  c.StrokePath(top, kInk, Stroke{2.5f});
}

void DrawColumn(Canvas& c, float x, float y0, float y1, float width) {
  const Path column = Path::Rect(x - width / 2, y0, width, y1 - y0);
  c.Fill(column, Paint::Linear(x - width / 2, 0, x + width / 2, 0,
                               {{0, Color::Hex(0x5A1712)}, {0.35f, Color::Hex(0xB04234)}, {0.6f, Color::Hex(0x8C2A23)}, {1, Color::Hex(0x4A120E)}}));
  c.StrokePath(column, kInk, Stroke{3});
  // Gold bands near its top.
  for (float band : {y0 + 30.0f, y0 + 44.0f}) {
    const Path b = Path::Rect(x - width / 2, band, width, 6);
    c.Fill(b, Color::Hex(0xE8B64A));
    c.StrokePath(b, kInk, Stroke{1.5f});
  }
}

void DrawEave(Canvas& c, float left, float right, float y, float depth) {
  const float mid = (left + right) / 2, span = right - left;
  Path roof;
  // The roof closes at y = -10, above the canvas, so it fills everything above the eave; its ends
  // reach 20 px past left and right and 1.6 * depth above y.
  roof.MoveTo(left - 20, y - depth * 1.6f)
      .CurveTo(left + span * 0.15f, y - depth * 0.2f, left + span * 0.3f, y, mid, y)
      .CurveTo(right - span * 0.3f, y, right - span * 0.15f, y - depth * 0.2f, right + 20, y - depth * 1.6f)
      .LineTo(right + 20, -10)
      .LineTo(left - 20, -10)
      .Close();
  c.Fill(roof, Paint::Linear(0, -10, 0, y, {{0, Color::Hex(0x1E3A30)}, {1, Color::Hex(0x2E6A52)}}));
  c.StrokePath(roof, kInk, Stroke{4});
  // Rafter ends: a row of gold dots along the edge, and roof tile lines above it.
  for (int i = 1; i < 24; ++i) {
    const float t = i / 24.0f;
    const float px = left - 20 + (span + 40) * t;
    // sag is 0 at the ends and 1 in the middle, so the dots follow a parabola 6 px above the edge:
    // at t = 0.25, sag 0.75 puts the dot at y - 0.4 * depth - 6.
    const float sag = 4 * t * (1 - t);
    const float py = y - depth * 1.6f * (1 - sag) - 6;
    c.Fill(Path::Circle(px, py, 3.2f), Color::Hex(0xE8B64A));
    Path tileLine;
    // Tile lines lean outward by 5% of their distance from the middle, fanning up to the top.
    tileLine.MoveTo(px, py - 8).LineTo(px + (px - mid) * 0.05f, -10);
    c.StrokePath(tileLine, Color::Hex(0x0F2A22, 0.7f), Stroke{2});
  }
}

void DrawRailing(Canvas& c, float left, float right, float y, float height) {
  const Color red = Color::Hex(0x8C2A23);
  for (float rail : {y - height, y - height * 0.45f}) {
    const Path r = Path::Rect(left, rail - 5, right - left, 10);
    c.Fill(r, Paint::Linear(0, rail - 5, 0, rail + 5, {{0, red.Shade(0.2f)}, {1, red.Shade(-0.3f)}}));
    c.StrokePath(r, kInk, Stroke{2.5f});
  }
  // Posts every 90 px from left + 20 while x is below right; each rises 14 px above the top rail
  // with a gold knob on it.
  for (float x = left + 20; x < right; x += 90) {
    const Path post = Path::Rect(x - 7, y - height - 14, 14, height + 14);
    c.Fill(post, Paint::Linear(x - 7, 0, x + 7, 0, {{0, red.Shade(0.15f)}, {1, red.Shade(-0.35f)}}));
    c.StrokePath(post, kInk, Stroke{2.5f});
    c.Fill(Path::Circle(x, y - height - 16, 7), Color::Hex(0xE8B64A));
    c.StrokePath(Path::Circle(x, y - height - 16, 7), kInk, Stroke{2});
  }
}

void DrawFloor(Canvas& c, float y, const Color& wood) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  // The floor fills from y to the canvas bottom.
  c.Fill(Path::Rect(0, y, w, h - y), Paint::Linear(0, y, 0, h, {{0, wood.Shade(-0.2f)}, {1, wood.Shade(0.1f)}}));
  // Planks converge towards the middle of the far edge.
  for (int i = -12; i <= 12; ++i) {
    Path seam;
    // Seams spaced 0.05w at the far edge spread to 0.16w at the bottom; the outer ones (i = 12)
    // end 1.92w from the middle, well off the canvas, so planks reach the sides.
    seam.MoveTo(w / 2 + i * w * 0.05f, y).LineTo(w / 2 + i * w * 0.16f, h);
    c.StrokePath(seam, wood.Shade(-0.45f).WithAlpha(0.6f), Stroke{2});
  }
  Path edge;
  edge.MoveTo(0, y).LineTo(w, y);
  c.StrokePath(edge, kInk, Stroke{3});
}

void DrawSummitPavilion(Canvas& c, float x, float y, float size) {
  const float col = size * 0.06f;
  // Four columns 0.42 size tall, under the platform beam and the roof.
  for (float cx : {x - size * 0.32f, x - size * 0.1f, x + size * 0.1f, x + size * 0.32f}) {
    c.Fill(Path::Rect(cx - col / 2, y - size * 0.42f, col, size * 0.42f), Color::Hex(0x8C2A23));
  }
  c.Fill(Path::Rect(x - size * 0.45f, y - size * 0.04f, size * 0.9f, size * 0.06f), Color::Hex(0x5A3A2A));
  Path roof;
  roof.MoveTo(x - size * 0.62f, y - size * 0.5f)
      .CurveTo(x - size * 0.4f, y - size * 0.42f, x - size * 0.2f, y - size * 0.62f, x, y - size * 0.78f)
      .CurveTo(x + size * 0.2f, y - size * 0.62f, x + size * 0.4f, y - size * 0.42f, x + size * 0.62f, y - size * 0.5f)
      .LineTo(x + size * 0.45f, y - size * 0.4f)
      .LineTo(x - size * 0.45f, y - size * 0.4f)
      .Close();
  // The roof peaks 0.78 size above y, with a gold finial just above it.
  c.Fill(roof, Paint::Linear(0, y - size * 0.78f, 0, y - size * 0.4f, {{0, Color::Hex(0x2E6A52)}, {1, Color::Hex(0x1B4A3A)}}));
  c.StrokePath(roof, kInk, picgen::Stroke{2});
  c.Fill(Path::Circle(x, y - size * 0.82f, size * 0.04f), Color::Hex(0xE8B64A));
}

void Sparkles(Canvas& c, float x, float y, float w, float h, int count, uint32_t seed, float size) {
  // The same seed gives the same sparkles each time.
  Random random(seed);
  for (int i = 0; i < count; ++i) {
    // Each star's size is 40% to 100% of `size`.
    const float sx = x + random.Range(0, w), sy = y + random.Range(0, h), s = size * random.Range(0.4f, 1.0f);
    artui::Glow(c, sx, sy, s * 2.2f, Color::Hex(0xFFE8A0), 0.5f);
    c.Fill(Path::Star(sx, sy, 4, s, s * 0.22f, -90), Color::Hex(0xFFF6D0));
  }
}

void WindLines(Canvas& c, float x, float y, float w, float h, int count, uint32_t seed, const Color& colour) {
  Random random(seed);
  for (int i = 0; i < count; ++i) {
    // Starts range from 0.1w left of the area to 0.8w across it.
    const float sx = x + random.Range(-0.1f, 0.8f) * w, sy = y + random.Range(0, h);
    const float length = w * random.Range(0.2f, 0.45f), curl = random.Range(20, 60);
    Path line;
    line.MoveTo(sx, sy)
        .CurveTo(sx + length * 0.4f, sy - curl, sx + length * 0.8f, sy + curl * 0.5f, sx + length, sy - curl * 0.3f);
    // A small curl at the end.
    line.Arc(sx + length + curl * 0.3f, sy - curl * 0.3f, curl * 0.3f, 180, 430);
    // Alpha is 50% to 100% of the colour's own alpha.
    c.StrokePath(line, colour.WithAlpha(colour.A * random.Range(0.5f, 1.0f)), Stroke{random.Range(2.5f, 6), Join::Round, Cap::Round});
  }
}

void Firework(Canvas& c, float x, float y, float radius, const Color& colour) {
  artui::Glow(c, x, y, radius * 1.3f, colour, 0.35f);
  const int rays = 18;
  // 18 rays of 4 dots; outer dots grow from radius 1.9 to 4.0 while their lightening falls from
  // 0.4 to 0.1.
  for (int i = 0; i < rays; ++i) {
    const float a = i * 2 * kPi / rays;
    for (int k = 1; k <= 4; ++k) {
      const float r = radius * k / 4.0f;
      c.Fill(Path::Circle(x + std::cos(a) * r, y + std::sin(a) * r, 1.2f + k * 0.7f), colour.Shade(0.5f - k * 0.1f));
    }
  }
  c.Fill(Path::Circle(x, y, radius * 0.08f), Color::Hex(0xFFFFFF));
}

}  // namespace ZEP::artcomics
