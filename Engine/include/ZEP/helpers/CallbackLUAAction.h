#pragma once
// The script callback action (the script class "CCallbackAction"): calls a Lua function when it
// starts. Duration and delay 0, so the actions after it run in the same step. A failing function
// prints its error; the action still ends and its queue goes on.
#include "ZEP/helpers/BaseAction.h"
#include "ZEP/script/binder/FunctionRef.h"

namespace ZEP::veldra::helpers {

class CCallbackLUAAction : public CBaseAction {
 public:
  // Takes the function at the top of the state's stack (popped) into a registry reference,
  // released again when the action is deleted.
  explicit CCallbackLUAAction(lua_State* L);

  // Calls the function in protected mode, with no arguments and no results.
  void Start() override;

 private:
  binder::FunctionRef Function;
};

}  // namespace ZEP::veldra::helpers
