// Emission-point tweens of particle emitters.
#include "ZEP/helpers/ParticleActions.h"

#include "ZEP/Transform.h"
#include "ZEP/particles/EmmiterWidget.h"

namespace ZEP::veldra::helpers {

namespace {

// The constructors take emitters only, so the tween's target is always one.
particles::CEmmiterWidget& AsEmitter(ui::CBaseWidget& target) {
  return static_cast<particles::CEmmiterWidget&>(target);
}

// One component from the space around the emitter into the emitter's own space. A zero scale
// has no inverse; the value is then kept as it is rather than made infinite.
float ToEmitterSpace(float value, float scale) { return scale != 0.0f ? value / scale : value; }

// The emission point for a point given in the space around the emitter.
void PlaceEmissionPoint(particles::CEmmiterWidget& emitter, const Vector& point) {
  const Vector scale = emitter.GetScale();
  emitter.SetEmissionPoint(Vector(ToEmitterSpace(point.x, scale.x), ToEmitterSpace(point.y, scale.y), 0.0f));
}

// The stored emission point back in the space around the emitter, where goals are given, so that
// the first step starts where the point is.
Vector CurrentEmissionPoint(const particles::CEmmiterWidget& emitter) {
  const Vector point = emitter.GetEmissionPoint();
  const Vector scale = emitter.GetScale();
  return Vector(scale.x != 0.0f ? point.x * scale.x : point.x, scale.y != 0.0f ? point.y * scale.y : point.y,
                0.0f);
}

}  // namespace

CMoveToParticleAction::CMoveToParticleAction(particles::CEmmiterWidget* emitter, float duration,
                                             const Vector& position, float delay)
    : CTweenAction(emitter, duration, delay, EasingType_Linear), GoalPoint(position) {}

void CMoveToParticleAction::CaptureStart(ui::CBaseWidget& target) {
  StartPoint = CurrentEmissionPoint(AsEmitter(target));
}

void CMoveToParticleAction::ApplyStep(ui::CBaseWidget& target) {
  PlaceEmissionPoint(AsEmitter(target), EasedXY(StartPoint, GoalPoint - StartPoint));
}

void CMoveToParticleAction::ApplyFinal(ui::CBaseWidget& target) { PlaceEmissionPoint(AsEmitter(target), GoalPoint); }

CMoveToBezierParticleAction::CMoveToBezierParticleAction(particles::CEmmiterWidget* emitter, float duration,
                                                         const Vector& endPoint, const Vector& controlPoint,
                                                         float delay)
    : CTweenAction(emitter, duration, delay, EasingType_SineIn), ControlPoint(controlPoint), EndPoint(endPoint) {}

void CMoveToBezierParticleAction::CaptureStart(ui::CBaseWidget& target) {
  StartPoint = CurrentEmissionPoint(AsEmitter(target));
}

void CMoveToBezierParticleAction::ApplyStep(ui::CBaseWidget& target) {
  PlaceEmissionPoint(AsEmitter(target), GetBezierPoint(StartPoint, ControlPoint, EndPoint, Eased(0.0f, 1.0f)));
}

void CMoveToBezierParticleAction::ApplyFinal(ui::CBaseWidget& target) {
  PlaceEmissionPoint(AsEmitter(target), EndPoint);
}

}  // namespace ZEP::veldra::helpers
