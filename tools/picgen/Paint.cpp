/*
 * Paint factories fill in the paint's kind, six geometry floats and gradient stops. A linear paint
 * stores its start and end points and leaves the last two floats 0; a radial paint stores a start
 * circle and an end circle as centre and radius each.
 */
#include <algorithm>

#include "picgen.h"

namespace ZEP::picgen {

Paint Paint::Linear(float x0, float y0, float x1, float y1, std::vector<GradientStop> stops) {
  Paint paint;
  paint.Type = Kind::Linear;
  float geometry[6] = {x0, y0, x1, y1, 0, 0};
  std::copy(geometry, geometry + 6, paint.Geometry);
  // The stops are taken by value and moved in, so a caller passing a temporary list does not copy
  // it twice.
  paint.Stops = std::move(stops);
  return paint;
}

Paint Paint::Radial(float cx0, float cy0, float r0, float cx1, float cy1, float r1,
                    std::vector<GradientStop> stops) {
  Paint paint;
  paint.Type = Kind::Radial;
  float geometry[6] = {cx0, cy0, r0, cx1, cy1, r1};
  std::copy(geometry, geometry + 6, paint.Geometry);
  paint.Stops = std::move(stops);
  return paint;
}

}  // namespace ZEP::picgen
