#pragma once

// Where the clue labels stand in their panels, in design units. The game places them by these
// numbers and the puzzle tool uses the same ones to refuse a puzzle whose clues would not fit.
namespace clue_layout {

// Column clues stand one above the other, the first this far above the panel's lower edge.
constexpr int kColumnFirst = 22;
constexpr int kColumnStep = 35;
// Row clues stand side by side from this far left of the panel's right edge; each takes its
// label's width plus a gap, at least kRowMinStep, so that "4 13 4" never reads as "413 4".
constexpr int kRowFirst = 15;
constexpr int kRowMinStep = 30;
constexpr int kRowGap = 10;

constexpr float RowStep(float labelWidth) {
  return labelWidth + kRowGap > kRowMinStep ? labelWidth + kRowGap : kRowMinStep;
}

}  // namespace clue_layout
