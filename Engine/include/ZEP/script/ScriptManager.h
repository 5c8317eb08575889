#pragma once
// The engine's one Lua 5.2 state: created by Init with the standard libraries and the binder
// connected (global "SLB", registry "SLB::Manager"), then the engine's classes are bound.
// The engine runs no chunk of its own; the state is used by the scenes manager (the global
// g_Scene) and by script callback actions, on the main thread only.
#include <string>

#include <lua.hpp>

namespace ZEP {

class CScriptManager {
 public:
  CScriptManager() = default;
  // The game never destroys its manager; a destroyed one closes its state.
  ~CScriptManager();
  CScriptManager(const CScriptManager&) = delete;
  CScriptManager& operator=(const CScriptManager&) = delete;

  // Creates the state once; false (with an error) when Lua cannot create it.
  bool Init();
  // The state, or null before Init.
  lua_State* GetState() const { return State; }
  // The reference of the Lua interface (Markdown) as the registrations made it; empty before Init.
  std::string DescribeInterface() const;

 private:
  void OpenLibraries();
  // Binds the engine's classes and publishes their globals (ScriptRegistrations.cpp), one
  // family after the other, each in a file of its own.
  void RegisterClasses();
  void RegisterValueTypes();  // ScriptValueTypes.cpp
  void RegisterWidgets();     // ScriptWidgets.cpp
  void RegisterActions();     // ScriptActions.cpp
  void RegisterSound();       // ScriptSound.cpp
  void RegisterCastHelper();  // CastHelper.cpp

  lua_State* State = nullptr;
};

// The one instance, created by the game's init hook when empty.
extern CScriptManager* g_ScriptManager;

}  // namespace ZEP
