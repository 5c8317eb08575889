#pragma once
// The node of the widget scene graph: placement (hot spot, anchor, transform), colour cascade,
// flags, children in drawing order and the one event callback. Every widget, window, scene,
// action queue and particle emitter derives from it.
//
// Ownership: every widget is owned by the widget registry (WidgetRegistry.h) and deleted only
// through it; parents hold plain pointers to their children.
//
// Where the members are defined:
//   BaseWidget.cpp           construction, destruction, properties, anchoring, colour, quad, hit test
//   BaseWidgetChildren.cpp   children, layers, pending additions, deferred ordering requests
//   BaseWidgetTraversal.cpp  input handlers, Update and Render walks
//   WidgetRegistry.cpp       Destroy
//   WidgetLayout.cpp         LoadFromXmlFile, ReadXml
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "ZEP/Application.h"
#include "ZEP/Color.h"
#include "ZEP/Event.h"
#include "ZEP/HotSpot.h"
#include "ZEP/Render.h"
#include "ZEP/Transform.h"
#include "ZEP/Vector.h"

namespace ZEP::veldra::ui {

// Result of every input handler, update and render step and of event callbacks. 0 and 1 let a
// walk go on; every other value stops the walk over the siblings and is handed up.
enum ReturnCodes : int {
  ReturnCodes_Ok = 0,       // processed, the walk goes on
  ReturnCodes_Skipped = 1,  // the widget took no part, the walk goes on
  ReturnCodes_Handled = 2,  // consumed: the walk stops and the code is handed up
};

// Whether a walk goes on after a child returned this code.
inline bool ReturnCodeContinues(int code) { return code == ReturnCodes_Ok || code == ReturnCodes_Skipped; }

// Kind of event handed to a widget's event callback.
enum CBaseWidget_EventType {
  CBaseWidget_EventType_KeyDown = 0,
  CBaseWidget_EventType_KeyUp = 1,
  CBaseWidget_EventType_MouseDown = 2,
  CBaseWidget_EventType_MouseUpInside = 3,  // a click
  CBaseWidget_EventType_MouseMoveInside = 4,
  CBaseWidget_EventType_MouseMoveOutside = 5,
  CBaseWidget_EventType_MouseWheel = 6,
  CBaseWidget_EventType_MouseUpOutside = 7,
  CBaseWidget_EventType_MouseOver = 8,
  CBaseWidget_EventType_MouseOut = 9,
};

// Data of an event, passed by value. Fields that do not belong to the event kind stay zero.
struct CBaseWidget_EventData {
  Vector position;  // the pointer in game coordinates; zero for key and wheel events
  int button = 0;   // mouse button of press and release events
  int key = 0;      // virtual key code of key events
  int wheel = 0;    // wheel delta of wheel events
};

class CBaseWidget;

using WidgetEventCallback =
    std::function<ReturnCodes(CBaseWidget*, CBaseWidget_EventType, CBaseWidget_EventData)>;
using WidgetDestroyCallback = std::function<void()>;

// Hot-spot kind whose point is the widget's stored custom offset.
constexpr int HS_CUSTOM = 9;

// Codes of the ordering requests a widget queues while its children are being walked.
enum DeferredChildOpCode {
  DeferredChildOp_BringChildToFront = 0,  // carried out as BringChildToFront(child)
  DeferredChildOp_BringToFront = 4,       // the widget asked BringToFront before it had a parent
};

struct DeferredChildOp {
  int op = DeferredChildOp_BringChildToFront;
  CBaseWidget* child = nullptr;  // null for DeferredChildOp_BringToFront
};

// Point-in-polygon test on (x, y) by quadrant winding. Fewer than 3 points is outside. The rule
// puts points on the top and left edges of an axis-aligned rectangle outside and points on the
// bottom and right edges inside.
bool IsPointInPolygon(const Vector& point, const Vector* polygon, std::size_t count);
bool IsPointInPolygon(const Vector& point, const std::vector<Vector>& polygon);

class CBaseWidget : public CEventDispatcher {
 public:
  CBaseWidget();
  CBaseWidget(const CBaseWidget&) = delete;
  CBaseWidget& operator=(const CBaseWidget&) = delete;

  // Only the registry deletes widgets. The widget leaves its parent's lists, its children lose
  // their links to it, the children not yet destroyed are given to Destroy (persistent ones
  // survive, detached), then the destroy callback runs.
  virtual ~CBaseWidget();

  // ---- virtual operations --------------------------------------------------------------------

  // Second-stage initialisation, called by every factory right after construction.
  virtual void Init();
  // Rebuild from the current state.
  virtual void Reload();
  virtual Vector GetSize() const;
  // The size children anchor to.
  virtual Vector GetContentSize() const;
  // Hit test of a game-space point against the stored world quad.
  virtual bool IsPointInside(const Vector& point);

  // Notifications; the base does nothing.
  virtual void OnPositionChanged();
  virtual void OnBlendChanged();
  virtual void OnRotationChanged();
  virtual void OnScaleChanged();
  virtual void OnSizeChanged();
  virtual void OnColorChanged();
  virtual void OnHotSpotChanged();
  // The class's own layout attributes; the base reads none.
  virtual void ReadXmlAttributes(pugi::xml_node node);
  // After a layout node and all its child objects are read.
  virtual void OnXmlLoaded();
  // Called on each child when the parent's transform is refreshed.
  virtual void OnParentTransformChanged();
  virtual void OnDisabledChanged();
  // On the parent, during AddChild.
  virtual void OnChildAdded(CBaseWidget* child);
  // On the child, during AddChild.
  virtual void OnAddedToParent();
  // Forwards to every child, then re-anchors the widget unless its layout is locked.
  virtual void OnRenderChange(RenderChangeType type);
  // Forwards to every child.
  virtual void OnFocusChange(FocusChangeType type);
  virtual bool IsDisabled() const;
  virtual void SetScale9(bool value);

  // Input walks, topmost child first; see BaseWidgetTraversal.cpp.
  virtual ReturnCodes OnMouseMove(const Vector& position);
  virtual ReturnCodes OnMouseDown(const Vector& position, int button);
  virtual ReturnCodes OnMouseUp(const Vector& position, int button);
  virtual ReturnCodes OnMouseWheel(int delta);
  virtual ReturnCodes OnKeyDown(int key);
  virtual ReturnCodes OnKeyUp(int key);
  virtual ReturnCodes Update(float seconds);
  // The widget's own drawing before its children; the base draws nothing.
  virtual ReturnCodes Draw();
  // Drawing after the children; the base draws nothing.
  virtual ReturnCodes DrawOverChildren();
  virtual ReturnCodes Render();

  // Accessors: each reads or writes its field and does nothing else.
  virtual const std::string& GetName() const;
  virtual void SetName(const std::string& name);
  virtual int GetTag() const;
  virtual void SetTag(int tag);
  virtual int GetOrderIndex() const;
  virtual void SetOrderIndex(int index);
  virtual bool IsCatchTouch() const;
  virtual void SetCatchTouch(bool value);
  virtual bool IsCatchKeys() const;
  virtual void SetCatchKeys(bool value);
  virtual bool IsUpdatable() const;
  virtual void SetUpdatable(bool value);
  virtual bool IsRenderable() const;
  virtual void SetRenderable(bool value);
  virtual bool IsVisible() const;
  virtual void SetVisible(bool value);
  virtual bool IsDestroyed() const;
  virtual void SetDestroyed(bool value);
  virtual bool IsCascadeOpacity() const;
  virtual void SetCascadeOpacity(bool value);
  virtual bool IsCascadeColorChange() const;
  virtual void SetCascadeColorChange(bool value);
  virtual bool IsIgnoreParentColor() const;
  virtual void SetIgnoreParentColor(bool value);
  virtual bool IsMouseOver() const;
  virtual void SetMouseOver(bool value);
  virtual bool IsDebug() const;
  virtual void SetDebug(bool value);
  virtual bool IsPressed() const;
  virtual void SetPressed(bool value);
  virtual int GetChildrenSortMode() const;
  virtual void SetChildrenSortMode(int mode);
  virtual bool IsPersistent() const;
  virtual void SetPersistent(bool value);
  virtual bool IsChildrenLocked() const;
  virtual void SetChildrenLocked(bool value);
  virtual bool IsOverlay() const;
  virtual void SetOverlay(bool value);
  virtual bool IsLayoutLocked() const;
  virtual void SetLayoutLocked(bool value);
  virtual bool IsTransformLocked() const;
  virtual void SetTransformLocked(bool value);

  // ---- properties ----------------------------------------------------------------------------

  // The position as set (before anchoring) goes into the base transform; then re-anchoring.
  void SetPosition(const Vector& position);
  void SetPositionF(float x, float y, float z);
  void SetPositionX(float x);
  void SetPositionY(float y);
  // The base position: as set, before anchoring.
  Vector GetPosition() const;

  void SetSize(const Vector& size);
  void SetSizeF(float width, float height, float depth);
  void SetWidth(float width);
  void SetHeight(float height);

  void SetScale(const Vector& scale);
  void SetScaleF(float x, float y, float z);
  void SetScaleOne(float s);
  void SetScaleX(float x);
  void SetScaleY(float y);
  Vector GetScale() const;

  // Degrees; 360 or more loses 360 once, a negative angle gains 360 once.
  void SetRotation(float degrees);
  float GetRotation() const;
  // The one wrap step of angles in degrees (730 gives 370).
  static float WrapAngle(float degrees);

  // Kind 0-8 (HotSpot), or HS_CUSTOM with the offset measured from the upper-left corner.
  void SetHotSpot(int kind, const Vector& customOffset = Vector());
  int GetHotSpot() const { return HotSpotKind; }
  const Vector& GetCustomHotSpot() const { return CustomHotSpot; }
  // The point of the widget a kind refers to, from its upper-left corner, y downward, z 0.
  Vector GetHotSpotOffset(int kind) const;

  // The point of the parent the position is measured from. Takes effect at the next anchoring.
  void SetAnchor(int kind) { AnchorKind = kind; }
  int GetAnchor() const { return AnchorKind; }

  // Colour cascade: with own set the value is the widget's own colour, combined with the
  // parent's; without, the value becomes the displayed colour as it is. Children follow.
  void SetColor(const Color& color, bool own = true);
  // The displayed colour.
  Color GetColor() const { return DisplayedColor; }
  Color GetOwnColor() const { return OwnColor; }
  // 0-255; the low 8 bits of the integer part become the alpha of both colours.
  void SetOpacity(float opacity);

  void SetDisabled(bool value);

  // Stores the layer; a parent that keeps its children sorted re-sorts them.
  void SetLayer(int layer);
  int GetLayer() const { return Layer; }

  int GetBlendMode() const { return Blend; }
  void SetBlendMode(int mode) {
    if (mode == Blend) return;
    Blend = mode;
    MarkFrameChanged();
  }
  bool IsScale9() const { return Scale9; }

  CBaseWidget* GetParent() const { return Parent; }

  void SetEventCallback(const WidgetEventCallback& callback);
  const WidgetEventCallback& GetEventCallback() const { return EventCallback; }
  void SetDestroyCallback(const WidgetDestroyCallback& callback);

  // Refreshes the parent world-transform cache and the quads of this subtree.
  void UpdateTransform();
  // Places the widget against its parent's content size and hot spot, then its children.
  void UpdateAnchor();
  // Recomputes the world matrix and the world quad.
  void UpdateQuad();

  // The transform composed with the cached parent world transform; no parent link.
  Transform GetWorldTransform() const;
  // Game-space point to the widget's frame ((0, 0) at its upper-left corner), through the
  // inverse of the world matrix. A widget with a zero scale gives non-finite values.
  Vector WorldToLocal(const Vector& point);

  const Transform& GetTransform() const { return Xf; }
  const Transform& GetBaseTransform() const { return BaseXf; }
  const Transform& GetParentWorldTransform() const { return ParentWorld; }
  // Upper-left, upper-right, lower-right, lower-left, in game coordinates.
  const std::vector<Vector>& GetWorldQuad() const { return WorldQuad; }
  const Matrix2x3& GetWorldMatrix() const { return WorldMatrix; }
  // The z of the world quad's points.
  float GetWorldZ() const { return WorldZ; }

  // ---- children and ordering (BaseWidgetChildren.cpp) ----------------------------------------

  // Attaches the child. While the children are being walked it waits in the pending children
  // until ProcessPendingChildren. A child listed by another parent leaves that parent first;
  // a child already listed here gets no second entry.
  void AddChild(CBaseWidget* child);
  // A child in the vector is unlinked, re-coloured without a parent and leaves the vector; it
  // is not destroyed. A child that is only pending is left alone.
  void RemoveChild(CBaseWidget* child);
  // Every child in the vector is unlinked, re-coloured and given to Destroy; pending children
  // are left alone.
  void RemoveAllChildren();
  // Re-parents the widget; with keepWorld its world placement stays where it was.
  void MoveToParent(CBaseWidget* newParent, bool keepWorld);
  // Depth-first pre-order search of the children, then of the pending children.
  CBaseWidget* GetChildByTag(int tag, bool recursive);
  CBaseWidget* GetChildByTag(int tag) { return GetChildByTag(tag, true); }
  CBaseWidget* GetChildByName(const std::string& name, bool recursive);
  CBaseWidget* GetChildByName(const std::string& name) { return GetChildByName(name, true); }
  // Raises the highest child layer to the child's layer, then sorts by layer (stable) and
  // renumbers the order indices.
  void SortChildren(CBaseWidget* child);
  // The stable layer sort and renumbering alone, leaving the highest child layer as it is.
  void SortChildrenByLayer();
  void BringChildToFront(CBaseWidget* child);
  void BringToFront();
  // Carries out the queued ordering requests in order (start of Render).
  void ProcessDeferredOps();
  // End-of-frame pass from the root down: pending children are attached, destroyed children
  // dropped from the vector.
  void ProcessPendingChildren();
  // Whether an end-of-frame pass has anything to do anywhere: some widget holds pending children
  // or some widget waits in the deletion queue (every destroyed widget does until it is deleted).
  static bool HasPendingChildWork();

  const std::vector<CBaseWidget*>& GetChildren() const { return Children; }
  const std::vector<CBaseWidget*>& GetPendingChildren() const { return PendingChildren; }
  const std::vector<DeferredChildOp>& GetDeferredOps() const { return DeferredOps; }
  int GetHighestChildLayer() const { return HighestChildLayer; }
  // Whether the child is in the children vector (pending children are not counted).
  bool HasChild(const CBaseWidget* child) const;

  // While a child loop runs, additions and ordering requests are held back. Nested walks of the
  // same widget count, so the inner one does not end the outer one's hold.
  bool IsWalkingChildren() const { return ChildrenWalkDepth > 0; }
  void BeginChildrenWalk() { ++ChildrenWalkDepth; }
  void EndChildrenWalk() {
    if (ChildrenWalkDepth > 0) --ChildrenWalkDepth;
  }
  // Holds the children-being-walked mark for a scope.
  class ChildrenWalk {
   public:
    explicit ChildrenWalk(CBaseWidget& widget) : Widget(widget) { Widget.BeginChildrenWalk(); }
    ~ChildrenWalk() { Widget.EndChildrenWalk(); }
    ChildrenWalk(const ChildrenWalk&) = delete;
    ChildrenWalk& operator=(const ChildrenWalk&) = delete;

   private:
    CBaseWidget& Widget;
  };

  // ---- creation and deletion --------------------------------------------------------------

  // A persistent widget is only detached; any other is marked destroyed. A widget still in the
  // registry's live list moves to its deletion queue (WidgetRegistry.cpp).
  void Destroy();
  // Leaves the parent's children, pending children and ordering requests, clears the parent
  // and transform links and re-applies the colour without a parent. Nothing without a parent
  // but the colour re-application.
  void DetachFromParent();

  // Number given to this widget object at construction, unique and never reused, so that a
  // pointer and its serial together name one object even after its address is reused.
  uint64_t GetSerial() const { return Serial; }
  // Whether the widget object that had this serial is constructed and not yet destructed. Holders
  // of plain pointers (actions, listeners) check this before use; the pointer is only compared,
  // never read, so a freed one is safe to pass. Callable from any thread.
  static bool Exists(const CBaseWidget* widget, uint64_t serial);

  // Slot kept by the registry for its own bookkeeping; the widget never reads it.
  std::size_t GetRegistryIndex() const { return RegistryIndex; }
  void SetRegistryIndex(std::size_t index) { RegistryIndex = index; }
  static constexpr std::size_t kNoRegistryIndex = static_cast<std::size_t>(-1);

  // ---- layouts (WidgetLayout.cpp) -------------------------------------------------------------

  // Reads the first element of a cached layout file into this widget.
  void LoadFromXmlFile(const std::string& path);
  // Reads one layout node with its "object" children into this widget.
  void ReadXml(pugi::xml_node node);

 protected:
  // Sets the parent link and the transform link together (null clears both).
  void SetParentLinks(CBaseWidget* parent);
  // Takes the child out of the vector, the pending children and the ordering requests.
  void UnlistChild(CBaseWidget* child);
  // Takes the child out of the pending children, keeping the count of widgets that have some.
  void ErasePendingChild(const CBaseWidget* child);
  // Forgets the queued ordering requests about the child.
  void DropDeferredOps(const CBaseWidget* child);
  // Where the anchoring puts a base position inside the parent (the parent's content size
  // and hot spot); unchanged without a parent.
  Vector AnchoredPosition(const Vector& base) const;
  // One child's part of UpdateTransform: notified, refreshed, its quad recomputed.
  void RefreshChildTransform(CBaseWidget* child);
  // Steps shared by UpdateAnchor and OnRenderChange once the lock is checked.
  void AnchorNow();
  // The hot-spot offset of the current kind becomes the pivot.
  void RefreshPivot();
  // Whether a change of this widget's placement or colour can show: it is drawn when visible,
  // renderable and not fully transparent.
  bool CanShow() const { return Visible && Renderable && DisplayedColor.GetA() != 0; }
  // Marks the frame changed when the placement the widget is drawn with (its transform, the
  // cached parent world transform, its size) differs from the one noted last. Every path that
  // moves, sizes, turns or re-anchors a widget ends here, so a setter given the value already in
  // place marks nothing.
  void NotePlacement();

  std::vector<DeferredChildOp> DeferredOps;
  Vector Corners[4];
  std::string Name;
  int Blend = BlendMode_Normal;
  int Tag = -1;
  int OrderIndex = 0;
  bool CatchTouch = false;
  bool CatchKeys = true;
  bool Updatable = true;
  bool Renderable = true;
  bool Disabled = false;
  bool Scale9 = false;
  bool Visible = true;
  bool Destroyed = false;
  bool CascadeOpacity = true;
  bool CascadeColor = false;
  bool IgnoreParentColor = false;
  bool MouseOver = false;
  bool Debug = false;
  bool Pressed = false;
  int ChildrenSortMode = 1;
  bool Persistent = false;
  bool ChildrenLocked = false;
  bool Overlay = false;
  bool LayoutLocked = false;
  bool TransformLocked = false;
  Vector Size;
  int HotSpotKind = HS_MID;
  Vector CustomHotSpot;
  Transform Xf;          // pivot, radians, scale, position after anchoring, parent link
  Transform BaseXf;      // as last set by SetPosition: the position before anchoring
  Transform ParentWorld; // cache of the parent's world transform
  Color DisplayedColor;
  Color OwnColor;
  float Angle = 0.0f;  // degrees
  int Layer = 0;
  int HighestChildLayer = 0;
  int AnchorKind = HS_MID;
  std::vector<Vector> WorldQuad;
  Matrix2x3 WorldMatrix;
  float WorldZ = 0.0f;
  Matrix3x3 InverseMatrix;
  // The placement last noted by NotePlacement.
  Transform NotedXf;
  Transform NotedParentWorld;
  Vector NotedSize;
  Vector LastLocalPoint;
  int ChildrenWalkDepth = 0;
  std::vector<CBaseWidget*> Children;
  std::vector<CBaseWidget*> PendingChildren;
  // Widgets whose list of pending children is not empty, all trees together.
  static std::atomic<int> PendingOwners;
  CBaseWidget* Parent = nullptr;
  WidgetEventCallback EventCallback;
  WidgetDestroyCallback DestroyCallback;
  std::size_t RegistryIndex = kNoRegistryIndex;
  const uint64_t Serial;
};

}  // namespace ZEP::veldra::ui
