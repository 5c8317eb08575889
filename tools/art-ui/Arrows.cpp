// The previous and next page arrows: chunky jade arrows as button folders, so that paged windows
// can use them as their page buttons directly.
#include <string>
#include <vector>

#include "Parts.h"
#include "Style.h"

namespace ZEP::artui {

namespace {

const State kStates[] = {State::Normal, State::Over, State::Clicked, State::Disabled};
const int kWidth = 80, kHeight = 80;

// An arrow pointing right (or left when mirrored), centred on the canvas.
Path ArrowShape(bool left) {
  const std::vector<float> right = {-28, -13, 0, -13, 0, -29, 31, 0, 0, 29, 0, 13, -28, 13};
  std::vector<float> points;
  for (size_t i = 0; i < right.size(); i += 2) {
    points.push_back(kWidth / 2.0f + (left ? -right[i] : right[i]));
    points.push_back(kHeight / 2.0f - 1 + right[i + 1]);
  }
  return RoundedPolygon(points, 6);
}

}  // namespace

bool AddArrows(Kit& kit) {
  bool ok = true;
  for (bool left : {true, false}) {
    const std::string folder = left ? "images/ui/arrows/previous/" : "images/ui/arrows/next/";
    for (State state : kStates) {
      Canvas c(kWidth, kHeight);
      PaintPiece(c, ArrowShape(left), JadeMaterial(), state);
      ok = kit.Add(folder + StateFileName(state), "arrows", std::move(c)) && ok;
    }
  }
  return ok;
}

}  // namespace ZEP::artui
