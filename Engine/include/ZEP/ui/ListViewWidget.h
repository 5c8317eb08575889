#pragma once
// A scrolling area (layout type "list"): its items are the children of a content holder that the
// user drags along one direction, flings with inertia and scrolls with the wheel; drawing is
// clipped to the list's rectangle by the stencil mask. Game code adds the items to GetContent()
// and gives the content its size; the content never moves when it is shorter than the list, and
// otherwise stays between offset (list length - content length) and 0.
//
// Layout attributes: "inertion_stopage" (deceleration, units per second per second, default
// 100), "inertion_power" (factor on the release speed, 0.5), "items_distance" (10; only stored),
// "direction" ("horizontal", anything else vertical).
//
// The clip rectangle is the list's size times its world x scale on both axes, centred on the
// list's position: lay lists out with the hot spot HS_MID and scale them uniformly. When the
// clipping ends, the frame's mask over the logical screen is marked again, so the letterbox stays
// masked for whatever is drawn after the list.
#include <pugixml.hpp>

#include "ZEP/ui/BaseWidget.h"

namespace ZEP::veldra::ui {

enum ListViewDirection { ListViewDirection_Horizontal = 0, ListViewDirection_Vertical = 1 };

class CListViewWidget : public CBaseWidget {
 public:
  CListViewWidget() = default;

  // The defaults, catching the mouse, the drag handling as the event callback, and the content
  // holder (upper-left anchored, catching the mouse).
  void Init() override;
  void ReadXmlAttributes(pugi::xml_node node) override;
  // The children first; then the fling slows by the stopage (ending at exactly 0) and moves the
  // content.
  ReturnCodes Update(float seconds) override;
  // Starts the clipping: the list's rectangle marks the stencil.
  ReturnCodes Draw() override;
  // Ends the clipping and marks the screen mask again.
  ReturnCodes DrawOverChildren() override;
  // The base render; a child that stopped the render before the clipping ended does not leave
  // the clipping on.
  ReturnCodes Render() override;

  virtual float GetItemsDistance() const { return ItemsDistance; }
  virtual void SetItemsDistance(float value) { ItemsDistance = value; }
  virtual float GetInertionPower() const { return InertionPower; }
  virtual void SetInertionPower(float value) { InertionPower = value; }
  virtual float GetInertionStopage() const { return InertionStopage; }
  virtual void SetInertionStopage(float value) { InertionStopage = value; }
  virtual int GetDirection() const { return Direction; }
  virtual void SetDirection(int value) { Direction = value; }

  // Puts the content at the offset along the direction, kept within (list - content) .. 0;
  // nothing moves while the content is shorter than the list.
  void SetContentOffset(float offset);
  // The content's offset along the direction.
  float GetContentOffset() const;
  CBaseWidget* GetContent() const { return Content; }
  float GetVelocity() const { return Velocity; }
  bool IsDragging() const { return Dragging; }

 private:
  ReturnCodes HandleEvent(CBaseWidget_EventType type, const CBaseWidget_EventData& data);
  // The coordinate along the direction.
  float Along(const Vector& v) const { return Direction == ListViewDirection_Horizontal ? v.x : v.y; }
  static double Now();

  CBaseWidget* Content = nullptr;
  bool Dragging = false;
  Vector DragStartPoint;
  Vector ContentStart;
  double DragStartTime = 0.0;
  float Velocity = 0.0f;
  float ItemsDistance = 10.0f;
  float InertionPower = 0.5f;
  float InertionStopage = 100.0f;
  int Direction = ListViewDirection_Vertical;
  bool Clipping = false;
};

}  // namespace ZEP::veldra::ui
