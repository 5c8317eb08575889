#pragma once
#include <functional>
#include <list>
#include <map>
#include <utility>

#include "ZEP/Vector.h"

namespace ZEP::veldra::ui { class CBaseWidget; }

namespace ZEP {

// One raised event: its kind, the widget that raised it, a position, and the value and pointer
// position that the wheel event carries.
struct CEvent {
  int Type = 0;
  veldra::ui::CBaseWidget* Widget = nullptr;
  Vector Position;
  float Value = 0.0f;
  Vector MousePosition;

  explicit CEvent(int type) : Type(type) {}
};

using EventListener = std::function<void(const CEvent&)>;

// Wraps a callable into a heap-held listener. The caller owns it and uses the pointer to remove it.
template <typename Callable>
EventListener* MakeEventListener(Callable&& callable) {
  return new EventListener(std::forward<Callable>(callable));
}

}  // namespace ZEP

// Listener table per event type and priority key. It holds the pointers only; whoever
// registered a listener owns it and removes it before destroying it.
class CEventDispatcher {
 public:
  void AddListener(int type, int priority, ZEP::EventListener* listener);
  // Removes every occurrence of the listener under the type; empty lists and types are erased.
  void RemoveListeners(int type, ZEP::EventListener* listener);
  // Calls the type's listeners from the highest priority key down, each list in registration order.
  void DispatchEvent(const ZEP::CEvent& event);
  // Whether the table holds an entry for the type (an entry exists only while it has listeners).
  bool HasListeners(int type) const { return Listeners.find(type) != Listeners.end(); }

 private:
  std::map<int, std::map<int, std::list<ZEP::EventListener*>>> Listeners;
};
