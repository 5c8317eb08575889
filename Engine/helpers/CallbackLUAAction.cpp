// The action that calls a Lua function.
#include "ZEP/helpers/CallbackLUAAction.h"

namespace ZEP::veldra::helpers {

CCallbackLUAAction::CCallbackLUAAction(lua_State* L) : Function(L) {}

void CCallbackLUAAction::Start() {
  CBaseAction::Start();
  Function.Call();
}

}  // namespace ZEP::veldra::helpers
