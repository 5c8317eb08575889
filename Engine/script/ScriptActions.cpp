// Script classes of the actions and the action queue, and the owners of the actions scripts
// construct: an action belongs to the queue or widget a script hands it to, once.
#include <mutex>
#include <string>
#include <unordered_set>

#include "ZEP/helpers/ActionQueue.h"
#include "ZEP/helpers/AlphaActions.h"
#include "ZEP/helpers/CallbackLUAAction.h"
#include "ZEP/helpers/MoveActions.h"
#include "ZEP/helpers/ParticleActions.h"
#include "ZEP/helpers/ScaleActions.h"
#include "ZEP/helpers/SleepAction.h"
#include "ZEP/particles/EmmiterWidget.h"
#include "ZEP/script/Binder.h"
#include "ZEP/script/ScriptManager.h"
#include "ZEP/ui/AnimationType.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "script/ScriptActionOwners.h"

namespace ZEP {

namespace script {
namespace {
// The actions scripts constructed and have not handed to an owner yet. Every action's destructor
// looks here, on whichever thread deletes it, hence the lock. Never destroyed: actions may end
// while the process ends.
struct FreeActionSet {
  std::mutex Lock;
  std::unordered_set<const veldra::helpers::CBaseAction*> Actions;
};
FreeActionSet& FreeActions() {
  static auto* set = new FreeActionSet;
  return *set;
}

// Whether the action was free; it is not any more.
bool TakeFree(const veldra::helpers::CBaseAction* action) {
  FreeActionSet& set = FreeActions();
  std::lock_guard<std::mutex> guard(set.Lock);
  return set.Actions.erase(action) != 0;
}
}  // namespace

void NoteFreeAction(const veldra::helpers::CBaseAction* action) {
  FreeActionSet& set = FreeActions();
  std::lock_guard<std::mutex> guard(set.Lock);
  set.Actions.insert(action);
}

void ForgetAction(const veldra::helpers::CBaseAction* action) { TakeFree(action); }

void ClaimAction(lua_State* L, int index, const veldra::helpers::CBaseAction* action) {
  if (!TakeFree(action)) luaL_argerror(L, index, "the action already belongs to a queue or widget");
}
}  // namespace script

namespace {
using namespace veldra::helpers;
using veldra::particles::CEmmiterWidget;
using veldra::ui::CBaseWidget;

// queue:AddAction(action): the queue takes the action.
int QueueAddAction(lua_State* L) {
  binder::CheckArgCount(L, 2);
  auto* queue = static_cast<CActionQueue*>(binder::CheckObject(L, 1, binder::TypeKey<CActionQueue>(), false));
  queue->AddAction(script::TakeAction<CBaseAction>(L, 2, false));
  return 0;
}

// SLB.CCallbackAction(function): the function is kept in the registry for the action.
int NewCallbackAction(lua_State* L) {
  binder::CheckArgCount(L, 2);
  luaL_checktype(L, 2, LUA_TFUNCTION);
  return binder::Push(L, script::NewScriptAction(new CCallbackLUAAction(L)));
}

// SLB.<action>(arguments): a new free action built from the script's arguments.
template <class T, class... A>
T* NewAction(A... arguments) {
  return script::NewScriptAction(new T(arguments...));
}

template <class T>
void PublishNumber(lua_State* L, const char* name, T value) {
  binder::PublishGlobal(L, name, static_cast<int>(value), std::to_string(static_cast<int>(value)));
}
}  // namespace

void CScriptManager::RegisterActions() {
  lua_State* L = State;
  binder::Class<CBaseAction>(L, "CBaseAction").Factory(&NewAction<CBaseAction>);

  PublishNumber(L, "RepeatType_Unlimited", RepeatType_Unlimited);
  PublishNumber(L, "AnimationType_ForwardOnce", veldra::ui::AnimationType_ForwardOnce);
  PublishNumber(L, "AnimationType_BackwardOnce", veldra::ui::AnimationType_BackwardOnce);
  PublishNumber(L, "AnimationType_ForwardLoop", veldra::ui::AnimationType_ForwardLoop);
  PublishNumber(L, "AnimationType_BackwardLoop", veldra::ui::AnimationType_BackwardLoop);
  PublishNumber(L, "AnimationType_PingPong", veldra::ui::AnimationType_PingPong);

  binder::Class<CActionQueue>(L, "CActionQueue")
      .Base<CBaseWidget>()
      .Factory(&veldra::ui::CreateWidget<CActionQueue>)
      .RawMethod("AddAction", &QueueAddAction, "(CBaseAction)")
      .Names("AddAction", "action")
      .Method("Stop", &CActionQueue::Stop)
      .Method("SkipAction", &CActionQueue::SkipAction)
      .Method("Pause", &CActionQueue::Pause)
      .Method("SetRepeatType", &CActionQueue::SetRepeatType)
      .Names("SetRepeatType", "type, count");

  // The script constructors: easing and delay as the classes give them to scripts (a delay of
  // -1 stands for the duration).
  binder::Class<CAlphaToAction>(L, "CAlphaToAction")
      .Base<CBaseAction>()
      .Factory(&NewAction<CAlphaToAction, CBaseWidget*, float, float>)
      .Names(nullptr, "widget, duration, alpha");
  binder::Class<CMoveToParticleAction>(L, "CMoveToParticleAction")
      .Base<CBaseAction>()
      .Factory(&NewAction<CMoveToParticleAction, CEmmiterWidget*, float, const Vector&>)
      .Names(nullptr, "emitter, duration, position");
  binder::Class<CMoveToAction>(L, "CMoveToAction")
      .Base<CBaseAction>()
      .Factory(&NewAction<CMoveToAction, CBaseWidget*, float, const Vector&>)
      .Names(nullptr, "widget, duration, position");
  binder::Class<CMoveByAction>(L, "CMoveByAction")
      .Base<CBaseAction>()
      .Factory(&NewAction<CMoveByAction, CBaseWidget*, float, const Vector&, float>)
      .Names(nullptr, "widget, duration, offset, delay");
  binder::Class<CMoveToBezierAction>(L, "CMoveToBezierAction")
      .Base<CBaseAction>()
      .Factory(&NewAction<CMoveToBezierAction, CBaseWidget*, float, const Vector&, const Vector&>)
      .Names(nullptr, "widget, duration, end point, control point");
  binder::Class<CSleepAction>(L, "CSleepAction")
      .Base<CBaseAction>()
      .Factory(&NewAction<CSleepAction, float>)
      .Names(nullptr, "seconds");
  binder::Class<CHideAction>(L, "CHideAction")
      .Base<CBaseAction>()
      .Factory([](CBaseWidget* target, float duration, float delay) {
        return script::NewScriptAction(new CHideAction(target, duration, EasingType_Linear, delay));
      })
      .Names(nullptr, "widget, duration, delay");
  binder::Class<CShowAction>(L, "CShowAction")
      .Base<CBaseAction>()
      .Factory([](CBaseWidget* target, float duration, float delay) {
        return script::NewScriptAction(new CShowAction(target, duration, EasingType_Linear, delay));
      })
      .Names(nullptr, "widget, duration, delay");
  binder::Class<CScaleToAction>(L, "CScaleToAction")
      .Base<CBaseAction>()
      .Factory(&NewAction<CScaleToAction, CBaseWidget*, float, const Vector&>)
      .Names(nullptr, "widget, duration, scale");
  binder::Class<CScaleByAction>(L, "CScaleByAction")
      .Base<CBaseAction>()
      .Factory(&NewAction<CScaleByAction, CBaseWidget*, float, const Vector&>)
      .Names(nullptr, "widget, duration, change");
  // Scripts know the script callback action under the name "CCallbackAction".
  binder::Class<CCallbackLUAAction>(L, "CCallbackAction")
      .Base<CBaseAction>()
      .RawConstructor(&NewCallbackAction, "(function)")
      .Method("IsEnded", &CCallbackLUAAction::IsEnded)
      .Method("Start", &CCallbackLUAAction::Start);
}

}  // namespace ZEP
