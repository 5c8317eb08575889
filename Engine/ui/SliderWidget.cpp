/*
 * A horizontal slider whose value is a share from 0 to 1. A base image holds a fill image cut to
 * that share of its width, and the optional knob button is a child of the fill. A press on the
 * knob starts a drag; each move sets the value from the pointer's x and reports Changed, and the
 * release reports Released. A release on the slider without a drag first jumps the value to that
 * point. Without a knob, the slider handles no pointer input of its own.
 */
#include "ZEP/ui/SliderWidget.h"

#include <algorithm>
#include <cmath>

#include "ZEP/ui/ButtonWidget.h"
#include "ZEP/ui/ImageWidget.h"
#include "ZEP/ui/WidgetLayout.h"
#include "ZEP/ui/WidgetRegistry.h"

namespace ZEP::veldra::ui {

namespace {

constexpr int kLeftButton = 0;

float ClampShare(float value) {
  // NaN becomes 0 and an infinity becomes the nearest end, because std::clamp would pass NaN
  // through.
  if (!std::isfinite(value)) return value > 0.0f ? 1.0f : 0.0f;
  return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

void CSliderWidget::Init() {
  CBaseWidget::Init();
  Base = CreateWidget<CImageWidget>();
  Fill = CreateWidget<CImageWidget>();
  Fill->SetAnchor(HS_UL);
  Fill->SetHotSpot(HS_UL);
  Base->SetCatchTouch(true);
  Fill->SetCatchTouch(true);
  SetCatchTouch(true);
  AddChild(Base);
  Base->AddChild(Fill);
  Knob = nullptr;
  OnChange = nullptr;
}

void CSliderWidget::ReadXmlAttributes(pugi::xml_node node) {
  CBaseWidget::ReadXmlAttributes(node);
  if (pugi::xml_attribute base = node.attribute("base")) Base->SetTexture(base.value());
  if (pugi::xml_attribute fill = node.attribute("fill")) Fill->SetTexture(fill.value());
  Fill->SetPosition(Vector(ReadLayoutFloat(node, "fill_offset_x", 0.0f), ReadLayoutFloat(node, "fill_offset_y", 0.0f), 0.0f));

  const std::string knob = node.attribute("button").value();
  if (!knob.empty()) {
    if (Knob == nullptr) {
      Knob = CreateWidget<CButtonWidget>();
      // The knob is anchored middle-right and added to the fill.
      Knob->SetAnchor(HS_MR);
      Fill->AddChild(Knob);
    }
    Knob->LoadPictures(knob);
  }

  // The slider is as large as the whole fill, which the value then cuts.
  Fill->SetVisiblePart(1.0f, 1.0f, false);
  SetSize(Fill->GetSize());
  UpdateAnchor();
  // Loading sets the value without a Changed report.
  SetPercent(false, ReadLayoutFloat(node, "percent", 0.0f));
}

void CSliderWidget::SetPercent(bool notify, float percent) {
  Percent = ClampShare(percent);
  Fill->SetVisiblePart(Percent, 1.0f, false);
  if (notify) Notify(CSliderWidget_EventType_Changed);
}

void CSliderWidget::Notify(CSliderWidget_EventType type) {
  if (!OnChange) return;
  // A copy, so the callback may replace OnChange while it runs.
  Callback callback = OnChange;
  callback(this, type, Percent);
}

float CSliderWidget::PercentAt(const Vector& position) {
  const float width = GetSize().x;
  // A zero or NaN width gives 0. Example: with a width of 200, a pointer at local x 50 gives 0.25.
  if (!(width > 0.0f)) return 0.0f;
  return ClampShare(WorldToLocal(position).x / width);
}

ReturnCodes CSliderWidget::OnMouseDown(const Vector& position, int button) {
  const ReturnCodes result = CBaseWidget::OnMouseDown(position, button);
  if (Knob == nullptr || button != kLeftButton || !IsCatchTouch()) return result;
  // A left press that misses the knob is not handled.
  if (!Knob->IsPointInside(position)) return ReturnCodes_Ok;
  Dragging = true;
  DragStartPoint = WorldToLocal(position);
  DragStartPercent = Percent;
  return ReturnCodes_Handled;
}

ReturnCodes CSliderWidget::OnMouseMove(const Vector& position) {
  const ReturnCodes result = CBaseWidget::OnMouseMove(position);
  if (Knob == nullptr || !IsCatchTouch()) return result;
  if (!Dragging) return ReturnCodes_Ok;
  // The value is the pointer's absolute place along the slider, not an offset from where the drag
  // began.
  SetPercent(true, PercentAt(position));
  return ReturnCodes_Handled;
}

ReturnCodes CSliderWidget::OnMouseUp(const Vector& position, int button) {
  const ReturnCodes result = CBaseWidget::OnMouseUp(position, button);
  if (Knob == nullptr || button != kLeftButton || !IsCatchTouch()) return result;
  if (Dragging) {
    Dragging = false;
    Notify(CSliderWidget_EventType_Released);
    return ReturnCodes_Handled;
  }
  if (!IsPointInside(position)) return ReturnCodes_Ok;
  SetPercent(true, PercentAt(position));
  Notify(CSliderWidget_EventType_Released);
  return ReturnCodes_Handled;
}

}  // namespace ZEP::veldra::ui
