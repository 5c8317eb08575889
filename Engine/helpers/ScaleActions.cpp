// Scale tweens: to a goal and by a change.
#include "ZEP/helpers/ScaleActions.h"

#include "ZEP/ui/BaseWidget.h"

namespace ZEP::veldra::helpers {

// The goal is absolute and the easing is the caller's choice.
CScaleToAction::CScaleToAction(ui::CBaseWidget* target, float duration, const Vector& scale,
                               int easingType, float delay)
    : CTweenAction(target, duration, delay, easingType), GoalScale(scale) {}

void CScaleToAction::CaptureStart(ui::CBaseWidget& target) { StartScale = target.GetScale(); }

void CScaleToAction::ApplyStep(ui::CBaseWidget& target) {
  // For example, a start of (1,1) and a goal of (2,0.5) give a change of (1,-0.5).
  target.SetScale(EasedXY(StartScale, GoalScale - StartScale));
}

void CScaleToAction::ApplyFinal(ui::CBaseWidget& target) { target.SetScale(GoalScale); }

// Always linear, with the change added to the scale captured at Start.
CScaleByAction::CScaleByAction(ui::CBaseWidget* target, float duration, const Vector& change,
                               float delay)
    : CTweenAction(target, duration, delay, EasingType_Linear), Change(change) {}

void CScaleByAction::CaptureStart(ui::CBaseWidget& target) { StartScale = target.GetScale(); }

void CScaleByAction::ApplyStep(ui::CBaseWidget& target) {
  target.SetScale(EasedXY(StartScale, Change));
}

void CScaleByAction::ApplyFinal(ui::CBaseWidget& target) {
  // This counts from the captured start, so the change is not applied twice. For example, start
  // (1,1), change (0.5,0.5), finished half-way at (1.25,1.25): the result is (1.5,1.5). Without a
  // capture it counts from the current scale.
  const Vector base = StartCaptured ? StartScale : target.GetScale();
  target.SetScale(base + Change);
}

}  // namespace ZEP::veldra::helpers
