#pragma once

#include "ZEP/ui/TextFit.h"

// Where the clue labels stand in their panels, in design units. The game places them by these
// numbers and the puzzle tool uses the same ones to refuse a puzzle whose clues would not fit.
namespace clue_layout {

// A clue label keeps at least this much room from its neighbours.
constexpr int kLabelGap = 10;

// Column clues stand one above the other, the first this far above the panel's lower edge.
constexpr int kColumnFirst = 22;
constexpr int kColumnStep = 35;
// Row clues stand side by side from this far left of the panel's right edge; each takes its
// label's width plus the gap, at least kRowMinStep, so that "4 13 4" never reads as "413 4".
constexpr int kRowFirst = 15;
constexpr int kRowMinStep = 30;

// What the tool assumes of the game's clue font: the width of its widest digit, and how far a
// label reaches up past the point it stands on.
constexpr int kDigitWidth = 20;
constexpr int kLabelReach = 15;

constexpr float RowStep(float labelWidth) {
  return labelWidth + kLabelGap > kRowMinStep ? labelWidth + kLabelGap : kRowMinStep;
}

// Column clues of neighbouring columns stand one cell width apart, so a label drawn wider than the
// cell less this room is scaled down to that width (the engine's rule for fitting text,
// FitTextScale in ZEP/ui/TextFit.h): "23 23" never reads as "2323", and a label keeps clear of
// its column's lines also on a board shown at half its size. Cells no wider than the room leave
// labels as they are. labelScale is the scale the label has before it is fitted (the tool
// assumes labels at their font's size).
constexpr int kColumnLabelRoom = 18;
constexpr float ColumnLabelScale(float labelWidth, float cellWidth, float labelScale = 1.0f) {
  return ZEP::veldra::ui::FitTextScale(labelWidth, cellWidth - kColumnLabelRoom, labelScale);
}

}  // namespace clue_layout
