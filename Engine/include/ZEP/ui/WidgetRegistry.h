#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace ZEP::veldra::ui {

class CBaseWidget;

// The one owner of every widget. Factories register what they build; Destroy moves a widget from
// the live list to the deletion queue; the end of a rendered frame deletes the queue. Parents,
// actions, listeners and window slots hold plain pointers only.
//
// Widgets may be made on any thread (the game makes them all on the main thread: its preloader
// runs its steps there), so every operation on the two lists holds the registry's lock. Deletion runs outside the lock: a
// destructor gives its children to Destroy, which appends to the same queue.
class CWidgetRegistry {
 public:
  // The registry, made on first use by whichever thread asks first; never destroyed, so widgets
  // still alive at exit are not deleted behind the services they use.
  static CWidgetRegistry& Get();

  // Appends a widget that a factory has built and initialised to the live list.
  void Register(CBaseWidget* widget);
  // Moves a live widget to the end of the deletion queue. A widget that is not live (queued
  // already, or never registered) is left alone; the result says whether it was queued.
  bool Enqueue(CBaseWidget* widget);
  // Deletes the queued widgets in order, skipping persistent ones, until the queue is empty: a
  // deleted widget's children join the queue and go in the same pass. When anything was queued,
  // the resource cache then releases whatever nobody holds any more. Returns how many widgets
  // were deleted.
  std::size_t DeleteQueued();

  // Whether a widget is in the live list. Safe to ask about a widget already deleted (false): the
  // pointer is looked up before the widget is read.
  bool IsLive(const CBaseWidget* widget) const;
  // Whether a pointer is in the deletion queue; compares pointers only (a search of the queue).
  bool IsQueued(const CBaseWidget* widget) const;
  std::size_t GetLiveCount() const;
  std::size_t GetQueuedCount() const;
  // The live widgets in creation order (a copy, taken under the lock).
  std::vector<CBaseWidget*> GetLiveWidgets() const;

  // Bookkeeping of the widget objects in existence, kept by the widget's constructor and
  // destructor: a serial from a counter that never repeats, and the map from object to serial.
  uint64_t NextSerial();
  void NoteConstructed(const CBaseWidget* widget, uint64_t serial);
  void NoteDestructed(const CBaseWidget* widget);
  // Compares the pointer as a key only; a freed pointer is never read.
  bool IsInExistence(const CBaseWidget* widget, uint64_t serial) const;

  // One function told by NoteDestructed about every widget object that ends (the script state
  // marks its handles of the widget deleted). Null: none.
  using DestructionNotice = void (*)(const CBaseWidget* widget);
  void SetDestructionNotice(DestructionNotice notice) { Notice = notice; }

 private:
  CWidgetRegistry() = default;

  bool IsLiveLocked(const CBaseWidget* widget) const;
  // Closes the holes left by widgets that went to the queue, renumbering the survivors.
  void CompactLocked();

  mutable std::recursive_mutex Lock;
  // Creation order. Each widget keeps its slot here (its registry index), so leaving the list
  // costs no search: a scene's teardown destroys thousands of glyph widgets in one frame. A
  // widget that leaves makes a hole; holes are closed once they outnumber the live widgets.
  std::vector<CBaseWidget*> Live;
  std::size_t LiveCount = 0;
  std::deque<CBaseWidget*> Queue;
  uint64_t LastSerial = 0;
  std::unordered_map<const CBaseWidget*, uint64_t> Existing;
  std::atomic<DestructionNotice> Notice{nullptr};
};

// Builds a widget, runs its second-stage Init and hands it to the registry. Null when the
// allocation fails.
template <typename T>
T* CreateWidget() {
  T* widget = new (std::nothrow) T();
  if (!widget) return nullptr;
  widget->Init();
  CWidgetRegistry::Get().Register(widget);
  return widget;
}

// Builds an action with its constructor's arguments. Actions are not registered: the queue that
// receives one owns it. Null when the allocation fails.
template <typename T, typename... Args>
T* CreateAction(Args&&... args) {
  return new (std::nothrow) T(std::forward<Args>(args)...);
}

// The widget half of the frame-end hook, for rendered frames only: the tree under the root takes
// its pending children and drops its destroyed ones, then the registry deletes its queue. A null
// root only deletes the queue.
void EndRenderedFrame(CBaseWidget* root);

}  // namespace ZEP::veldra::ui
