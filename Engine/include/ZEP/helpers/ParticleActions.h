#pragma once
// Tweens of a particle emitter's emission point: the point where its new particles start, in the
// emitter's own space. Goals are given in the space around the emitter and divided by the
// emitter's scale, so a trail drawn by a scaled emitter still starts under the goal. Particles
// already flying are not moved.
#include "ZEP/Vector.h"
#include "ZEP/helpers/TweenAction.h"

namespace ZEP::veldra::particles {
class CEmmiterWidget;
}

namespace ZEP::veldra::helpers {

// The emission point from where it is to a goal, linear.
class CMoveToParticleAction : public CTweenAction {
 public:
  // A negative delay stands for the duration.
  CMoveToParticleAction(particles::CEmmiterWidget* emitter, float duration, const Vector& position,
                        float delay = kHoldForDuration);

 protected:
  void CaptureStart(ui::CBaseWidget& target) override;
  void ApplyStep(ui::CBaseWidget& target) override;
  void ApplyFinal(ui::CBaseWidget& target) override;

  Vector GoalPoint;
  // In the goal's units: the stored point times the emitter's scale.
  Vector StartPoint;
};

// The emission point along the quadratic Bezier curve from where it is through a control point to
// an end point; the curve parameter eases in along a sine.
class CMoveToBezierParticleAction : public CTweenAction {
 public:
  CMoveToBezierParticleAction(particles::CEmmiterWidget* emitter, float duration, const Vector& endPoint,
                              const Vector& controlPoint, float delay = kHoldForDuration);

 protected:
  void CaptureStart(ui::CBaseWidget& target) override;
  void ApplyStep(ui::CBaseWidget& target) override;
  void ApplyFinal(ui::CBaseWidget& target) override;

  Vector ControlPoint;
  Vector EndPoint;
  Vector StartPoint;
};

}  // namespace ZEP::veldra::helpers
