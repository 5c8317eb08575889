/*
 * Keeps listener pointers grouped by event type and then by priority. Dispatch calls the groups
 * from the last priority key to the first, and listeners within one priority in the order they
 * were added. Adding the same pointer twice makes it run twice, and removing it drops every copy.
 */
#include <vector>

#include "ZEP/Event.h"

void CEventDispatcher::AddListener(int type, int priority, ZEP::EventListener* listener) {
  Listeners[type][priority].push_back(listener);
}

void CEventDispatcher::RemoveListeners(int type, ZEP::EventListener* listener) {
  auto byType = Listeners.find(type);
  if (byType == Listeners.end()) return;
  auto& byPriority = byType->second;
  for (auto it = byPriority.begin(); it != byPriority.end();) {
    it->second.remove(listener);
    // Emptied priority groups are erased, and erase hands back the next iterator, so the walk goes
    // on.
    it = it->second.empty() ? byPriority.erase(it) : std::next(it);
  }
  // Once a type has no groups left, it is removed entirely.
  if (byPriority.empty()) Listeners.erase(byType);
}

void CEventDispatcher::DispatchEvent(const ZEP::CEvent& event) {
  auto byType = Listeners.find(event.Type);
  if (byType == Listeners.end()) return;
  // Dispatch over a copy, so a listener that adds or removes listeners cannot break the walk.
  std::vector<ZEP::EventListener*> order;
  for (auto it = byType->second.rbegin(); it != byType->second.rend(); ++it)
    order.insert(order.end(), it->second.begin(), it->second.end());
  // Because the walk runs over a copy, a listener removed during this dispatch is still called
  // this time, and one added during it is not.
  for (ZEP::EventListener* listener : order) (*listener)(event);
}
