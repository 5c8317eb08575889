#pragma once
// The rules of the layout audit on one screen (LayoutRules.cpp), as the registry names them.
#include "layout/LayoutAudit.h"

namespace zeptest {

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

}  // namespace zeptest
