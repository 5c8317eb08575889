// The walks over a widget's children: the input handlers and Update visit the topmost child
// first, Render draws from the first child to the last. A child result other than Ok or Skipped
// stops a walk and is handed up; otherwise the widget then acts itself.
//
// Callbacks run in the middle of these walks may add, remove or destroy widgets, switch the
// scene or empty a child list. Every loop therefore goes by index, re-checks its bound after
// each call and keeps no iterator across a call into a child. Destroyed widgets stay allocated
// until the end of the rendered frame, so a pointer read from the vector is always valid.
#include <algorithm>
#include <cstddef>

#include "ZEP/Application.h"
#include "ZEP/ui/BaseWidget.h"

namespace ZEP::veldra::ui {

namespace {

// Colour and width of the outline a widget in debug mode draws around its quad.
constexpr uint32_t kDebugOutlineColor = 0xB4FFFFFF;
constexpr float kDebugOutlineWidth = 3.0f;

// Calls visit(child) for the children present at the start, from the last to the first, until a
// result stops the walk. After each call the next index is bounded by the current size: a child
// that removed itself or a later sibling leaves the earlier ones where they were. Returns the
// stopping result, or Ok when nothing stopped.
template <typename Visit>
ReturnCodes WalkTopmostFirst(CBaseWidget& widget, const std::vector<CBaseWidget*>& children,
                             const Visit& visit) {
  CBaseWidget::ChildrenWalk walking(widget);
  ReturnCodes result = ReturnCodes_Ok;
  std::size_t index = children.size();
  while (index > 0) {
    --index;
    CBaseWidget* child = children[index];
    bool stop = false;
    result = visit(child, result, stop);
    if (stop) return result;
    index = std::min(index, children.size());
  }
  return result;
}

// Whether a child takes part in a mouse walk.
bool TakesTouch(const CBaseWidget* child) {
  return child->IsCatchTouch() && !child->IsDisabled() && !child->IsDestroyed();
}

// Whether a child takes part in a key walk.
bool TakesKeys(const CBaseWidget* child) {
  return child->IsCatchKeys() && !child->IsDisabled() && !child->IsDestroyed();
}

// The mouse or key walk over the children with one handler; the result is the last child's, Ok
// when none took part, or the first stopping one.
template <typename Takes, typename Handler>
ReturnCodes WalkInput(CBaseWidget& widget, const std::vector<CBaseWidget*>& children,
                      const Takes& takes, const Handler& handler) {
  return WalkTopmostFirst(widget, children, [&](CBaseWidget* child, ReturnCodes current, bool& stop) {
    if (!takes(child)) return current;
    ReturnCodes result = handler(child);
    stop = !ReturnCodeContinues(result);
    return result;
  });
}

}  // namespace

// ---- mouse ----------------------------------------------------------------------------------

ReturnCodes CBaseWidget::OnMouseMove(const Vector& position) {
  if (!IsCatchTouch()) return ReturnCodes_Skipped;
  ReturnCodes result = WalkInput(*this, Children, TakesTouch,
                                 [&](CBaseWidget* child) { return child->OnMouseMove(position); });
  if (!ReturnCodeContinues(result) || !EventCallback) return result;

  // A copy, so that a callback that replaces or clears the widget's callback does not destroy
  // the function while it runs.
  WidgetEventCallback callback = EventCallback;
  CBaseWidget_EventData data;
  data.position = position;
  if (IsPointInside(position)) {
    result = callback(this, CBaseWidget_EventType_MouseMoveInside, data);
    if (!MouseOver) {
      MouseOver = true;
      if (result == ReturnCodes_Ok) {
        result = callback(this, CBaseWidget_EventType_MouseOver, data);
        CEvent event(5);
        event.Widget = this;
        event.Position = position;
        DispatchEvent(event);
      }
    }
  } else {
    result = callback(this, CBaseWidget_EventType_MouseMoveOutside, data);
    if (MouseOver) {
      MouseOver = false;
      if (result == ReturnCodes_Ok) {
        result = callback(this, CBaseWidget_EventType_MouseOut, data);
        CEvent event(6);
        event.Widget = this;
        event.Position = position;
        DispatchEvent(event);
      }
    }
  }
  return result;
}

ReturnCodes CBaseWidget::OnMouseDown(const Vector& position, int button) {
  if (!IsCatchTouch()) return ReturnCodes_Skipped;
  ReturnCodes result = WalkInput(*this, Children, TakesTouch, [&](CBaseWidget* child) {
    return child->OnMouseDown(position, button);
  });
  if (!ReturnCodeContinues(result) || !EventCallback) return result;
  if (!IsPointInside(position)) return result;

  WidgetEventCallback callback = EventCallback;
  CBaseWidget_EventData data;
  data.position = position;
  data.button = button;
  Pressed = true;
  return callback(this, CBaseWidget_EventType_MouseDown, data);
}

ReturnCodes CBaseWidget::OnMouseUp(const Vector& position, int button) {
  if (!IsCatchTouch()) return ReturnCodes_Skipped;
  ReturnCodes result = WalkInput(*this, Children, TakesTouch, [&](CBaseWidget* child) {
    return child->OnMouseUp(position, button);
  });
  if (!ReturnCodeContinues(result) || !EventCallback) return result;

  WidgetEventCallback callback = EventCallback;
  CBaseWidget_EventData data;
  data.position = position;
  data.button = button;
  const CBaseWidget_EventType type = IsPointInside(position) ? CBaseWidget_EventType_MouseUpInside
                                                             : CBaseWidget_EventType_MouseUpOutside;
  result = callback(this, type, data);
  Pressed = false;
  return result;
}

ReturnCodes CBaseWidget::OnMouseWheel(int delta) {
  if (!IsCatchTouch()) return ReturnCodes_Skipped;
  ReturnCodes result = WalkInput(*this, Children, TakesTouch,
                                 [&](CBaseWidget* child) { return child->OnMouseWheel(delta); });
  if (!ReturnCodeContinues(result) || !EventCallback) return result;
  if (!MouseOver) return result;

  WidgetEventCallback callback = EventCallback;
  CBaseWidget_EventData data;
  data.wheel = delta;
  return callback(this, CBaseWidget_EventType_MouseWheel, data);
}

// ---- keys -----------------------------------------------------------------------------------

ReturnCodes CBaseWidget::OnKeyDown(int key) {
  if (!IsCatchKeys()) return ReturnCodes_Skipped;
  ReturnCodes result =
      WalkInput(*this, Children, TakesKeys, [&](CBaseWidget* child) { return child->OnKeyDown(key); });
  if (!ReturnCodeContinues(result) || !EventCallback) return result;

  WidgetEventCallback callback = EventCallback;
  CBaseWidget_EventData data;
  data.key = key;
  return callback(this, CBaseWidget_EventType_KeyDown, data);
}

ReturnCodes CBaseWidget::OnKeyUp(int key) {
  if (!IsCatchKeys()) return ReturnCodes_Skipped;
  ReturnCodes result =
      WalkInput(*this, Children, TakesKeys, [&](CBaseWidget* child) { return child->OnKeyUp(key); });
  if (!ReturnCodeContinues(result) || !EventCallback) return result;

  WidgetEventCallback callback = EventCallback;
  CBaseWidget_EventData data;
  data.key = key;
  return callback(this, CBaseWidget_EventType_KeyUp, data);
}

// ---- update and render ----------------------------------------------------------------------

ReturnCodes CBaseWidget::Update(float seconds) {
  if (!IsUpdatable()) return ReturnCodes_Skipped;
  if (Children.empty()) return ReturnCodes_Ok;
  // A child that stops the walk freezes the siblings below it for this frame (modal windows),
  // unless it destroyed itself during its update.
  return WalkTopmostFirst(*this, Children, [&](CBaseWidget* child, ReturnCodes current, bool& stop) {
    if (child->IsDestroyed()) return current;
    ReturnCodes result = child->Update(seconds);
    stop = !ReturnCodeContinues(result) && !child->IsDestroyed();
    return result;
  });
}

ReturnCodes CBaseWidget::Render() {
  if (!DeferredOps.empty()) ProcessDeferredOps();
  if (!IsRenderable() || !IsVisible()) return ReturnCodes_Skipped;
  if (DisplayedColor.GetA() == 0) return ReturnCodes_Ok;

  if (IsDebug() && g_Application != nullptr && WorldQuad.size() >= 4) {
    CRender& renderer = g_Application->Renderer;
    for (std::size_t k = 0; k < 4; ++k) {
      const Vector& from = WorldQuad[k];
      const Vector& to = WorldQuad[(k + 1) % 4];
      renderer.DrawLine(kDebugOutlineWidth, from.x, from.y, to.x, to.y, kDebugOutlineColor);
    }
  }

  Draw();

  {
    ChildrenWalk walking(*this);
    // Destroyed children are still drawn until the end-of-frame pass drops them.
    const std::size_t count = Children.size();
    for (std::size_t index = 0; index < count && index < Children.size(); ++index) {
      CBaseWidget* child = Children[index];
      if (!child->IsRenderable() || !child->IsVisible() || child->GetColor().GetA() == 0) continue;
      ReturnCodes result = child->Render();
      if (!ReturnCodeContinues(result)) return result;
    }
  }

  DrawOverChildren();
  return ReturnCodes_Ok;
}

}  // namespace ZEP::veldra::ui
