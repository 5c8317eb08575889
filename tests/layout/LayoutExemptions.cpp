// The exemptions of the layout audit: for each, the function of the registry that says whether it
// lets a case pass (LayoutRegistry.cpp names each one's reason and thresholds).
#include "layout/LayoutExemptions.h"

#include <algorithm>

#include "ZEP/particles/EmmiterWidget.h"
#include "ZEP/ui/TextWidget.h"
#include "ZEP/ui/VideoWidget.h"
#include "layout/LayoutWidgets.h"

namespace zeptest {

using ZEP::veldra::ui::CBaseWidget;
namespace ui = ZEP::veldra::ui;

bool CLayoutAudit::CrossesByDesign(size_t index) const {
  const std::string& name = Subjects[index].Widget->GetName();
  const std::string suffix = kCrossesByDesign;
  return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool CLayoutAudit::InRoleBand(size_t index, int x, int y) const {
  const FrameRole role = Subjects[index].Role;
  if (role == FrameRole::None) return false;
  // The strips of the frame the role sets the button on: a page arrow and a button on the lower
  // edge stand on the frame's lines, within kFrameLines of the rim; a corner button stands on the
  // title's band as well, as deep as its own far edge. Lines there are the frame's, and lines
  // anywhere else still count.
  const PixelBox& q = Subjects[index].Quad;
  const auto bands = BandsOf(index);
  switch (role) {
    case FrameRole::Corner: {
      const bool left = x < RootBox.Left + std::max(kFrameLines, q.Right() - RootBox.Left);
      const bool right = x >= RootBox.Right() - std::max(kFrameLines, RootBox.Right() - q.Left);
      const bool top = y < RootBox.Top + std::max(kFrameLines, q.Bottom() - RootBox.Top);
      return top && ((bands[0] && left) || (bands[2] && right));
    }
    case FrameRole::Side:
      return (bands[0] && x < RootBox.Left + kFrameLines) || (bands[2] && x >= RootBox.Right() - kFrameLines);
    case FrameRole::LowerEdge:
      return y >= RootBox.Bottom() - kFrameLines;
    case FrameRole::None:
      break;
  }
  return false;
}

namespace exempts {

namespace {

// What a line at the pixel lies on among the subject's backers, in their order: the first
// backer whose ink holds it decides (its core: inside it; its rim: on its rim), and a piece that
// crosses its picture by design may lie anywhere on that picture.
enum class LineOn { Nothing, Interior, Rim, CrossedPicture };
LineOn WhereTheLineLies(const CLayoutAudit& audit, size_t index, int x, int y) {
  const CLayoutAudit::Subject& subject = audit.Subjects[index];
  LineOn found = LineOn::Nothing;
  for (size_t b : subject.Backers) {
    const CLayoutAudit::Subject& backer = audit.Subjects[b];
    if (!subject.Ancestors.empty() && b == subject.Ancestors.back() && audit.CrossesByDesign(index) &&
        backer.Area.Has(x, y))
      return LineOn::CrossedPicture;
    if (backer.Core.Has(x, y))
      found = LineOn::Interior;
    else if (backer.Ink.Has(x, y))
      return LineOn::Rim;
  }
  return found;
}

}  // namespace

bool FilledByCode(const CLayoutAudit&, const LayoutSpare& spare) {
  // A text of blanks, whether its layout, its string or code gave them, says nothing where
  // something was meant; only a text emptied outright was left blank on purpose.
  const auto* text = dynamic_cast<const ui::CTextWidget*>(spare.Widget);
  return text != nullptr && text->GetShownText().empty();
}

bool InteriorOfItsBacker(const CLayoutAudit& audit, const LayoutSpare& spare) {
  return spare.AtPixel && WhereTheLineLies(audit, spare.Subject, spare.X, spare.Y) == LineOn::Interior;
}

bool OnTheFrame(const CLayoutAudit& audit, const LayoutSpare& spare) {
  return spare.AtPixel && audit.InRoleBand(spare.Subject, spare.X, spare.Y);
}

bool StandsOn(const CLayoutAudit& audit, const LayoutSpare& spare) {
  // A text lies on what it stands on, and what stands on a text keeps clear of it no less; two
  // controls or two pictures may meet when either stands on the other.
  if (audit.Subjects[spare.Subject].Type == CLayoutAudit::Kind::Text)
    return audit.LiesOn(spare.Subject, spare.Other) || audit.SitsOn(spare.Other, spare.Subject);
  return audit.SitsOn(spare.Subject, spare.Other) || audit.SitsOn(spare.Other, spare.Subject);
}

bool CoversTheFirstRowOrColumn(const CLayoutAudit& audit, const LayoutSpare& spare) {
  const PixelBox& screen = audit.Screen;
  const PixelBox firstRowAndColumn{screen.Left - 1, screen.Top - 1, screen.Width + 1, screen.Height + 1};
  return audit.Subjects[spare.Subject].Type == CLayoutAudit::Kind::Picture &&
         Holds(firstRowAndColumn, audit.Subjects[spare.Subject].Quad);
}

bool CrossesByDesign(const CLayoutAudit& audit, const LayoutSpare& spare) {
  if (!audit.CrossesByDesign(spare.Subject)) return false;
  return !spare.AtPixel || WhereTheLineLies(audit, spare.Subject, spare.X, spare.Y) == LineOn::CrossedPicture;
}

bool DisabledText(const CLayoutAudit& audit, const LayoutSpare& spare) {
  const CLayoutAudit::Subject& text = audit.Subjects[spare.Subject];
  if (text.Widget->IsDisabled()) return true;
  for (size_t a : text.Ancestors)
    if (audit.Subjects[a].Type == CLayoutAudit::Kind::Control && audit.Subjects[a].Widget->IsDisabled()) return true;
  return false;
}

bool ClueDigit(const CLayoutAudit& audit, const LayoutSpare& spare) { return audit.Subjects[spare.Subject].Clue; }

bool RollsThrough(const CLayoutAudit& audit, const LayoutSpare& spare) {
  return audit.RollingColumn() != nullptr && spare.Widget->GetParent() == audit.RollingColumn() &&
         !Holds(audit.Screen, QuadsOf(spare.Widget));
}

bool ParticlesComeAndGo(const CLayoutAudit&, const LayoutSpare& spare) {
  return dynamic_cast<const ZEP::veldra::particles::CEmmiterWidget*>(spare.Widget) != nullptr;
}

bool OffTheScreen(const CLayoutAudit& audit, const LayoutSpare& spare) {
  const CLayoutAudit::Subject& subject = audit.Subjects[spare.Subject];
  return subject.Type == CLayoutAudit::Kind::Text && !Meets(subject.Quad, audit.Screen);
}

bool MeasuredByItsTexts(const CLayoutAudit& audit, const LayoutSpare& spare) {
  return !DrawsAPicture(audit.Subjects[spare.Subject].Widget);
}

bool DecodedLater(const CLayoutAudit& audit, const LayoutSpare& spare) {
  return dynamic_cast<const ui::CVideoWidget*>(audit.Subjects[spare.Subject].Widget) != nullptr;
}

}  // namespace exempts

}  // namespace zeptest
