#pragma once
// The base of the actions that change one property of one widget over their duration.
//
// Step: nothing with a duration of 0; otherwise elapsed = min(elapsed + dt, duration) and the
// eased value is applied. Start takes the target's current value as the start (a duration of 0
// applies the final value at once instead); Finish applies the final value.
//
// The target is held with its serial number: once the widget has been deleted the tween touches
// nothing, reports its target lost, and the queue drops it.
#include <cstdint>

#include "ZEP/Vector.h"
#include "ZEP/helpers/BaseAction.h"

namespace ZEP::veldra::ui {
class CBaseWidget;
}

namespace ZEP::veldra::helpers {

// A widget pointer that knows whether the widget still exists.
class CActionTarget {
 public:
  explicit CActionTarget(ui::CBaseWidget* widget);
  // The widget, or null when there is none or it has been deleted.
  ui::CBaseWidget* Get() const;
  // A widget was given and has been deleted since.
  bool IsLost() const;

 private:
  ui::CBaseWidget* Widget;
  uint64_t Serial;
};

class CTweenAction : public CBaseAction {
 public:
  CTweenAction(ui::CBaseWidget* target, float duration, float delay, int easingType);

  void Start() override;
  void Finish() override;
  void Reset() override;
  bool IsEnded() override;
  void Update(float dt) override;
  bool IsTargetLost() const override;

 protected:
  // The target's current value becomes the start (and the change follows from it).
  virtual void CaptureStart(ui::CBaseWidget& target) = 0;
  // The value at the current elapsed time.
  virtual void ApplyStep(ui::CBaseWidget& target) = 0;
  // The end value: by Finish, and by Start when the duration is 0.
  virtual void ApplyFinal(ui::CBaseWidget& target) = 0;

  // The easing function at the current elapsed time.
  float Eased(float start, float change) const { return Easing(Elapsed, start, change, Duration); }
  // The point tweens' step: x and y eased from the start by the change, z 0.
  Vector EasedXY(const Vector& start, const Vector& change) const {
    return Vector(Eased(start.x, change.x), Eased(start.y, change.y), 0.0f);
  }

  CActionTarget Target;
  // CaptureStart ran since construction or the last Reset. The By-tweens add their change to the
  // target's current value when it did not (a duration of 0, or Finish before Start).
  bool StartCaptured = false;
};

}  // namespace ZEP::veldra::helpers
