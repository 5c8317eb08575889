/*
 * Draws each named icon as vector shapes in a 100-unit box centred on the origin, with one painter
 * per icon that fills or strokes only in the colour it is handed. Painters() pairs every name with
 * its painter in one fixed table; IconNames() copies those names once, in table order, so callers
 * can loop over all icons, and DrawIcon() looks a name up, moves and scales the canvas so the box
 * lands centred at the requested point and size, runs the painter and then restores the canvas.
 */
#include "Icons.h"

#include <cmath>

namespace ZEP::artui {

using picgen::Cap;
using picgen::Join;
using picgen::Stroke;

namespace {

// Icons are drawn in a box from -50 to 50 on both axes; the canvas transform scales it.
const float kPi = 3.14159265f;

// Round joins and caps make every stroked icon line, such as the cross's arms or the tick, end in
// a half-disc of the stroke's width.
Stroke Line(float width) { return Stroke{width, Join::Round, Cap::Round}; }

// A filled triangle head whose tip is at (x, y), pointing along the angle (degrees, screen).
Path ArrowHead(float x, float y, float degrees, float length, float halfWidth) {
  const float a = degrees * kPi / 180, ca = std::cos(a), sa = std::sin(a);
  // The base centre lies length units back from the tip; the two base corners sit halfWidth either
  // side of it along the perpendicular (-sin, cos). For a tip at (35, -18), angle 0, length 20 and
  // halfWidth 13, the base centre is (15, -18) and the corners are (15, -5) and (15, -31).
  const float bx = x - ca * length, by = y - sa * length;
  return RoundedPolygon({x, y, bx - sa * halfWidth, by + ca * halfWidth, bx + sa * halfWidth, by - ca * halfWidth}, 2.5f);
}

void Close(Canvas& c, const Color& k) {
  Path cross;
  // The second MoveTo starts a separate subpath, so one stroke draws both arms without joining
  // them.
  cross.MoveTo(-22, -22).LineTo(22, 22).MoveTo(22, -22).LineTo(-22, 22);
  c.StrokePath(cross, k, Line(15));
}

void Ok(Canvas& c, const Color& k) {
  Path tick;
  tick.MoveTo(-27, 2).LineTo(-8, 21).LineTo(27, -20);
  c.StrokePath(tick, k, Line(15));
}

void Pause(Canvas& c, const Color& k) {
  c.Fill(Path::RoundedRect(-23, -26, 15, 52, 5), k);
  c.Fill(Path::RoundedRect(8, -26, 15, 52, 5), k);
}

void Play(Canvas& c, const Color& k) { c.Fill(RoundedPolygon({-17, -29, 31, 0, -17, 29}, 7), k); }

void Options(Canvas& c, const Color& k) {
  // A gear of eight teeth around a hole.
  std::vector<float> points;
  const int teeth = 8;
  for (int i = 0; i < teeth; ++i) {
    const float centre = i * 360.0f / teeth;
    // Each tooth spans 45 degrees: its root corners at radius 25 sit 4 degrees in from the tooth's
    // edges, and its tip corners at radius 35 sit 10 degrees either side of its centre. For tooth
    // 0 that is -18.5, -10, 10 and 18.5 degrees.
    const float corners[4][2] = {{centre - 22.5f + 4, 25}, {centre - 10, 35}, {centre + 10, 35}, {centre + 22.5f - 4, 25}};
    for (const auto& p : corners) {
      const float a = p[0] * kPi / 180;
      points.push_back(std::cos(a) * p[1]);
      points.push_back(std::sin(a) * p[1]);
    }
  }
  Path gear = RoundedPolygon(points, 3);
  // The even-odd rule turns the inner circle into a hole through the gear.
  gear.Append(Path::Circle(0, 0, 11)).SetEvenOdd();
  c.Fill(gear, k);
}

void Restart(Canvas& c, const Color& k) {
  Path arc;
  arc.Arc(0, 0, 25, -50, 215);
  c.StrokePath(arc, k, Line(11));
  const float a = -50 * kPi / 180;
  // The head's tip sits 10 right and 7 down of the arc's start point at -50 degrees and points at
  // 60 degrees, which is down and right on screen.
  c.Fill(ArrowHead(std::cos(a) * 25 + 10, std::sin(a) * 25 + 7, 60, 22, 15), k);
}

void Back(Canvas& c, const Color& k) {
  Path turn;
  turn.MoveTo(25, 27).LineTo(25, 6).CurveTo(25, -12, 13, -17, -2, -17).LineTo(-10, -17);
  c.StrokePath(turn, k, Line(12));
  // With length 24 the head's base reaches x = -9, one unit past the line's end at -10, so line
  // and head overlap with no gap.
  c.Fill(ArrowHead(-33, -17, 180, 24, 17), k);
}

void Home(Canvas& c, const Color& k) {
  c.Fill(RoundedPolygon({-35, -1, 0, -33, 35, -1}, 4), k);
  Path house = Path::RoundedRect(-24, -8, 48, 38, 4);
  // The even-odd rule cuts the door out of the house body.
  house.Append(Path::RoundedRect(-8, 10, 16, 20, 3)).SetEvenOdd();
  c.Fill(house, k);
}

void Levels(Canvas& c, const Color& k) {
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Tiles 16 wide on a 21-unit step leave 5-unit gaps and span -29 to 29 on both axes.
      c.Fill(Path::RoundedRect(-29 + column * 21.0f, -29 + row * 21.0f, 16, 16, 4), k);
    }
  }
}

void Shuffle(Canvas& c, const Color& k) {
  Path up, down;
  up.MoveTo(-32, 19).CurveTo(-6, 19, 2, -18, 20, -18);
  down.MoveTo(-32, -18).CurveTo(-6, -18, 2, 19, 20, 19);
  c.StrokePath(up, k, Line(9));
  c.StrokePath(down, k, Line(9));
  c.Fill(ArrowHead(35, -18, 0, 20, 13), k);
  c.Fill(ArrowHead(35, 19, 0, 20, 13), k);
}

void Darker(Canvas& c, const Color& k) {
  // Half a disc in a ring: light and shade side by side.
  c.StrokePath(Path::Circle(0, 0, 27), k, Line(8));
  Path half;
  // The arc runs from the top (270 degrees) through 0 to the bottom (450 degrees), and Close joins
  // it back, filling the right half.
  half.MoveTo(0, -27).Arc(0, 0, 27, 270, 450).Close();
  c.Fill(half, k);
}

void Trophies(Canvas& c, const Color& k) {
  Path cup;
  cup.MoveTo(-23, -29).LineTo(23, -29).LineTo(21, -6).CurveTo(19, 9, 9, 15, 0, 15).CurveTo(-9, 15, -19, 9, -21, -6).Close();
  c.Fill(cup, k);
  Path handles;
  handles.MoveTo(-21, -21).CurveTo(-38, -21, -36, 2, -17, 4);
  handles.MoveTo(21, -21).CurveTo(38, -21, 36, 2, 17, 4);
  c.StrokePath(handles, k, Line(6));
  c.Fill(Path::Rect(-5, 13, 10, 12), k);
  c.Fill(Path::RoundedRect(-19, 23, 38, 9, 3), k);
}

void Players(Canvas& c, const Color& k) {
  c.Fill(Path::Circle(0, -14, 14), k);
  c.Fill(RoundedPolygon({-29, 31, -29, 12, -12, 3, 12, 3, 29, 12, 29, 31}, 9), k);
}

void Info(Canvas& c, const Color& k) {
  c.Fill(Path::Circle(0, -23, 8), k);
  c.Fill(Path::RoundedRect(-7, -8, 14, 38, 5), k);
}

void Hint(Canvas& c, const Color& k) {
  // A light bulb.
  Path bulb;
  bulb.MoveTo(-9, 10).CurveTo(-11, 0, -23, -6, -23, -17).CurveTo(-23, -30, -12, -37, 0, -37)
      .CurveTo(12, -37, 23, -30, 23, -17).CurveTo(23, -6, 11, 0, 9, 10).Close();
  c.Fill(bulb, k);
  c.Fill(Path::RoundedRect(-10, 14, 20, 6, 3), k);
  c.Fill(Path::RoundedRect(-8, 23, 16, 6, 3), k);
  Path rays;
  rays.MoveTo(-36, -33).LineTo(-31, -30).MoveTo(36, -33).LineTo(31, -30).MoveTo(-40, -15).LineTo(-34, -15)
      .MoveTo(40, -15).LineTo(34, -15);
  c.StrokePath(rays, k, Line(5));
}

using IconPainter = void (*)(Canvas&, const Color&);

const std::vector<std::pair<std::string, IconPainter>>& Painters() {
  static const std::vector<std::pair<std::string, IconPainter>> painters = {
      {"close", Close},       {"ok", Ok},         {"pause", Pause},   {"play", Play},
      {"options", Options},   {"restart", Restart}, {"back", Back},   {"home", Home},
      {"levels", Levels},     {"shuffle", Shuffle}, {"darker", Darker}, {"trophies", Trophies},
      {"players", Players},   {"info", Info},     {"hint", Hint},
  };
  return painters;
}

}  // namespace

const std::vector<std::string>& IconNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const auto& entry : Painters()) list.push_back(entry.first);
    return list;
  }();
  return names;
}

bool DrawIcon(Canvas& c, const std::string& name, float cx, float cy, float size, const Color& colour) {
  // The search is linear; an unknown name draws nothing and returns false. The scale maps the
  // 100-unit box onto size pixels, so size 35.84 turns the box's edge at 50 into 17.92 pixels from
  // the centre.
  for (const auto& entry : Painters()) {
    if (entry.first != name) continue;
    c.Save();
    c.Translate(cx, cy);
    c.Scale(size / 100, size / 100);
    entry.second(c, colour);
    c.Restore();
    return true;
  }
  return false;
}

}  // namespace ZEP::artui
