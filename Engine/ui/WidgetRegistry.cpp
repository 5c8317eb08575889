// The widget registry, the factories' bookkeeping, Destroy and the frame-end deletion.
#include "ZEP/ui/WidgetRegistry.h"

#include <algorithm>

#include "ZEP/Application.h"
#include "ZEP/ui/BaseWidget.h"

namespace ZEP::veldra::ui {

namespace {

// Holes are closed only past this many, so that a few destroys never move the whole list.
constexpr std::size_t kMinHolesToCompact = 256;

}  // namespace

CWidgetRegistry& CWidgetRegistry::Get() {
  // A function-local static is made once even when two threads ask at the same time.
  static CWidgetRegistry* const instance = new CWidgetRegistry();
  return *instance;
}

bool CWidgetRegistry::IsLiveLocked(const CBaseWidget* widget) const {
  if (widget == nullptr) return false;
  const std::size_t index = widget->GetRegistryIndex();
  return index < Live.size() && Live[index] == widget;
}

void CWidgetRegistry::Register(CBaseWidget* widget) {
  if (widget == nullptr) return;
  std::lock_guard<std::recursive_mutex> guard(Lock);
  if (IsLiveLocked(widget)) return;
  widget->SetRegistryIndex(Live.size());
  Live.push_back(widget);
  ++LiveCount;
}

bool CWidgetRegistry::Enqueue(CBaseWidget* widget) {
  std::lock_guard<std::recursive_mutex> guard(Lock);
  if (!IsLiveLocked(widget)) return false;
  Live[widget->GetRegistryIndex()] = nullptr;
  widget->SetRegistryIndex(CBaseWidget::kNoRegistryIndex);
  --LiveCount;
  Queue.push_back(widget);
  const std::size_t holes = Live.size() - LiveCount;
  if (holes >= kMinHolesToCompact && holes > LiveCount) CompactLocked();
  return true;
}

void CWidgetRegistry::CompactLocked() {
  std::size_t next = 0;
  for (CBaseWidget* widget : Live) {
    if (widget == nullptr) continue;
    widget->SetRegistryIndex(next);
    Live[next++] = widget;
  }
  Live.resize(next);
}

std::size_t CWidgetRegistry::DeleteQueued() {
  {
    std::lock_guard<std::recursive_mutex> guard(Lock);
    if (Queue.empty()) return 0;
  }
  // Each widget leaves the queue under the lock and is deleted outside it: its destructor gives
  // its children to Destroy, which appends them to this queue, and a destroy callback may run any
  // code. The loop ends when the whole subtrees are gone.
  std::size_t deleted = 0;
  for (;;) {
    CBaseWidget* widget = nullptr;
    {
      std::lock_guard<std::recursive_mutex> guard(Lock);
      if (Queue.empty()) break;
      widget = Queue.front();
      Queue.pop_front();
    }
    // A persistent widget was only detached; whoever holds it keeps it.
    if (widget == nullptr || widget->IsPersistent()) continue;
    delete widget;
    ++deleted;
  }
  if (g_Application != nullptr) g_Application->Resources.ReleaseUnused();
  return deleted;
}

bool CWidgetRegistry::IsLive(const CBaseWidget* widget) const {
  std::lock_guard<std::recursive_mutex> guard(Lock);
  // A deleted widget is asked about by pointer only: its slot index is read from objects that
  // still exist.
  if (Existing.find(widget) == Existing.end()) return false;
  return IsLiveLocked(widget);
}

bool CWidgetRegistry::IsQueued(const CBaseWidget* widget) const {
  std::lock_guard<std::recursive_mutex> guard(Lock);
  return std::find(Queue.begin(), Queue.end(), widget) != Queue.end();
}

std::size_t CWidgetRegistry::GetLiveCount() const {
  std::lock_guard<std::recursive_mutex> guard(Lock);
  return LiveCount;
}

std::size_t CWidgetRegistry::GetQueuedCount() const {
  std::lock_guard<std::recursive_mutex> guard(Lock);
  return Queue.size();
}

std::vector<CBaseWidget*> CWidgetRegistry::GetLiveWidgets() const {
  std::lock_guard<std::recursive_mutex> guard(Lock);
  std::vector<CBaseWidget*> widgets;
  widgets.reserve(LiveCount);
  for (CBaseWidget* widget : Live)
    if (widget != nullptr) widgets.push_back(widget);
  return widgets;
}

uint64_t CWidgetRegistry::NextSerial() {
  std::lock_guard<std::recursive_mutex> guard(Lock);
  return ++LastSerial;
}

void CWidgetRegistry::NoteConstructed(const CBaseWidget* widget, uint64_t serial) {
  std::lock_guard<std::recursive_mutex> guard(Lock);
  Existing[widget] = serial;
}

void CWidgetRegistry::NoteDestructed(const CBaseWidget* widget) {
  {
    std::lock_guard<std::recursive_mutex> guard(Lock);
    Existing.erase(widget);
  }
  if (DestructionNotice notice = Notice.load()) notice(widget);
}

bool CWidgetRegistry::IsInExistence(const CBaseWidget* widget, uint64_t serial) const {
  if (widget == nullptr) return false;
  std::lock_guard<std::recursive_mutex> guard(Lock);
  auto found = Existing.find(widget);
  return found != Existing.end() && found->second == serial;
}

bool CBaseWidget::Exists(const CBaseWidget* widget, uint64_t serial) {
  return CWidgetRegistry::Get().IsInExistence(widget, serial);
}

void CBaseWidget::Destroy() {
  if (Persistent) {
    // Only detached, and taken out of the parent's lists as well: a parent that kept listing it
    // would go on drawing a child that no longer knows it, and would list it twice once it is
    // attached elsewhere.
    DetachFromParent();
  } else {
    SetDestroyed(true);
  }
  CWidgetRegistry::Get().Enqueue(this);
}

void EndRenderedFrame(CBaseWidget* root) {
  // Nothing pending and nothing destroyed anywhere: the walk over the whole tree would change
  // nothing.
  if (root != nullptr && CBaseWidget::HasPendingChildWork()) root->ProcessPendingChildren();
  CWidgetRegistry::Get().DeleteQueued();
}

}  // namespace ZEP::veldra::ui
