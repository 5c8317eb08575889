/*
 * Scrolls one content child along one axis inside the list's bounds. A press records where the
 * drag began, each move places the content at its start position plus the pointer's total travel,
 * and a release over the list turns the drag's average speed into a velocity that Update spends
 * and decays. Every offset passes through SetContentOffset, which keeps it between 0 and the list
 * length minus the content length and leaves the content alone when it is shorter than the list.
 * Draw writes the list's quad into the stencil so children draw only inside it, and Render closes
 * that mask once the children are drawn.
 */
#include "ZEP/ui/ListViewWidget.h"

#include <cmath>
#include <cstring>

#include "ZEP/Application.h"
#include "ZEP/Render.h"
#include "ZEP/ui/WidgetLayout.h"
#include "ZEP/ui/WidgetRegistry.h"

namespace ZEP::veldra::ui {

namespace {

// Share of the release speed that becomes the fling, besides the inertion power.
constexpr float kFlingFactor = 0.05f;
// Share of the list's length that one wheel notch scrolls.
constexpr float kWheelShare = 0.25f;

}  // namespace

// Total time of the application, or 0 when there is none; fling speed comes from the difference of
// two readings of this value.
double CListViewWidget::Now() { return g_Application != nullptr ? g_Application->TotalTime : 0.0; }

void CListViewWidget::Init() {
  CBaseWidget::Init();
  Dragging = false;
  Velocity = 0.0f;
  ItemsDistance = 10.0f;
  InertionPower = 0.5f;
  InertionStopage = 100.0f;
  Direction = ListViewDirection_Vertical;
  DragStartPoint = Vector();
  ContentStart = Vector();
  DragStartTime = 0.0;
  SetCatchTouch(true);
  // Touch events on the list itself reach HandleEvent through the widget's event callback.
  SetEventCallback([this](CBaseWidget*, CBaseWidget_EventType type, CBaseWidget_EventData data) {
    return HandleEvent(type, data);
  });
  // Content is the only child that scrolls. With anchor and hot spot at the upper left, its
  // position is the scroll offset: 0 at the start and negative further along.
  Content = CreateWidget<CBaseWidget>();
  Content->SetAnchor(HS_UL);
  Content->SetHotSpot(HS_UL);
  Content->SetCatchTouch(true);
  AddChild(Content);
}

void CListViewWidget::ReadXmlAttributes(pugi::xml_node node) {
  CBaseWidget::ReadXmlAttributes(node);
  InertionStopage = ReadLayoutFloat(node, "inertion_stopage", InertionStopage);
  InertionPower = ReadLayoutFloat(node, "inertion_power", InertionPower);
  ItemsDistance = ReadLayoutFloat(node, "items_distance", ItemsDistance);
  // Any direction other than exactly horizontal, including a missing attribute, gives a vertical
  // list.
  Direction = std::strcmp(node.attribute("direction").value(), "horizontal") == 0 ? ListViewDirection_Horizontal
                                                                                  : ListViewDirection_Vertical;
}

float CListViewWidget::GetContentOffset() const { return Along(Content->GetPosition()); }

void CListViewWidget::SetContentOffset(float offset) {
  const float list = Along(GetSize());
  const float content = Along(Content->GetSize());
  // Content shorter than the list never scrolls, and a NaN or infinite offset is dropped so the
  // position stays finite. Example: a list of 400 with content of 1000 allows offsets from -600 to
  // 0, so -700 becomes -600 and 50 becomes 0.
  if (list > content || !std::isfinite(offset)) return;
  if (offset > 0.0f) offset = 0.0f;
  if (offset < list - content) offset = list - content;
  Vector position = Content->GetPosition();
  if (Direction == ListViewDirection_Horizontal) position.x = offset;
  else position.y = offset;
  Content->SetPosition(position);
}

ReturnCodes CListViewWidget::HandleEvent(CBaseWidget_EventType type, const CBaseWidget_EventData& data) {
  switch (type) {
    case CBaseWidget_EventType_MouseDown:
      Dragging = true;
      // The press point and the content's starting position are kept so that each move sets an
      // absolute offset instead of adding up small steps.
      DragStartPoint = WorldToLocal(data.position);
      ContentStart = Content->GetPosition();
      DragStartTime = Now();
      return ReturnCodes_Handled;
    case CBaseWidget_EventType_MouseMoveInside:
    case CBaseWidget_EventType_MouseMoveOutside:
      if (Dragging) SetContentOffset(Along(ContentStart) + Along(WorldToLocal(data.position) - DragStartPoint));
      // A move outside the list still drags but is not reported as handled.
      return type == CBaseWidget_EventType_MouseMoveInside ? ReturnCodes_Handled : ReturnCodes_Ok;
    case CBaseWidget_EventType_MouseUpInside:
    case CBaseWidget_EventType_MouseUpOutside: {
      // Only a drag that ends over the list flings; a release elsewhere, or one that no press on
      // the list began, just stops. A press and release within one time step has no speed.
      const bool fling = Dragging && type == CBaseWidget_EventType_MouseUpInside;
      Dragging = false;
      Velocity = 0.0f;
      if (!fling) return ReturnCodes_Ok;
      const double elapsed = Now() - DragStartTime;
      // The negated test also rejects a NaN elapsed time.
      if (!(elapsed > 0.0)) return ReturnCodes_Ok;
      const float delta = Along(WorldToLocal(data.position) - DragStartPoint);
      // Average speed over the whole drag, scaled. A 300-unit drag in 0.5 s is 600 per second;
      // times the 0.5 power and 0.05 this gives 15.
      const float velocity = static_cast<float>(delta / elapsed) * InertionPower * kFlingFactor;
      if (std::isfinite(velocity)) Velocity = velocity;
      return ReturnCodes_Ok;
    }
    // The wheel stops any fling and moves the list by a quarter of its length per notch. With a
    // list of 400 and a wheel value of 1, the offset grows by 100, toward the start.
    case CBaseWidget_EventType_MouseWheel:
      Velocity = 0.0f;
      SetContentOffset(GetContentOffset() + Along(GetSize()) * kWheelShare * static_cast<float>(data.wheel));
      return ReturnCodes_Ok;
    default:
      return ReturnCodes_Ok;
  }
}

ReturnCodes CListViewWidget::Update(float seconds) {
  const ReturnCodes result = CBaseWidget::Update(seconds);
  if (Velocity != 0.0f) {
    // Linear decay: the speed drops by InertionStopage per second toward zero and never crosses
    // it. With the default 100, a speed of 15 stops after 0.15 s.
    const float slowing = InertionStopage * seconds;
    if (Velocity > 0.0f) Velocity = Velocity > slowing ? Velocity - slowing : 0.0f;
    else Velocity = -Velocity > slowing ? Velocity + slowing : 0.0f;
    SetContentOffset(GetContentOffset() + seconds * Velocity);
  }
  return result;
}

ReturnCodes CListViewWidget::Draw() {
  if (g_Application == nullptr) return ReturnCodes_Ok;
  BeginStencilMask();
  const float scale = GetWorldTransform().Scale.x;
  // Only the world x scale is used, and it sizes both axes of the mask quad.
  DrawTransformedQuad(g_Application->ScreenQuad, Xf, GetSize() * scale);
  ApplyStencilMask();
  // Clipping records that a mask is open, so DrawOverChildren ends only a mask that Draw began.
  // Without an application no mask is opened.
  Clipping = true;
  return ReturnCodes_Ok;
}

ReturnCodes CListViewWidget::DrawOverChildren() {
  if (!Clipping) return ReturnCodes_Ok;
  Clipping = false;
  EndStencilMask();
  MarkScreenMask();
  return ReturnCodes_Ok;
}

ReturnCodes CListViewWidget::Render() {
  // The base Render draws this widget and its children; closing the mask afterwards keeps every
  // child clipped.
  const ReturnCodes result = CBaseWidget::Render();
  DrawOverChildren();
  return result;
}

}  // namespace ZEP::veldra::ui
