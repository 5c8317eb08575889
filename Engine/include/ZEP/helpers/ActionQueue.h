#pragma once
// A widget that runs a list of actions from its Update, in order, and repeats them.
//
// Each step walks the pending actions from the front: an action that is not yet released and has
// a delay holds the ones after it back; released actions and actions with delay 0 let the walk
// go on to the next one, which then runs in the same step. An ended action leaves the pending
// list at the next step that reaches it; when its delay was 0 the step starts over with the same
// time step, so a run of callbacks fires in one frame. The last action a walk reaches after
// released ones is stepped twice per frame (animations are timed with this).
//
// When nothing is pending the repeat type decides: run the actions again (in the order they were
// added, or reversed), or go idle: disabled and no longer updatable. An idle queue stays in the
// tree until its owner destroys it; Pause stops it for as long as it is not updatable.
//
// Ownership: the queue owns every action added to it. Stop and SkipAction delete the actions they
// drop; the rest are deleted with the queue (or by Clear), each once. An action whose target widget has been
// deleted is dropped (and deleted) without being finished.
//
// Callbacks may call Stop, SkipAction and AddAction on the queue that runs them: added actions
// join at once; Stop and SkipAction are carried out, in the order asked, when the step ends.
//
// Reuse: Clear makes a queue that is not stepping as good as new, so an owner that runs the same
// kind of animation again and again can keep one queue for it. The lists draw their memory from
// the action pool, so a cleared queue refilled to the same length takes nothing from the heap.
#include <deque>
#include <initializer_list>
#include <vector>

#include "ZEP/helpers/ActionPool.h"
#include "ZEP/helpers/BaseAction.h"
#include "ZEP/ui/BaseWidget.h"

namespace ZEP::veldra::helpers {

enum RepeatType {
  RepeatType_None = 0,               // stop when done
  RepeatType_Count = 1,              // run again while the count, decreased each time, was above 0
  RepeatType_Unlimited = 2,          // run again for ever
  RepeatType_UnlimitedReversed = 3,  // for ever, each repeat in the reverse order of addition
  RepeatType_CountReversed = 4,      // as RepeatType_Count, reversed
};

class CActionQueue : public ui::CBaseWidget {
 public:
  using ActionList = std::deque<CBaseAction*, CActionPoolAllocator<CBaseAction*>>;

  CActionQueue();
  ~CActionQueue() override;

  // Repeat type None, count 0.
  void Init() override;
  // One queue step; see the top of this file. A queue that is not updatable does nothing.
  ui::ReturnCodes Update(float seconds) override;

  // Appends to the pending actions and to the actions repeats are made from. A null action, or
  // one the queue holds already, is refused with an error.
  void AddAction(CBaseAction* action);
  // Every pending action, front first, is finished, deleted and forgotten.
  void Stop();
  // The first pending action is finished, deleted and forgotten. Null when nothing is pending
  // afterwards (the queue has gone idle), otherwise the queue; with nothing pending at all it
  // only returns null. Asked during a step, the skip waits for the step's end and the queue is
  // returned.
  CActionQueue* SkipAction();
  // No longer updatable until SetUpdatable(true).
  void Pause();
  void SetRepeatType(int type, int count);
  // Back to the state of a new queue: every action deleted unfinished (as the queue's deletion
  // deletes them), nothing pending, repeat type None with count 0, enabled and updatable again.
  // Refused with an error, changing nothing, while the queue is stepping (from one of its own
  // callbacks); the result says whether it was cleared.
  bool Clear();
  // Whether the queue is inside its own step (one of its actions is running).
  bool IsStepping() const { return Stepping; }

  int GetRepeatType() const { return Repeat; }
  int GetRepeatCount() const { return RepeatCount; }
  const ActionList& GetPendingActions() const { return Pending; }
  const ActionList& GetAllActions() const { return All; }

 private:
  enum class Request { Stop, Skip };

  // The step proper, with the restarts after ended delay-0 actions written as a loop.
  ui::ReturnCodes Step(float seconds);
  // One pass of the walk. Sets restart when the step must run again with the same time step.
  void Walk(float seconds, bool& restart);
  void RepeatStep();
  // Pending becomes the actions in order of addition (or reversed), each reset.
  void Refill(bool reversed);
  void GoIdle();
  void StopNow();
  CActionQueue* SkipNow();
  void CarryOutRequests();
  // Takes the action out of the list repeats are made from (not out of pending).
  void Unlist(CBaseAction* action);
  // Drops the pending action at the index from both lists and deletes it, unfinished.
  void DropLost(std::size_t index);

  ActionList Pending;
  ActionList All;
  int Repeat = RepeatType_None;
  int RepeatCount = 0;
  bool Stepping = false;
  std::vector<Request> Requests;
};

// Runs the actions once, in order, in a new queue added to the parent; the queue destroys itself
// after the last one. Null actions are skipped; without a queue (out of memory) the actions are
// deleted unrun. Returns the queue, or null.
CActionQueue* RunActionsOnce(ui::CBaseWidget* parent, std::initializer_list<CBaseAction*> actions);

}  // namespace ZEP::veldra::helpers
