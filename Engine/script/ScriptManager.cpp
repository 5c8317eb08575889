/*
 * Owns the script engine's Lua state. Init creates the state once, then opens the standard
 * libraries, connects the binder manager and registers the engine classes, in that order. The
 * destructor closes the state.
 */
#include "ZEP/script/ScriptManager.h"

#include "ZEP/Diagnostics.h"
#include "ZEP/script/binder/Manager.h"

namespace ZEP {

CScriptManager* g_ScriptManager = nullptr;

CScriptManager::~CScriptManager() {
  // Closing the state runs every pending __gc, including the binder manager's Collect, which
  // deletes the Manager.
  if (State != nullptr) lua_close(State);
}

bool CScriptManager::Init() {
  // A second call after a successful Init keeps the existing state.
  if (State != nullptr) return true;
  // luaL_newstate gives Lua's standard allocator and panic function.
  State = luaL_newstate();
  if (State == nullptr) {
    PrintError("Cannot create the Lua state");
    return false;
  }
  OpenLibraries();
  // Connect creates the binder manager and the global SLB table before any class is bound.
  binder::Manager::Connect(State);
  RegisterClasses();
  return true;
}

void CScriptManager::OpenLibraries() {
  lua_State* L = State;
  // Math and base first, then the whole set in its order (math and base once more).
  luaL_requiref(L, LUA_MATHLIBNAME, luaopen_math, 1);
  // luaL_requiref leaves the module on the stack, so the stack is emptied after each call.
  lua_settop(L, 0);
  luaL_requiref(L, "_G", luaopen_base, 1);
  lua_settop(L, 0);

  static const luaL_Reg libraries[] = {
      {"_G", luaopen_base},
      {LUA_LOADLIBNAME, luaopen_package},
      {LUA_COLIBNAME, luaopen_coroutine},
      {LUA_TABLIBNAME, luaopen_table},
      {LUA_IOLIBNAME, luaopen_io},
      {LUA_OSLIBNAME, luaopen_os},
      {LUA_STRLIBNAME, luaopen_string},
      {LUA_BITLIBNAME, luaopen_bit32},
      {LUA_MATHLIBNAME, luaopen_math},
      {LUA_DBLIBNAME, luaopen_debug},
  };
  for (const luaL_Reg& library : libraries) {
    luaL_requiref(L, library.name, library.func, 1);
    lua_pop(L, 1);
  }
  // Makes sure registry._PRELOAD exists; luaL_getsubtable pushes it, so it is popped.
  luaL_getsubtable(L, LUA_REGISTRYINDEX, "_PRELOAD");
  lua_pop(L, 1);
}

}  // namespace ZEP
