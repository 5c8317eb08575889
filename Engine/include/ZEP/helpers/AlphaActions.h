#pragma once
// Tweens of a widget's alpha. The value, truncated to an integer (low 8 bits), becomes the alpha of
// the widget's displayed and own colour, and the children are re-coloured (SetOpacity).
#include "ZEP/helpers/TweenAction.h"

namespace ZEP::veldra::helpers {

// Alpha from the target's displayed alpha to a goal of 0-255, linear.
class CAlphaToAction : public CTweenAction {
 public:
  // A negative delay stands for the duration.
  CAlphaToAction(ui::CBaseWidget* target, float duration, float alpha, float delay = kHoldForDuration);

 protected:
  CAlphaToAction(ui::CBaseWidget* target, float duration, float alpha, int easingType,
                 float delay);
  void CaptureStart(ui::CBaseWidget& target) override;
  void ApplyStep(ui::CBaseWidget& target) override;
  void ApplyFinal(ui::CBaseWidget& target) override;

  float GoalAlpha;
  float StartAlpha = 0.0f;
};

// Alpha to 255; the target becomes visible at Start.
class CShowAction : public CAlphaToAction {
 public:
  CShowAction(ui::CBaseWidget* target, float duration, int easingType, float delay);
  void Start() override;
};

// Alpha to 0; the target's visibility is left as it is.
class CHideAction : public CAlphaToAction {
 public:
  CHideAction(ui::CBaseWidget* target, float duration, int easingType, float delay);
};

}  // namespace ZEP::veldra::helpers
