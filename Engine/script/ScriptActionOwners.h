#pragma once
// Who owns the actions scripts construct. A new action belongs to nobody until a script hands
// it to a queue (AddAction) or to a widget as its callback; it can be handed over once only,
// since its owner deletes it. Main thread only.
#include <lua.hpp>

#include "ZEP/helpers/BaseAction.h"
#include "ZEP/script/binder/Stack.h"

namespace ZEP::script {

// Notes an action a script has just constructed; gives it back.
void NoteFreeAction(const veldra::helpers::CBaseAction* action);
// The action is gone (its destructor).
void ForgetAction(const veldra::helpers::CBaseAction* action);
// Hands the action at `index` over to a new owner: a Lua error unless it is a free action.
void ClaimAction(lua_State* L, int index, const veldra::helpers::CBaseAction* action);

template <class A>
A* NewScriptAction(A* action) {
  if (action != nullptr) NoteFreeAction(action);
  return action;
}

// The argument at `index` as an action of class A, handed over to the caller's owner; nil gives
// null when allowed. Call after every other argument is checked, so that no error follows.
template <class A>
A* TakeAction(lua_State* L, int index, bool allowNil) {
  auto* action = static_cast<A*>(binder::CheckObject(L, index, binder::TypeKey<A>(), allowNil));
  if (action != nullptr) ClaimAction(L, index, action);
  return action;
}

}  // namespace ZEP::script
