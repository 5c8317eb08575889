#pragma once
// Tween of a widget's angle in degrees, linear, its delay always the duration. A goal above 0
// turns the angle upward, any other goal downward, the short or the long way as that direction
// requires; every value goes through the widget's single wrap step (SetRotation).
#include "ZEP/helpers/TweenAction.h"

namespace ZEP::veldra::helpers {

class CRotateToAction : public CTweenAction {
 public:
  CRotateToAction(ui::CBaseWidget* target, float duration, float goalAngle);

 protected:
  void CaptureStart(ui::CBaseWidget& target) override;
  void ApplyStep(ui::CBaseWidget& target) override;
  void ApplyFinal(ui::CBaseWidget& target) override;

  float GoalAngle;
  float StartAngle = 0.0f;
  float Change = 0.0f;
  bool Increasing;
};

}  // namespace ZEP::veldra::helpers
