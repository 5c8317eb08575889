// Alpha tweens: fade to a value, show, hide.
#include "ZEP/helpers/AlphaActions.h"

#include "ZEP/ui/BaseWidget.h"

namespace ZEP::veldra::helpers {

// Linear easing. The delay goes on through CTweenAction to CBaseAction, where a negative delay
// becomes the duration.
CAlphaToAction::CAlphaToAction(ui::CBaseWidget* target, float duration, float alpha, float delay)
    : CAlphaToAction(target, duration, alpha, EasingType_Linear, delay) {}

CAlphaToAction::CAlphaToAction(ui::CBaseWidget* target, float duration, float alpha,
                               int easingType, float delay)
    : CTweenAction(target, duration, delay, easingType), GoalAlpha(alpha) {}

void CAlphaToAction::CaptureStart(ui::CBaseWidget& target) {
  // Read only when the duration is not 0 (CTweenAction::Start), so a zero-length fade never
  // captures a start and goes straight to the goal.
  StartAlpha = static_cast<float>(target.GetColor().GetA());
}

void CAlphaToAction::ApplyStep(ui::CBaseWidget& target) {
  // The change is the goal minus the captured start. For example, a fade from 200 down to 50
  // passes a change of -150.
  target.SetOpacity(Eased(StartAlpha, GoalAlpha - StartAlpha));
}

// Used by Finish and, for a zero duration, by Start. It lands exactly on the goal, whatever value
// the easing curve last gave.
void CAlphaToAction::ApplyFinal(ui::CBaseWidget& target) { target.SetOpacity(GoalAlpha); }

CShowAction::CShowAction(ui::CBaseWidget* target, float duration, int easingType, float delay)
    : CAlphaToAction(target, duration, 255.0f, easingType, delay) {}

void CShowAction::Start() {
  // Visible whatever the duration, before the alpha starts to change.
  if (ui::CBaseWidget* target = Target.Get()) target->SetVisible(true);
  // Target.Get() is null once the widget is gone, and then the base Start sets nothing either.
  CAlphaToAction::Start();
}

// There is no Start override, so a hide takes the alpha to 0 but leaves the visible flag as it
// was.
CHideAction::CHideAction(ui::CBaseWidget* target, float duration, int easingType, float delay)
    : CAlphaToAction(target, duration, 0.0f, easingType, delay) {}

}  // namespace ZEP::veldra::helpers
