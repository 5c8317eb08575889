/*
 * Declares the layout audit's check functions in two groups: checks of what one screen draws, and
 * checks of what a layout names and where it places it; each check takes the audit and the rule
 * entry it runs as.
 */
#pragma once
// The rules of the layout audit on one screen (LayoutRules.cpp, PlacementRules.cpp), as the
// registry names them.
#include "layout/LayoutAudit.h"

namespace zeptest {

// The cases trip this for texts of blanks, of glyphs the font lacks, or transparent ones, and for
// ink differing by 24 per channel from black beneath; 25 passes.
void TextsShowInk(CLayoutAudit& audit, const LayoutRule& rule);
void TextsClearOfLines(CLayoutAudit& audit, const LayoutRule& rule);
void ControlsAndPicturesClearOfLines(CLayoutAudit& audit, const LayoutRule& rule);
void CaptionsOffTheirButtonsEdges(CLayoutAudit& audit, const LayoutRule& rule);
void TextsApart(CLayoutAudit& audit, const LayoutRule& rule);
void ControlsApartPicturesApart(CLayoutAudit& audit, const LayoutRule& rule);
void InsideTheWindow(CLayoutAudit& audit, const LayoutRule& rule);
void InsideTheScreen(CLayoutAudit& audit, const LayoutRule& rule);
void PartsInsideTheirPicture(CLayoutAudit& audit, const LayoutRule& rule);
void TextsNearestTheirOwn(CLayoutAudit& audit, const LayoutRule& rule);
void TextsLegible(CLayoutAudit& audit, const LayoutRule& rule);
void Unmeasured(CLayoutAudit& audit, const LayoutRule& rule);

// What a layout names and where it lays it (PlacementRules.cpp).
void PicturesFound(CLayoutAudit& audit, const LayoutRule& rule);
void ClipsFound(CLayoutAudit& audit, const LayoutRule& rule);
// A glow laid beside the tile it marks trips this; one laid on that tile passes.
void GlowsAroundWhatTheyMark(CLayoutAudit& audit, const LayoutRule& rule);
void PiecesOnTheirPlate(CLayoutAudit& audit, const LayoutRule& rule);
void ControlsClearOfPictures(CLayoutAudit& audit, const LayoutRule& rule);
void CaptionsClearOfTheirBoxes(CLayoutAudit& audit, const LayoutRule& rule);
void StatePicturesShow(CLayoutAudit& audit, const LayoutRule& rule);
// The cases trip this when a button's ink lies 2 px past the panel's last opaque row, not at 1 px.
void FrameButtonsInsideTheRim(CLayoutAudit& audit, const LayoutRule& rule);
void DisabledLooksKeepTheirTexts(CLayoutAudit& audit, const LayoutRule& rule);

}  // namespace zeptest
