/*
 * Paths record drawing commands as segments, each a kind plus six floats, added by chained calls
 * that return the path. The shape factories build on those calls, Text turns Cairo's glyph
 * outlines into the same segments, and Bounds replays a path onto a scratch context to measure it.
 * Arc angles are stored in degrees exactly as given. An empty path has no segments.
 */
#include <algorithm>
#include <cmath>

#include "CairoSupport.h"

namespace ZEP::picgen {

namespace {
// Values fill V from its start and the rest stay 0, so a Close segment holds six zeros.
Path::Segment MakeSegment(Path::Op kind, std::initializer_list<float> values) {
  Path::Segment segment{kind, {0, 0, 0, 0, 0, 0}};
  std::copy(values.begin(), values.end(), segment.V);
  return segment;
}

// A throw-away context for measuring and for turning text into outlines. It draws on an unbounded
// recording surface: on a bounded one Cairo leaves out of a text path every glyph that lies far
// outside the surface, which cut long lines short.
struct ScratchContext {
  // Surface is declared before Context and so initialised first, which the context's creation from
  // that surface needs.
  ScratchContext()
      : Surface(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr)),
        Context(cairo_create(Surface)) {}
  // The context is destroyed before the surface it draws on.
  ~ScratchContext() {
    cairo_destroy(Context);
    cairo_surface_destroy(Surface);
  }
  cairo_surface_t* Surface;
  cairo_t* Context;
};
}  // namespace

Path& Path::MoveTo(float x, float y) {
  Segments.push_back(MakeSegment(Op::Move, {x, y}));
  return *this;
}

Path& Path::LineTo(float x, float y) {
  Segments.push_back(MakeSegment(Op::Line, {x, y}));
  return *this;
}

Path& Path::CurveTo(float x1, float y1, float x2, float y2, float x, float y) {
  Segments.push_back(MakeSegment(Op::Curve, {x1, y1, x2, y2, x, y}));
  return *this;
}

Path& Path::Arc(float cx, float cy, float r, float fromDegrees, float toDegrees) {
  Segments.push_back(MakeSegment(Op::Arc, {cx, cy, r, fromDegrees, toDegrees}));
  return *this;
}

Path& Path::ArcNegative(float cx, float cy, float r, float fromDegrees, float toDegrees) {
  Segments.push_back(MakeSegment(Op::ArcNegative, {cx, cy, r, fromDegrees, toDegrees}));
  return *this;
}

Path& Path::Close() {
  Segments.push_back(MakeSegment(Op::Close, {}));
  return *this;
}

Path& Path::Append(const Path& other) {
  Segments.insert(Segments.end(), other.Segments.begin(), other.Segments.end());
  return *this;
}

Path& Path::SetEvenOdd(bool on) {
  EvenOddRule = on;
  return *this;
}

Path Path::Rect(float x, float y, float w, float h) {
  Path path;
  path.MoveTo(x, y).LineTo(x + w, y).LineTo(x + w, y + h).LineTo(x, y + h).Close();
  return path;
}

Path Path::RoundedRect(float x, float y, float w, float h, float r) {
  // The radius is held between 0 and half the shorter side: 22 on 208 x 58 stays 22, 40 on 60 x 30
  // becomes 15 for fully round ends, and 0 or less gives a plain rectangle.
  r = std::max(0.0f, std::min(r, std::min(w, h) / 2));
  if (r <= 0) return Rect(x, y, w, h);
  Path path;
  // Corners run clockwise on screen (y down) from the top edge, each arc starting at the angle
  // where the previous one ended: top-right, bottom-right, bottom-left, top-left.
  path.MoveTo(x + w - r, y)
      .Arc(x + w - r, y + r, r, -90, 0)
      .Arc(x + w - r, y + h - r, r, 0, 90)
      .Arc(x + r, y + h - r, r, 90, 180)
      .Arc(x + r, y + r, r, 180, 270)
      .Close();
  return path;
}

Path Path::Circle(float cx, float cy, float r) {
  Path path;
  // Starting with a move keeps an appended circle from being joined to the path before it.
  path.MoveTo(cx + r, cy).Arc(cx, cy, r, 0, 360).Close();
  return path;
}

Path Path::Ellipse(float cx, float cy, float rx, float ry) {
  // Four quarter curves; the control distance 0.5523 makes each a close fit to a quarter circle.
  const float k = 0.5522847f;
  Path path;
  path.MoveTo(cx + rx, cy)
      .CurveTo(cx + rx, cy + ry * k, cx + rx * k, cy + ry, cx, cy + ry)
      .CurveTo(cx - rx * k, cy + ry, cx - rx, cy + ry * k, cx - rx, cy)
      .CurveTo(cx - rx, cy - ry * k, cx - rx * k, cy - ry, cx, cy - ry)
      .CurveTo(cx + rx * k, cy - ry, cx + rx, cy - ry * k, cx + rx, cy)
      .Close();
  return path;
}

Path Path::Polygon(const std::vector<float>& points) {
  Path path;
  // Values are read in x, y pairs; an odd last value is ignored, and fewer than two values give an
  // empty path with no Close.
  for (size_t i = 0; i + 1 < points.size(); i += 2) {
    if (i == 0) path.MoveTo(points[0], points[1]);
    else path.LineTo(points[i], points[i + 1]);
  }
  if (!path.Empty()) path.Close();
  return path;
}

Path Path::Star(float cx, float cy, int points, float outer, float inner, float rotationDegrees) {
  Path path;
  // Fewer than two points gives an empty path.
  if (points < 2) return path;
  for (int i = 0; i < points * 2; ++i) {
    // 2 × points vertices alternate outer and inner radii, 180 / points degrees apart: a
    // five-pointed star steps 36 degrees, and rotation 0 puts the first outer point to the right
    // of the centre.
    double angle = detail::Radians(rotationDegrees) + i * detail::kPi / points;
    float r = (i % 2 == 0) ? outer : inner;
    float x = cx + static_cast<float>(std::cos(angle)) * r;
    float y = cy + static_cast<float>(std::sin(angle)) * r;
    if (i == 0) path.MoveTo(x, y);
    else path.LineTo(x, y);
  }
  path.Close();
  return path;
}

Path Path::Text(const Font& font, float size, const std::string& utf8, float x, float y, Anchor anchor) {
  Path path;
  if (!font.Valid() || utf8.empty()) return path;
  // The text is measured first so the start point can be moved to honour the anchor before the
  // outlines are made.
  TextMetrics metrics = MeasureText(font, size, utf8);
  float startX = x;
  float baseY = y;
  switch (anchor) {
    case Anchor::BaselineLeft: break;
    // An advance of 100 centred on x 110 starts the pen at 60.
    case Anchor::BaselineCenter: startX = x - metrics.Advance / 2; break;
    case Anchor::BaselineRight: startX = x - metrics.Advance; break;
    case Anchor::Center:
      // Center uses the ink box, not the advance: ink X 2, W 96, Y -20, H 22 give startX = x - 50
      // and baseY = y + 9.
      startX = x - (metrics.Ink.X + metrics.Ink.W / 2);
      baseY = y - (metrics.Ink.Y + metrics.Ink.H / 2);
      break;
  }
  ScratchContext scratch;
  detail::SelectFont(scratch.Context, font, size);
  cairo_move_to(scratch.Context, startX, baseY);
  cairo_text_path(scratch.Context, utf8.c_str());
  cairo_path_t* outline = cairo_copy_path(scratch.Context);
  // header.length counts the header plus its points, so each step lands on the next element; the
  // points follow the header at data[1] to data[3].
  for (int i = 0; i < outline->num_data; i += outline->data[i].header.length) {
    const cairo_path_data_t* data = &outline->data[i];
    auto X = [&](int k) { return static_cast<float>(data[k].point.x); };
    auto Y = [&](int k) { return static_cast<float>(data[k].point.y); };
    switch (data->header.type) {
      case CAIRO_PATH_MOVE_TO: path.MoveTo(X(1), Y(1)); break;
      case CAIRO_PATH_LINE_TO: path.LineTo(X(1), Y(1)); break;
      case CAIRO_PATH_CURVE_TO: path.CurveTo(X(1), Y(1), X(2), Y(2), X(3), Y(3)); break;
      case CAIRO_PATH_CLOSE_PATH: path.Close(); break;
    }
  }
  cairo_path_destroy(outline);
  return path;
}

Path Path::Translated(float dx, float dy) const {
  // Arcs move only their centre; radius and angles are kept. Curves shift all three points: the
  // fallthrough moves the end point first, then the shared code the two control points.
  Path moved = *this;
  for (Segment& s : moved.Segments) {
    switch (s.Kind) {
      case Op::Curve:
        s.V[4] += dx;
        s.V[5] += dy;
        [[fallthrough]];
      case Op::Move:
      case Op::Line:
      case Op::Arc:
      case Op::ArcNegative:
        s.V[0] += dx;
        s.V[1] += dy;
        if (s.Kind == Op::Curve) {
          s.V[2] += dx;
          s.V[3] += dy;
        }
        break;
      case Op::Close: break;
    }
  }
  return moved;
}

Box Path::Bounds() const {
  // An empty path gives a zero box without creating a scratch context.
  if (Segments.empty()) return Box{};
  ScratchContext scratch;
  detail::ReplayPath(scratch.Context, *this);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // Fill extents cover the area the fill would ink, so curves are measured by their shape rather
  // than by their control points; the two corners become x, y, width and height.
  cairo_fill_extents(scratch.Context, &x1, &y1, &x2, &y2);
  return Box{static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2 - x1),
             static_cast<float>(y2 - y1)};
}

}  // namespace ZEP::picgen
