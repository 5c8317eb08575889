/*
 * The base of every widget: its placement, anchoring, colour cascade, hit quad and lifetime. Xf
 * holds the local transform in use, BaseXf the position before anchoring, and ParentWorld a flat
 * copy of the parent's world transform, which GetWorldTransform combines with Xf. Setters write
 * these, then call UpdateTransform or UpdateAnchor, which refresh children and the quad, and
 * finally NotePlacement. NotePlacement marks the frame changed only when the placement really
 * differs from the last one noted. The widget registry is told of each construction and
 * destruction, and the destructor unhooks the widget from its parent and children.
 */
#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/WidgetLayout.h"
#include "ZEP/ui/WidgetRegistry.h"

#include <cmath>

namespace ZEP::veldra::ui {

namespace {

// (P / 255) x own, in floats, truncated toward zero: the cascade of one channel.
int CascadeChannel(int parentChannel, int ownChannel) {
  // Example: parent 128 and own 200 give 128/255 x 200 = 100.39, so 100; a parent of 255 keeps the
  // own value unchanged.
  float value = (static_cast<float>(parentChannel) / 255.0f) * static_cast<float>(ownChannel);
  return static_cast<int>(value);
}

// Whether two transforms place a widget alike (the parent link is not compared).
bool SamePlacement(const Transform& a, const Transform& b) {
  // The Parent member is a pointer, so comparing it would report a change whenever the link
  // differs even with the same placement.
  return a.Position == b.Position && a.Scale == b.Scale && a.Rotation == b.Rotation && a.Pivot == b.Pivot;
}

// Sets a flag that decides what is drawn, marking the frame changed when the value differs.
void ChangeFlag(bool& flag, bool value) {
  // Marking only on a real change keeps repeated sets of the same value from forcing a redraw.
  if (flag == value) return;
  flag = value;
  MarkFrameChanged();
}

}  // namespace

// Counts signed crossings of the ray from the point toward +x. Vertices are classed into quadrants
// around the point, counter-clockwise from 0 (+x,+y) to 3 (+x,-y). A move from 3 to 0 crosses that
// ray upward and a move from 0 to 3 crosses it downward. A diagonal jump of two quadrants crosses
// one of the two half-axes, and c, the sign of the cross product, picks the +x side. Example: the
// square (-1,-1),(1,-1),(1,1),(-1,1) around the origin gives quadrants 2,3,0,1; only 3 to 0
// counts, so the winding is 1 and the point is inside.
bool IsPointInPolygon(const Vector& point, const Vector* polygon, std::size_t count) {
  // Fewer than three vertices enclose nothing.
  if (polygon == nullptr || count < 3) return false;
  auto quadrant = [](float dx, float dy) {
    if (dx >= 0.0f) return dy >= 0.0f ? 0 : 3;
    return dy >= 0.0f ? 1 : 2;
  };
  // Starting from the last vertex makes the first step close the polygon.
  const Vector& last = polygon[count - 1];
  float prevDx = last.x - point.x;
  float prevDy = last.y - point.y;
  int prevQuadrant = quadrant(prevDx, prevDy);
  int winding = 0;
  for (std::size_t i = 0; i < count; ++i) {
    float dx = polygon[i].x - point.x;
    float dy = polygon[i].y - point.y;
    int q = quadrant(dx, dy);
    int delta = q - prevQuadrant;
    bool c = dy * prevDx >= dx * prevDy;
    switch (delta) {
      case -3: ++winding; break;
      case 3: --winding; break;
      case -2: if (c) ++winding; break;
      case 2: if (!c) --winding; break;
      default: break;
    }
    prevDx = dx;
    prevDy = dy;
    prevQuadrant = q;
  }
  return winding != 0;
}

bool IsPointInPolygon(const Vector& point, const std::vector<Vector>& polygon) {
  return IsPointInPolygon(point, polygon.data(), polygon.size());
}

// WorldQuad starts with four corners so the hit test has a quad before the first UpdateQuad; the
// serial comes from the registry, which records the new widget at once.
CBaseWidget::CBaseWidget() : WorldQuad(4), Serial(CWidgetRegistry::Get().NextSerial()) {
  CWidgetRegistry::Get().NoteConstructed(this, Serial);
}

CBaseWidget::~CBaseWidget() {
  // From here on the widget no longer counts as existing, so nothing that checks Exists reaches
  // it while it comes apart.
  CWidgetRegistry::Get().NoteDestructed(this);
  // Leave the parent first, so that it never lists a freed widget (a widget can be deleted
  // while its parent still lists it: inside a children-locked subtree, inside a detached window,
  // or queued before its parent).
  if (Parent != nullptr) {
    Parent->UnlistChild(this);
    SetParentLinks(nullptr);
  }
  // Children lose their links to this widget before anything else can reach them.
  std::vector<CBaseWidget*> children;
  children.reserve(Children.size() + PendingChildren.size());
  for (CBaseWidget* child : Children) children.push_back(child);
  for (CBaseWidget* child : PendingChildren) children.push_back(child);
  Children.clear();
  // PendingOwners counts widgets with a non-empty pending list, so a widget leaving with pending
  // children takes its count away once.
  if (!PendingChildren.empty()) --PendingOwners;
  PendingChildren.clear();
  // Deferred requests name children that are about to go, so they are dropped unrun.
  DeferredOps.clear();
  for (CBaseWidget* child : children)
    if (child != nullptr && child->Parent == this) child->SetParentLinks(nullptr);
  // The same widget may appear in both lists of an old parent; give each one to Destroy once.
  for (std::size_t i = 0; i < children.size(); ++i) {
    CBaseWidget* child = children[i];
    // Children already marked destroyed are skipped.
    if (child == nullptr || child->IsDestroyed()) continue;
    // A persistent child that another parent has taken in the meantime stays with that parent:
    // its detach would cut the new link.
    if (child->IsPersistent() && child->Parent != nullptr) continue;
    bool seen = false;
    // A linear search over the earlier entries finds a child listed in both vectors.
    for (std::size_t j = 0; j < i && !seen; ++j) seen = children[j] == child;
    if (!seen) child->Destroy();
  }
  // The callback runs last, after the children have been handed to Destroy.
  if (DestroyCallback) DestroyCallback();
}

// ---- virtual operations -------------------------------------------------------------------

void CBaseWidget::Init() {}
void CBaseWidget::Reload() {}
Vector CBaseWidget::GetSize() const { return Size; }
Vector CBaseWidget::GetContentSize() const { return Size; }

// The quad is ordered around the rectangle's edge by UpdateQuad, as the polygon test needs.
bool CBaseWidget::IsPointInside(const Vector& point) { return IsPointInPolygon(point, WorldQuad); }

void CBaseWidget::OnPositionChanged() {}
void CBaseWidget::OnBlendChanged() {}
void CBaseWidget::OnRotationChanged() {}
void CBaseWidget::OnScaleChanged() {}
void CBaseWidget::OnSizeChanged() {}
void CBaseWidget::OnColorChanged() {}
void CBaseWidget::OnHotSpotChanged() {}
void CBaseWidget::ReadXmlAttributes(pugi::xml_node) {}
void CBaseWidget::OnXmlLoaded() {}
void CBaseWidget::OnParentTransformChanged() {}
void CBaseWidget::OnDisabledChanged() {}
void CBaseWidget::OnChildAdded(CBaseWidget*) {}
void CBaseWidget::OnAddedToParent() {}

// Children react first; this widget then re-anchors unless its layout is locked.
void CBaseWidget::OnRenderChange(RenderChangeType type) {
  // By index, re-checking the bound: a child's handler may change the vector.
  for (std::size_t i = 0; i < Children.size(); ++i) Children[i]->OnRenderChange(type);
  if (!LayoutLocked) AnchorNow();
}

void CBaseWidget::OnFocusChange(FocusChangeType type) {
  for (std::size_t i = 0; i < Children.size(); ++i) Children[i]->OnFocusChange(type);
}

bool CBaseWidget::IsDisabled() const { return Disabled; }
void CBaseWidget::SetScale9(bool value) { Scale9 = value; }

ReturnCodes CBaseWidget::Draw() { return ReturnCodes_Ok; }
ReturnCodes CBaseWidget::DrawOverChildren() { return ReturnCodes_Ok; }

// ---- accessors ----------------------------------------------------------------------------

const std::string& CBaseWidget::GetName() const { return Name; }
void CBaseWidget::SetName(const std::string& name) { Name = name; }
int CBaseWidget::GetTag() const { return Tag; }
void CBaseWidget::SetTag(int tag) { Tag = tag; }
int CBaseWidget::GetOrderIndex() const { return OrderIndex; }
void CBaseWidget::SetOrderIndex(int index) { OrderIndex = index; }
bool CBaseWidget::IsCatchTouch() const { return CatchTouch; }
void CBaseWidget::SetCatchTouch(bool value) { CatchTouch = value; }
bool CBaseWidget::IsCatchKeys() const { return CatchKeys; }
void CBaseWidget::SetCatchKeys(bool value) { CatchKeys = value; }
bool CBaseWidget::IsUpdatable() const { return Updatable; }
void CBaseWidget::SetUpdatable(bool value) { Updatable = value; }
bool CBaseWidget::IsRenderable() const { return Renderable; }
// Flags that decide what is drawn go through ChangeFlag so that only a real change marks the
// frame; the other flags are plain stores.
void CBaseWidget::SetRenderable(bool value) { ChangeFlag(Renderable, value); }
bool CBaseWidget::IsVisible() const { return Visible; }
void CBaseWidget::SetVisible(bool value) { ChangeFlag(Visible, value); }
bool CBaseWidget::IsDestroyed() const { return Destroyed; }
void CBaseWidget::SetDestroyed(bool value) { Destroyed = value; }
bool CBaseWidget::IsCascadeOpacity() const { return CascadeOpacity; }
void CBaseWidget::SetCascadeOpacity(bool value) { CascadeOpacity = value; }
bool CBaseWidget::IsCascadeColorChange() const { return CascadeColor; }
void CBaseWidget::SetCascadeColorChange(bool value) { CascadeColor = value; }
bool CBaseWidget::IsIgnoreParentColor() const { return IgnoreParentColor; }
void CBaseWidget::SetIgnoreParentColor(bool value) { IgnoreParentColor = value; }
bool CBaseWidget::IsMouseOver() const { return MouseOver; }
void CBaseWidget::SetMouseOver(bool value) { MouseOver = value; }
bool CBaseWidget::IsDebug() const { return Debug; }
void CBaseWidget::SetDebug(bool value) { ChangeFlag(Debug, value); }
bool CBaseWidget::IsPressed() const { return Pressed; }
void CBaseWidget::SetPressed(bool value) { Pressed = value; }
int CBaseWidget::GetChildrenSortMode() const { return ChildrenSortMode; }
void CBaseWidget::SetChildrenSortMode(int mode) { ChildrenSortMode = mode; }
bool CBaseWidget::IsPersistent() const { return Persistent; }
void CBaseWidget::SetPersistent(bool value) { Persistent = value; }
bool CBaseWidget::IsChildrenLocked() const { return ChildrenLocked; }
void CBaseWidget::SetChildrenLocked(bool value) { ChildrenLocked = value; }
bool CBaseWidget::IsOverlay() const { return Overlay; }
void CBaseWidget::SetOverlay(bool value) { Overlay = value; }
bool CBaseWidget::IsLayoutLocked() const { return LayoutLocked; }
void CBaseWidget::SetLayoutLocked(bool value) { LayoutLocked = value; }
bool CBaseWidget::IsTransformLocked() const { return TransformLocked; }
void CBaseWidget::SetTransformLocked(bool value) { TransformLocked = value; }

// ---- properties ---------------------------------------------------------------------------

void CBaseWidget::SetPosition(const Vector& position) {
  // Both transforms take the value: BaseXf keeps the unanchored position that AnchorNow turns into
  // Xf.Position. A root widget is notified here because AnchorNow returns before notifying one
  // without a parent.
  Xf.Position = position;
  BaseXf = Xf;
  if (Parent == nullptr) OnPositionChanged();
  UpdateAnchor();
  NotePlacement();
}

void CBaseWidget::SetPositionF(float x, float y, float z) { SetPosition(Vector(x, y, z)); }

void CBaseWidget::SetPositionX(float x) {
  // Only x changes in both transforms; the anchoring that follows recomputes the placed x.
  Xf.Position.x = x;
  BaseXf.Position.x = x;
  if (Parent == nullptr) OnPositionChanged();
  UpdateAnchor();
  NotePlacement();
}

void CBaseWidget::SetPositionY(float y) {
  Xf.Position.y = y;
  BaseXf.Position.y = y;
  if (Parent == nullptr) OnPositionChanged();
  UpdateAnchor();
  NotePlacement();
}

// Returns the unanchored position, not the anchored one in Xf.
Vector CBaseWidget::GetPosition() const { return BaseXf.Position; }

void CBaseWidget::SetSize(const Vector& size) {
  Size = size;
  // The pivot comes from the size for the grid hot spots, so it is refreshed before the transform
  // uses it.
  RefreshPivot();
  UpdateTransform();
  OnSizeChanged();
  UpdateAnchor();
  NotePlacement();
}

void CBaseWidget::SetSizeF(float width, float height, float depth) {
  SetSize(Vector(width, height, depth));
}

void CBaseWidget::SetWidth(float width) { SetSize(Vector(width, Size.y, Size.z)); }
void CBaseWidget::SetHeight(float height) { SetSize(Vector(Size.x, height, Size.z)); }

void CBaseWidget::SetScale(const Vector& scale) {
  // Scale is not anchored, so BaseXf keeps its old scale.
  Xf.Scale = scale;
  OnScaleChanged();
  UpdateTransform();
  NotePlacement();
}

void CBaseWidget::SetScaleF(float x, float y, float z) { SetScale(Vector(x, y, z)); }
void CBaseWidget::SetScaleOne(float s) { SetScale(Vector(s, s, s)); }
void CBaseWidget::SetScaleX(float x) { SetScale(Vector(x, Xf.Scale.y, Xf.Scale.z)); }
void CBaseWidget::SetScaleY(float y) { SetScale(Vector(Xf.Scale.x, y, Xf.Scale.z)); }
Vector CBaseWidget::GetScale() const { return Xf.Scale; }

// Folds by a single turn only: 370 gives 10, -30 gives 330, and 800 gives 440.
float CBaseWidget::WrapAngle(float degrees) {
  if (degrees >= 360.0f) return degrees - 360.0f;
  if (degrees < 0.0f) return degrees + 360.0f;
  return degrees;
}

void CBaseWidget::SetRotation(float degrees) {
  Angle = WrapAngle(degrees);
  // Angle keeps degrees for GetRotation; the transform takes radians.
  Xf.Rotation = Angle * 3.1415927f / 180.0f;
  UpdateQuad();
  OnRotationChanged();
  UpdateTransform();
  NotePlacement();
}

float CBaseWidget::GetRotation() const { return Angle; }

Vector CBaseWidget::GetHotSpotOffset(int kind) const {
  Vector size = GetSize();
  float w = size.x;
  float h = size.y;
  // A custom hot spot keeps only x and y of the stored offset.
  if (kind == HS_CUSTOM) return Vector(CustomHotSpot.x, CustomHotSpot.y, 0.0f);
  // Kinds outside the grid and not custom give a zero offset.
  if (kind < HS_UL || kind > HS_DR) return Vector();
  const float column[3] = {0.0f, w / 2, w};
  const float row[3] = {0.0f, h / 2, h};
  // The kind is read as a row-major index into a 3x3 grid: kind % 3 picks the column (0, w/2, w)
  // and kind / 3 the row; on a 100x50 widget kind 5 gives (100, 25).
  float x = column[kind % 3];
  float y = row[kind / 3];
  return Vector(x, y, 0.0f);
}

void CBaseWidget::RefreshPivot() { Xf.Pivot = GetHotSpotOffset(HotSpotKind); }

void CBaseWidget::SetHotSpot(int kind, const Vector& customOffset) {
  HotSpotKind = kind;
  // The custom offset is stored for every kind and used only when the kind is HS_CUSTOM.
  CustomHotSpot = customOffset;
  RefreshPivot();
  UpdateTransform();
  OnHotSpotChanged();
  NotePlacement();
}

void CBaseWidget::SetColor(const Color& color, bool own) {
  const Color before = DisplayedColor;
  // With own set, the own colour is stored and the displayed one is derived from the parent's
  // displayed colour when the parent cascades. Without it, the colour is shown as given, which is
  // how a parent's cascade arrives.
  if (own) {
    OwnColor = color;
    DisplayedColor = color;
    if (Parent != nullptr) {
      Color parent = Parent->DisplayedColor;
      if (Parent->IsCascadeColorChange() && !IgnoreParentColor) {
        DisplayedColor.SetR(CascadeChannel(parent.GetR(), OwnColor.GetR()));
        DisplayedColor.SetG(CascadeChannel(parent.GetG(), OwnColor.GetG()));
        DisplayedColor.SetB(CascadeChannel(parent.GetB(), OwnColor.GetB()));
      }
      if (Parent->IsCascadeOpacity())
        DisplayedColor.SetA(CascadeChannel(parent.GetA(), OwnColor.GetA()));
    }
  } else {
    DisplayedColor = color;
  }
  // Shown when the widget is drawn in either colour.
  const bool drawn = Visible && Renderable && (before.GetA() != 0 || DisplayedColor.GetA() != 0);
  if (DisplayedColor.Value != before.Value && drawn) MarkFrameChanged();
  OnColorChanged();
  // Each child starts from its own colour, so repeated cascades do not compound: a displayed alpha
  // of 128 over a child alpha of 255 always gives 128, however often it is pushed.
  for (std::size_t i = 0; i < Children.size(); ++i) {
    CBaseWidget* child = Children[i];
    Color c = child->OwnColor;
    if (CascadeOpacity) c.SetA(CascadeChannel(DisplayedColor.GetA(), c.GetA()));
    if (CascadeColor && !child->IsIgnoreParentColor()) {
      c.SetR(CascadeChannel(DisplayedColor.GetR(), c.GetR()));
      c.SetG(CascadeChannel(DisplayedColor.GetG(), c.GetG()));
      c.SetB(CascadeChannel(DisplayedColor.GetB(), c.GetB()));
    }
    // The child takes the cascaded value as displayed only and passes it on to its own children in
    // turn.
    child->SetColor(c, false);
  }
}

void CBaseWidget::SetOpacity(float opacity) {
  // Clamped to the int range first: converting a float outside it is undefined.
  const int value = TruncateToInt(opacity);
  // The displayed alpha is written before the cascade below, which then sees no change.
  if ((value & 0xFF) != DisplayedColor.GetA() && Visible && Renderable) MarkFrameChanged();
  // Only the low 8 bits are kept: 256 gives 0 and 300 gives 44.
  DisplayedColor.SetA(value & 0xFF);
  OwnColor.SetA(value & 0xFF);
  // Sends the new alpha down to the children.
  SetColor(DisplayedColor, false);
}

void CBaseWidget::SetDisabled(bool value) {
  Disabled = value;
  OnDisabledChanged();
}

void CBaseWidget::SetLayer(int layer) {
  Layer = layer;
  // Only a parent in sort mode 1 reorders by layer; in other modes the layer is stored and the
  // order stays.
  if (Parent != nullptr && Parent->GetChildrenSortMode() == 1) Parent->SortChildrenByLayer();
}

void CBaseWidget::SetEventCallback(const WidgetEventCallback& callback) { EventCallback = callback; }

void CBaseWidget::SetDestroyCallback(const WidgetDestroyCallback& callback) {
  DestroyCallback = callback;
}

// ---- transform, anchoring and quad --------------------------------------------------------

void CBaseWidget::UpdateTransform() {
  // A locked layout freezes the whole subtree: no child, quad or placement note is refreshed.
  if (LayoutLocked) return;
  if (Parent != nullptr) {
    ParentWorld = Parent->GetWorldTransform();
    // The copy is flat, so GetWorldTransform applies it once without following any parent chain.
    ParentWorld.Parent = nullptr;
  }
  // By index: the notifications are virtual and may change the lists.
  for (std::size_t i = 0; i < Children.size(); ++i) RefreshChildTransform(Children[i]);
  // Pending children are placed too, so they already sit right when attached.
  for (std::size_t i = 0; i < PendingChildren.size(); ++i) RefreshChildTransform(PendingChildren[i]);
  if (!TransformLocked) UpdateQuad();
  NotePlacement();
}

void CBaseWidget::RefreshChildTransform(CBaseWidget* child) {
  child->OnParentTransformChanged();
  child->UpdateTransform();
  // A child whose layout is not locked has just refreshed its own quad from the same transforms
  // at the end of its UpdateTransform; computing it again would give the same corners.
  if (!TransformLocked && child->LayoutLocked) child->UpdateQuad();
}

Vector CBaseWidget::AnchoredPosition(const Vector& base) const {
  if (Parent == nullptr) return base;
  Vector content = Parent->GetContentSize();
  float w = content.x;
  float h = content.y;
  // A parent with no content size is measured by the application's current size.
  if (w == 0.0f && h == 0.0f && g_Application != nullptr) {
    w = g_Application->CurrentSize.x;
    h = g_Application->CurrentSize.y;
  }
  Vector position = base;
  int k = AnchorKind;
  // Adds the anchor's offset from the parent's centre, a 3x3 grid read like the hot spots.
  if (k >= HS_UL && k <= HS_DR) {
    const float column[3] = {-w / 2, 0.0f, w / 2};
    const float row[3] = {-h / 2, 0.0f, h / 2};
    position.x = base.x + column[k % 3];
    position.y = base.y + row[k / 3];
  }
  // Measured from the parent's centre whatever the parent's pivot.
  int p = Parent->HotSpotKind;
  // Cancels the parent's pivot. Example: content 200x100, anchor index 8 adds (100, 50), and a
  // parent pivot at index 0 adds (100, 50), so a base of (10, 10) becomes (210, 110).
  if (p >= HS_UL && p <= HS_DR) {
    const float column[3] = {w / 2, 0.0f, -w / 2};
    const float row[3] = {h / 2, 0.0f, -h / 2};
    position.x += column[p % 3];
    position.y += row[p / 3];
  } else if (p == HS_CUSTOM) {
    position.x += w / 2 - Parent->CustomHotSpot.x;
    position.y += h / 2 - Parent->CustomHotSpot.y;
  }
  return position;
}

void CBaseWidget::AnchorNow() {
  UpdateTransform();
  // A root widget has nothing to anchor to; it only refreshes itself and re-anchors its children.
  if (Parent == nullptr) {
    for (std::size_t i = 0; i < Children.size(); ++i) Children[i]->UpdateAnchor();
    return;
  }
  Vector placed = AnchoredPosition(BaseXf.Position);
  // Only x and y are anchored; z keeps the local value.
  Xf.Position.x = placed.x;
  Xf.Position.y = placed.y;
  OnPositionChanged();
  for (std::size_t i = 0; i < Children.size(); ++i) Children[i]->UpdateAnchor();
  UpdateQuad();
}

void CBaseWidget::NotePlacement() {
  // CanShow decides whether a real change is worth a redraw; the noted values are updated either
  // way.
  if (SamePlacement(Xf, NotedXf) && SamePlacement(ParentWorld, NotedParentWorld) && Size == NotedSize) return;
  NotedXf = Xf;
  NotedParentWorld = ParentWorld;
  NotedSize = Size;
  if (CanShow()) MarkFrameChanged();
}

void CBaseWidget::UpdateAnchor() {
  // A locked layout skips anchoring entirely, keeping the position as last placed.
  if (LayoutLocked) return;
  AnchorNow();
}

void CBaseWidget::UpdateQuad() {
  // A locked quad stays, but the widget's own drawing follows its transform all the same.
  NotePlacement();
  if (TransformLocked) return;
  Transform world = GetWorldTransform();
  WorldMatrix = MakeTransformMatrix(world);
  WorldZ = world.Position.z;
  Vector size = GetSize();
  // Corners are built in local space from 0 to the size, then carried through the world matrix
  // with z forced to the world depth.
  Corners[0] = Vector(0.0f, 0.0f, 0.0f);
  Corners[1] = Vector(size.x, 0.0f, 0.0f);
  Corners[2] = Vector(0.0f, size.y, 0.0f);
  Corners[3] = Vector(size.x, size.y, 0.0f);
  for (Vector& corner : Corners) {
    corner = WorldMatrix.Apply(corner);
    corner.z = WorldZ;
  }
  if (WorldQuad.size() != 4) WorldQuad.resize(4);
  // Corners are stored top-left, top-right, bottom-left, bottom-right; the quad takes them as 0,
  // 1, 3, 2 to walk the edge.
  WorldQuad[0] = Corners[0];
  WorldQuad[1] = Corners[1];
  WorldQuad[2] = Corners[3];
  WorldQuad[3] = Corners[2];
}

Transform CBaseWidget::GetWorldTransform() const {
  Transform world = Xf;
  world.Parent = nullptr;
  // Uses the ParentWorld cached by the last UpdateTransform, not the parent's live state.
  if (Parent != nullptr) world.ApplyParent(ParentWorld);
  return world;
}

Vector CBaseWidget::WorldToLocal(const Vector& point) {
  // Follows the Xf.Parent link chain rather than ParentWorld; the inverse matrix and the result
  // stay in members, and LastLocalPoint keeps its old z.
  Transform world = Xf.GetWorldTransform();
  InverseMatrix = MakeMatrix3(world);
  InvertMatrix3(InverseMatrix);
  Vector local = InverseMatrix.Apply(Vector(point.x, point.y, 0.0f));
  LastLocalPoint = Vector(local.x, local.y, LastLocalPoint.z);
  return LastLocalPoint;
}

void CBaseWidget::SetParentLinks(CBaseWidget* parent) {
  Parent = parent;
  // Parent and Xf.Parent change together here, so the widget link and the transform link always
  // name the same parent.
  Xf.Parent = parent != nullptr ? &parent->Xf : nullptr;
}

}  // namespace ZEP::veldra::ui
