#pragma once
// Tweens of a widget's base position (the position as set, before anchoring). Each step sets
// (eased x, eased y, 0); the final value is the full goal vector.
#include "ZEP/Vector.h"
#include "ZEP/helpers/TweenAction.h"

namespace ZEP::veldra::helpers {

// Position from the target's position to a goal.
class CMoveToAction : public CTweenAction {
 public:
  // A negative delay stands for the duration.
  CMoveToAction(ui::CBaseWidget* target, float duration, const Vector& position,
                int easingType = EasingType_Linear, float delay = kHoldForDuration);

 protected:
  void CaptureStart(ui::CBaseWidget& target) override;
  void ApplyStep(ui::CBaseWidget& target) override;
  void ApplyFinal(ui::CBaseWidget& target) override;

  Vector GoalPosition;
  Vector StartPosition;
};

// Position from the target's position by an offset, linear.
class CMoveByAction : public CTweenAction {
 public:
  CMoveByAction(ui::CBaseWidget* target, float duration, const Vector& offset,
                float delay = kHoldForDuration);

 protected:
  void CaptureStart(ui::CBaseWidget& target) override;
  void ApplyStep(ui::CBaseWidget& target) override;
  // Start position + offset; the current position + offset when no start was captured.
  void ApplyFinal(ui::CBaseWidget& target) override;

  Vector Offset;
  Vector StartPosition;
};

// Position along the quadratic Bezier curve from the target's position through a control point
// to an end point; the easing gives the curve parameter, from 0 to 1.
class CMoveToBezierAction : public CTweenAction {
 public:
  CMoveToBezierAction(ui::CBaseWidget* target, float duration, const Vector& endPoint,
                      const Vector& controlPoint, int easingType = EasingType_Linear,
                      float delay = kHoldForDuration);

 protected:
  void CaptureStart(ui::CBaseWidget& target) override;
  void ApplyStep(ui::CBaseWidget& target) override;
  void ApplyFinal(ui::CBaseWidget& target) override;

  Vector ControlPoint;
  Vector EndPoint;
  Vector StartPosition;
};

}  // namespace ZEP::veldra::helpers
