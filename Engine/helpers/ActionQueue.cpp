// The action queue: its step, repeats, stop and skip.
#include "ZEP/helpers/ActionQueue.h"

#include <algorithm>

#include "ZEP/Diagnostics.h"
#include "ZEP/helpers/CallbackAction.h"
#include "ZEP/ui/WidgetRegistry.h"

namespace ZEP::veldra::helpers {

using ui::ReturnCodes;

CActionQueue::CActionQueue() = default;

CActionQueue::~CActionQueue() {
  // Pending is always a part of All, and All holds each action once.
  for (CBaseAction* action : All) delete action;
}

void CActionQueue::Init() {
  CBaseWidget::Init();
  Repeat = RepeatType_None;
  RepeatCount = 0;
}

void CActionQueue::AddAction(CBaseAction* action) {
  if (action == nullptr) {
    PrintError("Action is nullptr!");
    return;
  }
  // A second entry would be finished twice by Stop and deleted twice with the queue.
  if (std::find(All.begin(), All.end(), action) != All.end()) {
    PrintError("Action is already in the queue!");
    return;
  }
  Pending.push_back(action);
  All.push_back(action);
}

ReturnCodes CActionQueue::Update(float seconds) {
  if (!IsUpdatable()) return ui::ReturnCodes_Skipped;
  // A callback that steps its own queue again gets nothing: the outer step is still walking.
  if (Stepping) return ui::ReturnCodes_Ok;
  Stepping = true;
  const ReturnCodes result = Step(seconds);
  Stepping = false;
  CarryOutRequests();
  return result;
}

ReturnCodes CActionQueue::Step(float seconds) {
  for (;;) {
    const ReturnCodes children = CBaseWidget::Update(seconds);
    if (children > ui::ReturnCodes_Skipped) return children;
    if (Pending.empty()) {
      RepeatStep();
      return ui::ReturnCodes_Ok;
    }
    bool restart = false;
    Walk(seconds, restart);
    if (!restart) return ui::ReturnCodes_Ok;
  }
}

void CActionQueue::Walk(float seconds, bool& restart) {
  // An index, not an iterator: callbacks may append to Pending while the walk stands on it.
  std::size_t index = 0;
  while (index < Pending.size()) {
    CBaseAction* action = Pending[index];
    if (action->IsTargetLost()) {
      // Its widget is gone: nothing of it may run, Finish included. The walk goes on with the
      // action after it, as after an ended action with delay 0.
      DropLost(index);
      continue;
    }
    if (!action->IsStarted()) action->Start();

    // A delaying action that has not been released holds the actions after it.
    if (!action->IsReleased() && action->GetDelay() != 0.0f) {
      action->AdvanceDelayClock(seconds);
      action->Update(seconds);
      return;
    }
    if (action->IsEnded()) {
      // It stays in All, the source of repeats.
      Pending.erase(Pending.begin() + static_cast<std::ptrdiff_t>(index));
      restart = action->GetDelay() == 0.0f && !Pending.empty();
      return;
    }
    action->AdvanceDelayClock(seconds);
    action->Update(seconds);
    if (index + 1 == Pending.size()) {
      // The last action reached this way advances twice per step.
      action->AdvanceDelayClock(seconds);
      action->Update(seconds);
      return;
    }
    ++index;
  }
}

void CActionQueue::RepeatStep() {
  switch (Repeat) {
    case RepeatType_Unlimited:
      Refill(false);
      break;
    case RepeatType_UnlimitedReversed:
      Refill(true);
      break;
    case RepeatType_Count:
    case RepeatType_CountReversed:
      if (RepeatCount <= 0) {
        GoIdle();
      } else {
        --RepeatCount;
        Refill(Repeat == RepeatType_CountReversed);
      }
      break;
    default:
      GoIdle();
      break;
  }
}

void CActionQueue::Refill(bool reversed) {
  Pending = All;
  if (reversed) std::reverse(Pending.begin(), Pending.end());
  for (CBaseAction* action : All) action->Reset();
}

void CActionQueue::GoIdle() {
  SetDisabled(true);
  SetUpdatable(false);
}

void CActionQueue::Stop() {
  if (Stepping) {
    Requests.push_back(Request::Stop);
    return;
  }
  StopNow();
}

void CActionQueue::StopNow() {
  // The actions leave both lists before any of them is finished: a Finish that stops or skips
  // on this queue again then meets only actions added after this call.
  ActionList dropped;
  dropped.swap(Pending);
  for (CBaseAction* action : dropped) Unlist(action);
  for (CBaseAction* action : dropped) {
    if (!action->IsTargetLost()) action->Finish();
    delete action;
  }
}

CActionQueue* CActionQueue::SkipAction() {
  if (Stepping) {
    Requests.push_back(Request::Skip);
    return this;
  }
  return SkipNow();
}

CActionQueue* CActionQueue::SkipNow() {
  // Nothing to skip: the queue is left as it is (a repeat still to come stays).
  if (Pending.empty()) return nullptr;
  CBaseAction* action = Pending.front();
  Pending.pop_front();
  Unlist(action);
  if (!action->IsTargetLost()) action->Finish();
  delete action;
  if (Pending.empty()) {
    GoIdle();
    return nullptr;
  }
  return this;
}

void CActionQueue::CarryOutRequests() {
  // Requests made while these run (by Finish) are carried out at once, not queued.
  std::vector<Request> requests;
  requests.swap(Requests);
  for (Request request : requests) {
    if (request == Request::Stop) {
      StopNow();
    } else {
      SkipNow();
    }
  }
}

void CActionQueue::Pause() { SetUpdatable(false); }

bool CActionQueue::Clear() {
  // The walk holds actions of the lists; a callback of this queue must not delete them.
  if (Stepping) {
    PrintError("Action queue cleared during its own step!");
    return false;
  }
  // The lists are emptied before the actions go: a destructor never meets its own queue's lists.
  ActionList dropped;
  dropped.swap(All);
  Pending.clear();
  Requests.clear();
  for (CBaseAction* action : dropped) delete action;
  Repeat = RepeatType_None;
  RepeatCount = 0;
  if (IsDisabled()) SetDisabled(false);
  SetUpdatable(true);
  return true;
}

void CActionQueue::SetRepeatType(int type, int count) {
  Repeat = type;
  RepeatCount = count;
}

void CActionQueue::Unlist(CBaseAction* action) {
  auto found = std::find(All.begin(), All.end(), action);
  if (found != All.end()) All.erase(found);
}

void CActionQueue::DropLost(std::size_t index) {
  CBaseAction* action = Pending[index];
  Pending.erase(Pending.begin() + static_cast<std::ptrdiff_t>(index));
  Unlist(action);
  delete action;
}

CActionQueue* RunActionsOnce(ui::CBaseWidget* parent, std::initializer_list<CBaseAction*> actions) {
  CActionQueue* queue = parent ? ui::CreateWidget<CActionQueue>() : nullptr;
  CCallbackAction* end = queue ? ui::CreateAction<CCallbackAction>([queue] { queue->Destroy(); }) : nullptr;
  if (queue == nullptr || end == nullptr) {
    for (CBaseAction* action : actions) delete action;
    delete end;
    if (queue != nullptr) queue->Destroy();
    return nullptr;
  }
  for (CBaseAction* action : actions) {
    if (action != nullptr) queue->AddAction(action);
  }
  queue->AddAction(end);
  parent->AddChild(queue);
  return queue;
}

}  // namespace ZEP::veldra::helpers
