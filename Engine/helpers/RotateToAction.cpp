// Rotation tween in a fixed direction.
#include "ZEP/helpers/RotateToAction.h"

#include "ZEP/ui/BaseWidget.h"

namespace ZEP::veldra::helpers {

CRotateToAction::CRotateToAction(ui::CBaseWidget* target, float duration, float goalAngle)
    : CTweenAction(target, duration, kHoldForDuration, EasingType_Linear),
      GoalAngle(goalAngle),
      Increasing(goalAngle > 0.0f) {}

void CRotateToAction::CaptureStart(ui::CBaseWidget& target) {
  StartAngle = target.GetRotation();
  // The direction is fixed by the goal's sign. For example, increasing from 350 to 10 gives a
  // change of 360 - 350 + 10 = 20, passing through 370 before ApplyFinal sets 10. Decreasing from
  // 10 to -30 gives a change of -40.
  if (Increasing) {
    Change = StartAngle <= GoalAngle ? GoalAngle - StartAngle : 360.0f - StartAngle + GoalAngle;
  } else {
    Change = StartAngle >= GoalAngle ? GoalAngle - StartAngle : -(StartAngle + 360.0f - GoalAngle);
  }
}

void CRotateToAction::ApplyStep(ui::CBaseWidget& target) {
  target.SetRotation(Eased(StartAngle, Change));
}

void CRotateToAction::ApplyFinal(ui::CBaseWidget& target) { target.SetRotation(GoalAngle); }

}  // namespace ZEP::veldra::helpers
