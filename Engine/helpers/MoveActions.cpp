// Position tweens: to a goal, by an offset, along a Bezier curve.
#include "ZEP/helpers/MoveActions.h"

#include "ZEP/Transform.h"
#include "ZEP/ui/BaseWidget.h"

namespace ZEP::veldra::helpers {

// The goal is absolute; the distance to cover is taken from where the widget stands at Start.
CMoveToAction::CMoveToAction(ui::CBaseWidget* target, float duration, const Vector& position,
                             int easingType, float delay)
    : CTweenAction(target, duration, delay, easingType), GoalPosition(position) {}

void CMoveToAction::CaptureStart(ui::CBaseWidget& target) { StartPosition = target.GetPosition(); }

void CMoveToAction::ApplyStep(ui::CBaseWidget& target) {
  // For example, a start of (0,0) and a goal of (100,50) pass a change of (100,50), and the eased
  // share of it is added to the start.
  target.SetPosition(EasedXY(StartPosition, GoalPosition - StartPosition));
}

void CMoveToAction::ApplyFinal(ui::CBaseWidget& target) { target.SetPosition(GoalPosition); }

// Always linear, with the offset relative to the position captured at Start.
CMoveByAction::CMoveByAction(ui::CBaseWidget* target, float duration, const Vector& offset,
                             float delay)
    : CTweenAction(target, duration, delay, EasingType_Linear), Offset(offset) {}

void CMoveByAction::CaptureStart(ui::CBaseWidget& target) { StartPosition = target.GetPosition(); }

void CMoveByAction::ApplyStep(ui::CBaseWidget& target) {
  target.SetPosition(EasedXY(StartPosition, Offset));
}

void CMoveByAction::ApplyFinal(ui::CBaseWidget& target) {
  // Once started with a duration, the offset counts from the captured start, so finishing mid-move
  // does not add it on top of what was already moved. For example, start (10,0), offset (20,0),
  // stopped at (20,0): Finish sets (30,0). When nothing was captured (zero duration, or finished
  // before Start), it counts from the current position.
  const Vector base = StartCaptured ? StartPosition : target.GetPosition();
  target.SetPosition(base + Offset);
}

CMoveToBezierAction::CMoveToBezierAction(ui::CBaseWidget* target, float duration,
                                         const Vector& endPoint, const Vector& controlPoint,
                                         int easingType, float delay)
    : CTweenAction(target, duration, delay, easingType),
      ControlPoint(controlPoint),
      EndPoint(endPoint) {}

void CMoveToBezierAction::CaptureStart(ui::CBaseWidget& target) {
  StartPosition = target.GetPosition();
}

void CMoveToBezierAction::ApplyStep(ui::CBaseWidget& target) {
  // Eased(0, 1) is the eased progress from 0 to 1. It is used as the curve parameter from the
  // start, by way of the control point, toward the end point.
  target.SetPosition(GetBezierPoint(StartPosition, ControlPoint, EndPoint, Eased(0.0f, 1.0f)));
}

// The move ends exactly on the end point; the control point only bends the path.
void CMoveToBezierAction::ApplyFinal(ui::CBaseWidget& target) { target.SetPosition(EndPoint); }

}  // namespace ZEP::veldra::helpers
