// Target tracking and the step shared by every tween.
#include "ZEP/helpers/TweenAction.h"

#include <algorithm>

#include "ZEP/ui/BaseWidget.h"

namespace ZEP::veldra::helpers {

// The serial is read now and checked together with the pointer on each Get, so the pair names the
// target rather than the address alone.
CActionTarget::CActionTarget(ui::CBaseWidget* widget)
    : Widget(widget), Serial(widget != nullptr ? widget->GetSerial() : 0) {}

ui::CBaseWidget* CActionTarget::Get() const {
  if (Widget == nullptr || !ui::CBaseWidget::Exists(Widget, Serial)) return nullptr;
  return Widget;
}

// A null target never counts as lost. Such an action still runs and is finished, only setting
// nothing.
bool CActionTarget::IsLost() const {
  return Widget != nullptr && !ui::CBaseWidget::Exists(Widget, Serial);
}

CTweenAction::CTweenAction(ui::CBaseWidget* target, float duration, float delay, int easingType)
    : CBaseAction(duration, delay, easingType), Target(target) {}

void CTweenAction::Start() {
  CBaseAction::Start();
  ui::CBaseWidget* target = Target.Get();
  if (target == nullptr) return;
  // With a zero duration the goal is applied at once, Update does nothing, and IsEnded is already
  // true (0 >= 0).
  if (Duration != 0.0f) {
    CaptureStart(*target);
    StartCaptured = true;
  } else {
    ApplyFinal(*target);
  }
}

void CTweenAction::Finish() {
  ui::CBaseWidget* target = Target.Get();
  if (target == nullptr) return;
  ApplyFinal(*target);
}

void CTweenAction::Reset() {
  CBaseAction::Reset();
  StartCaptured = false;
}

bool CTweenAction::IsEnded() { return Elapsed >= Duration; }

void CTweenAction::Update(float dt) {
  if (Duration == 0.0f) return;
  // Elapsed is clamped, so the curves never see t > d, and IsEnded turns true on the step that
  // reaches the duration. For example, duration 1 with steps of 0.4 gives 0.4, 0.8, then 1.0.
  Elapsed = std::min(Elapsed + dt, Duration);
  ui::CBaseWidget* target = Target.Get();
  if (target == nullptr) return;
  ApplyStep(*target);
}

bool CTweenAction::IsTargetLost() const { return Target.IsLost(); }

}  // namespace ZEP::veldra::helpers
