#pragma once
// A value from 0 to 1 shown as a bar (layout type "slider"): a base picture with a fill picture
// cut to the value from the left, and optionally a knob button riding on the fill's right edge.
// Dragging the knob or clicking the bar sets the value; the callback hears every change and the
// release. Without a knob the slider ignores the mouse (the loading bar).
//
// Layout attributes: "base" and "fill" (picture names), "button" (the knob's folder of button
// pictures; absent or empty: no knob), "fill_offset_x" and "fill_offset_y" (the fill's place from
// the base's upper-left corner) and "percent" (the value, clamped to 0..1; 0 when absent). The
// slider takes the fill's whole size, so the value is the pointer's share of the fill's width.
#include <functional>

#include <pugixml.hpp>

#include "ZEP/ui/BaseWidget.h"

namespace ZEP::veldra::ui {

class CButtonWidget;
class CImageWidget;

enum CSliderWidget_EventType {
  CSliderWidget_EventType_Changed = 0,   // the value changed (drag, click on the bar, notified set)
  CSliderWidget_EventType_Released = 1,  // the left button was released after a drag or a click on the bar
};

class CSliderWidget : public CBaseWidget {
 public:
  using Callback = std::function<void(CSliderWidget*, CSliderWidget_EventType, float)>;

  CSliderWidget() = default;

  // Makes the base and the fill (upper-left anchored on the base), all catching the mouse; no
  // knob, no callback.
  void Init() override;
  void ReadXmlAttributes(pugi::xml_node node) override;

  // The children get the event first, as always; the slider then runs its own drag logic
  // whatever they answered, because the knob (a button) takes the press itself and the drag must
  // still start. Only the left button (0) counts, and only with a knob.
  ReturnCodes OnMouseMove(const Vector& position) override;
  ReturnCodes OnMouseDown(const Vector& position, int button) override;
  ReturnCodes OnMouseUp(const Vector& position, int button) override;

  // The value clamped to 0..1 (a value that is not a number gives 0); the fill shows that share
  // of its picture. With notify, the callback hears Changed.
  void SetPercent(bool notify, float percent);
  float GetPercent() const { return Percent; }
  // Stores a copy; an empty one clears it.
  void SetCallback(const Callback& callback) { OnChange = callback; }

  CImageWidget* GetBase() const { return Base; }
  CImageWidget* GetFill() const { return Fill; }
  CButtonWidget* GetKnob() const { return Knob; }
  bool IsDragging() const { return Dragging; }

 private:
  // The pointer's share of the slider's width from its left edge, clamped; 0 for a slider
  // without width.
  float PercentAt(const Vector& position);
  void Notify(CSliderWidget_EventType type);

  CImageWidget* Base = nullptr;
  CImageWidget* Fill = nullptr;
  CButtonWidget* Knob = nullptr;
  bool Dragging = false;
  Vector DragStartPoint;
  float DragStartPercent = 0.0f;
  Callback OnChange;
  float Percent = 0.0f;
};

}  // namespace ZEP::veldra::ui
