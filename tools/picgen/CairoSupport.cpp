/*
 * Turns picgen drawing values into Cairo calls: paints become patterns, blends become operators,
 * paths are replayed segment by segment, and fonts are set with fixed rendering options. The
 * functions keep no state of their own. Each one acts only on the context or pattern it is given,
 * and any pattern made here belongs to the caller to destroy.
 */
#include "CairoSupport.h"

#include <cairo-ft.h>

namespace ZEP::picgen::detail {

// A solid paint returns at once, with no stops or extend. Linear reads Geometry[0..3] as the start
// and end points, and radial reads Geometry[0..5] as two circles given as centre x, centre y and
// radius.
cairo_pattern_t* MakePattern(const Paint& paint) {
  const float* g = paint.Geometry;
  cairo_pattern_t* pattern = nullptr;
  switch (paint.Type) {
    case Paint::Kind::Solid:
      return cairo_pattern_create_rgba(paint.Solid.R, paint.Solid.G, paint.Solid.B, paint.Solid.A);
    case Paint::Kind::Linear:
      pattern = cairo_pattern_create_linear(g[0], g[1], g[2], g[3]);
      break;
    case Paint::Kind::Radial:
      pattern = cairo_pattern_create_radial(g[0], g[1], g[2], g[3], g[4], g[5]);
      break;
  }
  // Stops are added in list order.
  for (const GradientStop& stop : paint.Stops) {
    cairo_pattern_add_color_stop_rgba(pattern, stop.Offset, stop.Colour.R, stop.Colour.G, stop.Colour.B,
                                      stop.Colour.A);
  }
  // Beyond the ends a gradient keeps its end colours.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  return pattern;
}

// Erase (DEST_OUT) removes the destination where the source is opaque. Mask (DEST_IN) keeps the
// destination only where the source covers. Any other value falls back to Over.
cairo_operator_t OperatorFor(Blend blend) {
  switch (blend) {
    case Blend::Over: return CAIRO_OPERATOR_OVER;
    case Blend::Add: return CAIRO_OPERATOR_ADD;
    case Blend::Multiply: return CAIRO_OPERATOR_MULTIPLY;
    case Blend::Screen: return CAIRO_OPERATOR_SCREEN;
    case Blend::Erase: return CAIRO_OPERATOR_DEST_OUT;
    case Blend::Mask: return CAIRO_OPERATOR_DEST_IN;
  }
  return CAIRO_OPERATOR_OVER;
}

// Arc angles are stored in degrees and converted here. Arc runs with increasing angle and
// ArcNegative with decreasing angle.
void ReplayPath(cairo_t* context, const Path& path) {
  cairo_new_path(context);
  for (const Path::Segment& s : path.Parts()) {
    const float* v = s.V;
    switch (s.Kind) {
      case Path::Op::Move: cairo_move_to(context, v[0], v[1]); break;
      case Path::Op::Line: cairo_line_to(context, v[0], v[1]); break;
      case Path::Op::Curve: cairo_curve_to(context, v[0], v[1], v[2], v[3], v[4], v[5]); break;
      case Path::Op::Arc: cairo_arc(context, v[0], v[1], v[2], Radians(v[3]), Radians(v[4])); break;
      case Path::Op::ArcNegative:
        cairo_arc_negative(context, v[0], v[1], v[2], Radians(v[3]), Radians(v[4]));
        break;
      case Path::Op::Close: cairo_close_path(context); break;
    }
  }
  // The fill rule is part of the context state. The Canvas methods that call this restore that
  // state after drawing.
  cairo_set_fill_rule(context, path.EvenOdd() ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
}

void SelectFont(cairo_t* context, const Font& font, float size) {
  cairo_set_font_face(context, font.CairoFace());
  cairo_set_font_size(context, size);
  // Unhinted outlines at exact positions: the same shapes at every size and on every machine.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  // Cairo keeps its own copy of the options, which is why they can be destroyed on the next line.
  cairo_set_font_options(context, options);
  cairo_font_options_destroy(options);
}

}  // namespace ZEP::picgen::detail
