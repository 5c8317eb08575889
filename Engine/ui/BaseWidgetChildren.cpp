// Children of a widget: attaching and detaching, lookups, layer order, bring-to-front, and the
// changes held back while the children are being walked.
#include <algorithm>
#include <cmath>

#include "ZEP/Diagnostics.h"
#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/WidgetRegistry.h"

namespace ZEP::veldra::ui {

namespace {

// Whether anything was erased.
template <typename Container>
bool EraseAll(Container& container, const CBaseWidget* widget) {
  const auto end = std::remove(container.begin(), container.end(), widget);
  if (end == container.end()) return false;
  container.erase(end, container.end());
  return true;
}

template <typename Container>
bool Contains(const Container& container, const CBaseWidget* widget) {
  return std::find(container.begin(), container.end(), widget) != container.end();
}

// Whether the widget is `from` or one of its ancestors: attaching it below `from` would make the
// tree a cycle, which every walk would follow forever.
bool IsSelfOrAncestor(const CBaseWidget* widget, const CBaseWidget* from) {
  for (const CBaseWidget* up = from; up != nullptr; up = up->GetParent())
    if (up == widget) return true;
  return false;
}

}  // namespace

std::atomic<int> CBaseWidget::PendingOwners{0};

bool CBaseWidget::HasPendingChildWork() {
  return PendingOwners.load() > 0 || CWidgetRegistry::Get().GetQueuedCount() > 0;
}

void CBaseWidget::ErasePendingChild(const CBaseWidget* child) {
  if (PendingChildren.empty()) return;
  EraseAll(PendingChildren, child);
  if (PendingChildren.empty()) --PendingOwners;
}

bool CBaseWidget::HasChild(const CBaseWidget* child) const { return Contains(Children, child); }

void CBaseWidget::DropDeferredOps(const CBaseWidget* child) {
  DeferredOps.erase(std::remove_if(DeferredOps.begin(), DeferredOps.end(),
                                   [child](const DeferredChildOp& op) { return op.child == child; }),
                    DeferredOps.end());
}

void CBaseWidget::UnlistChild(CBaseWidget* child) {
  if (EraseAll(Children, child)) MarkFrameChanged();
  ErasePendingChild(child);
  DropDeferredOps(child);
}

void CBaseWidget::DetachFromParent() {
  if (Parent != nullptr) {
    Parent->UnlistChild(this);
    SetParentLinks(nullptr);
  }
  SetColor(DisplayedColor, true);
}

void CBaseWidget::AddChild(CBaseWidget* child) {
  if (child == nullptr) {
    PrintError("Child is NULL!");
    return;
  }
  if (child == this) {
    PrintError("You try to add object as his child! %s", child->GetName().c_str());
    return;
  }
  if (IsSelfOrAncestor(child, Parent)) {
    PrintError("You try to add object to its own subtree! %s", child->GetName().c_str());
    return;
  }
  // A widget is listed by one parent only: otherwise the old parent would keep drawing it and
  // would keep its pointer after the widget is deleted.
  if (child->Parent != nullptr && child->Parent != this) child->Parent->UnlistChild(child);
  child->SetParentLinks(this);
  child->SetColor(child->DisplayedColor, true);

  if (IsWalkingChildren()) {
    if (!Contains(PendingChildren, child)) {
      if (PendingChildren.empty()) ++PendingOwners;
      PendingChildren.push_back(child);
    }
    return;
  }

  // Live now: a copy still waiting from an earlier walk would only attach it again.
  ErasePendingChild(child);
  if (!HasChild(child)) {
    Children.push_back(child);
    MarkFrameChanged();
    OnChildAdded(child);
  }
  if (ChildrenSortMode == 1) {
    if (child->Layer > HighestChildLayer) HighestChildLayer = child->Layer;
    SortChildrenByLayer();
  }
  child->OnAddedToParent();
  child->UpdateAnchor();
  child->UpdateTransform();
}

void CBaseWidget::RemoveChild(CBaseWidget* child) {
  if (child == nullptr || !HasChild(child)) return;
  if (child->Parent == this) child->SetParentLinks(nullptr);
  child->SetColor(child->DisplayedColor, true);
  EraseAll(Children, child);
  MarkFrameChanged();
  // A request to bring it to the front no longer concerns this widget (unless it is still
  // pending here and comes back at the end of the frame, when it is ordered anew).
  DropDeferredOps(child);
}

void CBaseWidget::RemoveAllChildren() {
  std::vector<CBaseWidget*> children;
  children.swap(Children);
  if (!children.empty()) MarkFrameChanged();
  for (CBaseWidget* child : children) {
    DropDeferredOps(child);
    if (child->Parent == this) child->SetParentLinks(nullptr);
    child->SetColor(child->DisplayedColor, true);
    child->Destroy();
  }
}

void CBaseWidget::MoveToParent(CBaseWidget* newParent, bool keepWorld) {
  if (newParent == nullptr) return;
  if (Parent == nullptr) {
    newParent->AddChild(this);
    return;
  }
  if (newParent == Parent) return;
  if (IsSelfOrAncestor(this, newParent)) {
    PrintError("You try to add object to its own subtree! %s", GetName().c_str());
    return;
  }

  Transform before = GetWorldTransform();
  Parent->RemoveChild(this);
  newParent->AddChild(this);
  SetParentLinks(newParent);
  if (!keepWorld) return;
  // The placement written below is noted by the re-anchoring at the end, or here when the layout
  // is locked.

  // The local placement that gives the same world placement under the new parent: the inverse
  // of the parent's world transform (scale, then rotation about the parent's position).
  Transform parentWorld = newParent->GetWorldTransform();
  float s, c;
  GetSinCos(parentWorld.Rotation, s, c);
  if (parentWorld.Rotation == 0.0f) {
    s = 0.0f;
    c = 1.0f;
  }
  float dx = before.Position.x - parentWorld.Position.x;
  float dy = before.Position.y - parentWorld.Position.y;
  float rx = dx * c + dy * s;
  float ry = dy * c - dx * s;
  // A parent scale of 0 has no inverse; that component keeps its local value.
  if (parentWorld.Scale.x != 0.0f) {
    Xf.Position.x = rx / parentWorld.Scale.x;
    Xf.Scale.x = before.Scale.x / parentWorld.Scale.x;
  }
  if (parentWorld.Scale.y != 0.0f) {
    Xf.Position.y = ry / parentWorld.Scale.y;
    Xf.Scale.y = before.Scale.y / parentWorld.Scale.y;
  }
  Xf.Rotation = before.Rotation - parentWorld.Rotation;
  Angle = Xf.Rotation * 180.0f / 3.1415927f;
  OnPositionChanged();
  OnRotationChanged();
  OnScaleChanged();
  // The base position is the one that anchoring turns into the computed position.
  Vector offset = AnchoredPosition(Vector());
  BaseXf = Xf;
  BaseXf.Position.x = Xf.Position.x - offset.x;
  BaseXf.Position.y = Xf.Position.y - offset.y;
  UpdateAnchor();
  NotePlacement();
}

namespace {

template <typename Match>
CBaseWidget* FindChild(const std::vector<CBaseWidget*>& children,
                       const std::vector<CBaseWidget*>& pending, bool recursive, const Match& match);

template <typename Match, typename Container>
CBaseWidget* FindIn(const Container& list, bool recursive, const Match& match) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    CBaseWidget* child = list[i];
    if (child == nullptr) continue;
    if (match(child)) return child;
    if (recursive) {
      CBaseWidget* found =
          FindChild(child->GetChildren(), child->GetPendingChildren(), recursive, match);
      if (found != nullptr) return found;
    }
  }
  return nullptr;
}

template <typename Match>
CBaseWidget* FindChild(const std::vector<CBaseWidget*>& children,
                       const std::vector<CBaseWidget*>& pending, bool recursive, const Match& match) {
  CBaseWidget* found = FindIn(children, recursive, match);
  if (found != nullptr) return found;
  return FindIn(pending, recursive, match);
}

}  // namespace

CBaseWidget* CBaseWidget::GetChildByTag(int tag, bool recursive) {
  return FindChild(Children, PendingChildren, recursive,
                   [tag](CBaseWidget* widget) { return widget->GetTag() == tag; });
}

CBaseWidget* CBaseWidget::GetChildByName(const std::string& name, bool recursive) {
  return FindChild(Children, PendingChildren, recursive,
                   [&name](CBaseWidget* widget) { return widget->GetName() == name; });
}

void CBaseWidget::SortChildren(CBaseWidget* child) {
  if (child != nullptr && child->Layer > HighestChildLayer) HighestChildLayer = child->Layer;
  SortChildrenByLayer();
}

void CBaseWidget::SortChildrenByLayer() {
  const auto byLayer = [](const CBaseWidget* a, const CBaseWidget* b) { return a->Layer < b->Layer; };
  // The stable sort takes a buffer from the heap even when nothing moves; a child added on top
  // of children of lower or equal layers (the usual case) leaves the order as it is.
  if (!std::is_sorted(Children.begin(), Children.end(), byLayer)) {
    std::stable_sort(Children.begin(), Children.end(), byLayer);
    MarkFrameChanged();
  }
  for (std::size_t i = 0; i < Children.size(); ++i) Children[i]->OrderIndex = static_cast<int>(i);
}

void CBaseWidget::BringChildToFront(CBaseWidget* child) {
  if (child == nullptr) return;
  if (IsWalkingChildren()) {
    // Carried out at the start of this widget's next drawn frame, which must therefore come.
    DeferredOps.push_back(DeferredChildOp{DeferredChildOp_BringChildToFront, child});
    MarkFrameChanged();
    return;
  }
  if (ChildrenSortMode == 0) {
    auto it = std::find(Children.begin(), Children.end(), child);
    if (it == Children.end()) return;
    if (it + 1 == Children.end()) return;
    Children.erase(it);
    Children.push_back(child);
    MarkFrameChanged();
  } else if (ChildrenSortMode == 1) {
    child->Layer = HighestChildLayer + 1;
    if (child->Parent != nullptr && child->Parent->ChildrenSortMode == 1)
      child->Parent->SortChildren(child);
  }
}

void CBaseWidget::BringToFront() {
  if (Parent != nullptr) {
    Parent->BringChildToFront(this);
    return;
  }
  DeferredOps.push_back(DeferredChildOp{DeferredChildOp_BringToFront, nullptr});
  MarkFrameChanged();
}

void CBaseWidget::ProcessDeferredOps() {
  if (DeferredOps.empty()) return;
  // Requests made while these run are kept for the next time.
  std::vector<DeferredChildOp> ops;
  ops.swap(DeferredOps);
  for (const DeferredChildOp& op : ops) {
    if (op.op == DeferredChildOp_BringChildToFront) {
      BringChildToFront(op.child);
    } else if (op.op == DeferredChildOp_BringToFront) {
      if (Parent != nullptr) Parent->BringChildToFront(this);
    }
  }
}

void CBaseWidget::ProcessPendingChildren() {
  if (ChildrenLocked) return;
  if (!PendingChildren.empty()) {
    std::vector<CBaseWidget*> pending;
    pending.swap(PendingChildren);
    --PendingOwners;
    for (CBaseWidget* child : pending) AddChild(child);
  }
  bool anyDestroyed = false;
  for (CBaseWidget* child : Children) anyDestroyed = anyDestroyed || child->IsDestroyed();
  if (anyDestroyed) {
    // Dropped children lose their links too, so that none keeps a pointer to this widget.
    for (CBaseWidget* child : Children) {
      if (!child->IsDestroyed()) continue;
      if (child->Parent == this) child->SetParentLinks(nullptr);
      DropDeferredOps(child);
    }
    Children.erase(std::remove_if(Children.begin(), Children.end(),
                                  [](const CBaseWidget* child) { return child->IsDestroyed(); }),
                   Children.end());
    // Destroyed children were drawn until now.
    MarkFrameChanged();
  }
  for (std::size_t i = Children.size(); i-- > 0;) {
    if (i >= Children.size()) continue;
    CBaseWidget* child = Children[i];
    if (child->IsChildrenLocked() || child->IsDestroyed()) continue;
    child->ProcessPendingChildren();
  }
}

}  // namespace ZEP::veldra::ui
