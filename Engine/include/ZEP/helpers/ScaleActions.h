#pragma once
// Tweens of a widget's scale. Each step sets (eased x, eased y, 0): the z scale becomes 0 after
// the first step. The final value is the full goal vector.
#include "ZEP/Vector.h"
#include "ZEP/helpers/TweenAction.h"

namespace ZEP::veldra::helpers {

// Scale from the target's scale to a goal.
class CScaleToAction : public CTweenAction {
 public:
  // A negative delay stands for the duration.
  CScaleToAction(ui::CBaseWidget* target, float duration, const Vector& scale,
                 int easingType = EasingType_Linear, float delay = kHoldForDuration);

 protected:
  void CaptureStart(ui::CBaseWidget& target) override;
  void ApplyStep(ui::CBaseWidget& target) override;
  void ApplyFinal(ui::CBaseWidget& target) override;

  Vector GoalScale;
  Vector StartScale;
};

// Scale from the target's scale by a change, linear.
class CScaleByAction : public CTweenAction {
 public:
  CScaleByAction(ui::CBaseWidget* target, float duration, const Vector& change,
                 float delay = kHoldForDuration);

 protected:
  void CaptureStart(ui::CBaseWidget& target) override;
  void ApplyStep(ui::CBaseWidget& target) override;
  // Start scale + change; the current scale + change when no start was captured.
  void ApplyFinal(ui::CBaseWidget& target) override;

  Vector Change;
  Vector StartScale;
};

}  // namespace ZEP::veldra::helpers
