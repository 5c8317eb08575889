#pragma once
// The exemptions of the layout audit (LayoutExemptions.cpp), as the registry names them: each
// says whether it lets the case pass.
#include "layout/LayoutAudit.h"

namespace zeptest::exempts {

bool FilledByCode(const CLayoutAudit& audit, const LayoutSpare& spare);
bool InteriorOfItsBacker(const CLayoutAudit& audit, const LayoutSpare& spare);
bool OnTheFrame(const CLayoutAudit& audit, const LayoutSpare& spare);
bool StandsOn(const CLayoutAudit& audit, const LayoutSpare& spare);
bool CoversTheFirstRowOrColumn(const CLayoutAudit& audit, const LayoutSpare& spare);
bool CrossesByDesign(const CLayoutAudit& audit, const LayoutSpare& spare);
bool DisabledText(const CLayoutAudit& audit, const LayoutSpare& spare);
bool ClueDigit(const CLayoutAudit& audit, const LayoutSpare& spare);
bool RollsThrough(const CLayoutAudit& audit, const LayoutSpare& spare);
bool ParticlesComeAndGo(const CLayoutAudit& audit, const LayoutSpare& spare);
bool OffTheScreen(const CLayoutAudit& audit, const LayoutSpare& spare);
bool MeasuredByItsTexts(const CLayoutAudit& audit, const LayoutSpare& spare);
bool DecodedLater(const CLayoutAudit& audit, const LayoutSpare& spare);

}  // namespace zeptest::exempts
