/*
 * Tests the dispatcher that keeps, per event type, listeners ordered by a key, calls them on
 * DispatchEvent and removes them by pointer. The fixture's listeners append their name to calls,
 * so the order of names is the order of calls. The fixture owns those listeners, while the
 * dispatcher is given only raw pointers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ZEP/Event.h"

using namespace ZEP;

namespace {

// A dispatcher with listeners that record their name when called; owns the listener objects.
class EventDispatcherTest : public testing::Test {
 protected:
  // Returns a pointer that stays valid for the whole test, because owned keeps the unique_ptr
  // alive.
  EventListener* Make(const std::string& name) {
    owned.emplace_back(MakeEventListener([this, name](const CEvent&) { calls.push_back(name); }));
    return owned.back().get();
  }

  CEventDispatcher dispatcher;
  std::vector<std::string> calls;
  std::vector<std::unique_ptr<EventListener>> owned;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(EventDispatcherTest, EventConstructorClearsVectors) {
  CEvent event(6);
  EXPECT_EQ(event.Type, 6);
  // A new event carries only its type: no widget, and both vectors are zero.
  EXPECT_EQ(event.Widget, nullptr);
  EXPECT_EQ(event.Position, Vector());
  EXPECT_EQ(event.MousePosition, Vector());
}

TEST_F(EventDispatcherTest, ListenersReceiveTheRaisedEvent) {
  CEvent seen(-1);
  // The listener copies the whole event, so the Value and MousePosition that were raised can be
  // checked afterwards.
  std::unique_ptr<EventListener> listener(MakeEventListener([&](const CEvent& e) { seen = e; }));
  dispatcher.AddListener(0, 0, listener.get());
  CEvent wheel(0);
  wheel.Value = 1.1f;
  wheel.MousePosition = Vector(12, -7);
  dispatcher.DispatchEvent(wheel);
  EXPECT_EQ(seen.Type, 0);
  EXPECT_EQ(seen.Value, 1.1f);
  EXPECT_EQ(seen.MousePosition, Vector(12, -7));
}

TEST_F(EventDispatcherTest, DispatchOfUnregisteredTypeCallsNothingAndAddsNoEntry) {
  dispatcher.AddListener(0, 0, Make("click"));
  dispatcher.DispatchEvent(CEvent(5));
  EXPECT_TRUE(calls.empty());
  // Dispatching a type that has no listeners must not leave an empty entry behind.
  EXPECT_FALSE(dispatcher.HasListeners(5));
  EXPECT_TRUE(dispatcher.HasListeners(0));
}

TEST_F(EventDispatcherTest, HigherKeysFirstThenRegistrationOrder) {
  dispatcher.AddListener(0, 0, Make("a0"));
  dispatcher.AddListener(0, -3, Make("low"));
  dispatcher.AddListener(0, 1, Make("b1"));
  dispatcher.AddListener(0, 0, Make("c0"));
  dispatcher.AddListener(0, 7, Make("top"));
  dispatcher.AddListener(1, 9, Make("other type"));
  dispatcher.DispatchEvent(CEvent(0));
  // Keys run from highest to lowest, equal keys (a0, c0) keep the order they were added in, and
  // the type 1 listener is never called.
  EXPECT_EQ(calls, (Calls{"top", "b1", "a0", "c0", "low"}));
}

TEST_F(EventDispatcherTest, RemoveTakesEveryOccurrenceAndErasesEmptyType) {
  EventListener* twice = Make("twice");
  EventListener* kept = Make("kept");
  dispatcher.AddListener(0, 0, twice);
  dispatcher.AddListener(0, 0, kept);
  dispatcher.AddListener(0, 0, twice);
  dispatcher.AddListener(0, 2, twice);

  // Removes all three registrations of twice, across keys 0 and 2, in one call.
  dispatcher.RemoveListeners(0, twice);
  dispatcher.DispatchEvent(CEvent(0));
  EXPECT_EQ(calls, Calls{"kept"});
  EXPECT_TRUE(dispatcher.HasListeners(0));

  dispatcher.RemoveListeners(0, kept);
  // Removing the last listener of a type removes the type's entry.
  EXPECT_FALSE(dispatcher.HasListeners(0));
  calls.clear();
  dispatcher.DispatchEvent(CEvent(0));
  EXPECT_TRUE(calls.empty());

  // A type without an entry, and a listener that was never added, change nothing.
  dispatcher.AddListener(1, 0, kept);
  dispatcher.RemoveListeners(4, kept);
  dispatcher.RemoveListeners(1, twice);
  EXPECT_FALSE(dispatcher.HasListeners(4));
  EXPECT_TRUE(dispatcher.HasListeners(1));
  dispatcher.DispatchEvent(CEvent(1));
  EXPECT_EQ(calls, Calls{"kept"});
}

TEST_F(EventDispatcherTest, ChangesFromInsideADispatchApplyFromTheNextOne) {
  EventListener* late = Make("late");
  EventListener* second = Make("second");
  std::unique_ptr<EventListener> editor(MakeEventListener([&](const CEvent&) {
    calls.push_back("editor");
    dispatcher.RemoveListeners(0, second);
    dispatcher.AddListener(0, 0, late);
  }));
  dispatcher.AddListener(0, 0, editor.get());
  dispatcher.AddListener(0, 0, second);

  dispatcher.DispatchEvent(CEvent(0));
  // The editor removes second and adds late during the dispatch, yet second is still called and
  // late is not. The dispatch works on the list as it stood when it began.
  EXPECT_EQ(calls, (Calls{"editor", "second"}));

  calls.clear();
  dispatcher.RemoveListeners(0, editor.get());
  dispatcher.DispatchEvent(CEvent(0));
  EXPECT_EQ(calls, Calls{"late"});
}
