/*
 * Keeps one Lua value in the registry, taken from the top of the stack when the object is built,
 * and can push it or call it. A move hands the reference over and leaves the source unset, so only
 * one object unrefs it.
 */
#include "ZEP/script/binder/FunctionRef.h"

#include "ZEP/Diagnostics.h"

namespace ZEP::binder {

FunctionRef::FunctionRef(lua_State* L) {
  // Without a state or a value there is nothing to keep: the reference stays unset.
  if (L == nullptr || lua_gettop(L) == 0) return;
  State = L;
  // luaL_ref pops the value it stores.
  Ref = luaL_ref(L, LUA_REGISTRYINDEX);
}

FunctionRef::~FunctionRef() { Release(); }

FunctionRef::FunctionRef(FunctionRef&& other) noexcept : State(other.State), Ref(other.Ref) {
  other.State = nullptr;
  other.Ref = LUA_NOREF;
}

FunctionRef& FunctionRef::operator=(FunctionRef&& other) noexcept {
  if (this != &other) {
    Release();
    State = other.State;
    Ref = other.Ref;
    other.State = nullptr;
    other.Ref = LUA_NOREF;
  }
  return *this;
}

void FunctionRef::Release() {
  if (State != nullptr) luaL_unref(State, LUA_REGISTRYINDEX, Ref);
  State = nullptr;
  Ref = LUA_NOREF;
}

void FunctionRef::Push() const {
  if (State == nullptr) return;
  lua_rawgeti(State, LUA_REGISTRYINDEX, Ref);
}

bool FunctionRef::Call() const {
  if (State == nullptr) return false;
  lua_rawgeti(State, LUA_REGISTRYINDEX, Ref);
  // Called with no arguments and no results. An error is printed and popped, so the stack ends
  // where it started.
  if (lua_pcall(State, 0, 0, 0) != LUA_OK) {
    PrintAndPopError(State);
    return false;
  }
  return true;
}

const char* ErrorText(lua_State* L, int index) {
  int type = lua_type(L, index);
  if (type == LUA_TSTRING || type == LUA_TNUMBER) return lua_tostring(L, index);
  return "(error object is not a string)";
}

void PrintAndPopError(lua_State* L) {
  PrintError("%s", ErrorText(L, -1));
  lua_pop(L, 1);
}

}  // namespace ZEP::binder
