#pragma once
// The binder's bookkeeping for one Lua state: the bound classes and the namespace table.
// Connecting a state publishes the global table "SLB" (every class table lives in it) and
// keeps the manager in the registry under "SLB::Manager"; the manager is freed with the state.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <lua.hpp>

#include "ZEP/script/binder/ClassInfo.h"
#include "ZEP/script/binder/Stack.h"

namespace ZEP::binder {

class Manager {
 public:
  // The state's manager, created on the first call.
  static Manager* Connect(lua_State* L);
  // The state's manager, or null when the state was never connected.
  static Manager* Get(lua_State* L);

  // The class bound under that C++ type key, or null.
  ClassInfo* Find(const void* type) const;
  // Binds a class: creates its tables and publishes its class table as SLB.<name>. Binding
  // the same type again gives the existing class; a name already taken by another type is
  // refused with an error (null).
  ClassInfo* AddClass(const void* type, const char* name, void (*destroy)(void*));
  // Chains a class to its bound base: methods and properties of the base become available.
  void SetBase(ClassInfo* cls, ClassInfo* base, void* (*toBase)(void*));

  // Pushes the "SLB" table.
  void PushNamespace(lua_State* state) const;

  // Records a global for the reference (a global noted again keeps its first place).
  void NoteGlobal(const std::string& name, const std::string& value);
  // The reference of the Lua interface in Markdown: the globals, then every bound class in
  // binding order with its constructor, base, properties and methods (Reference.cpp).
  std::string Describe() const;

  Manager(const Manager&) = delete;
  Manager& operator=(const Manager&) = delete;
  ~Manager() = default;

 private:
  explicit Manager(lua_State* L) : L(L) {}
  static int Collect(lua_State* L);

  lua_State* L;
  int Namespace = LUA_NOREF;
  std::vector<std::unique_ptr<ClassInfo>> Classes;
  std::vector<std::pair<std::string, std::string>> Globals;
};

// Publishes a plain global (as SetGlobal) and records it for the reference.
template <class T>
void PublishGlobal(lua_State* L, const char* name, T&& value, const std::string& description) {
  SetGlobal(L, name, std::forward<T>(value));
  Manager::Connect(L)->NoteGlobal(name, description);
}

}  // namespace ZEP::binder
