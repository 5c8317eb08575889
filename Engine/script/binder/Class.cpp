/*
 * Registers classes, bases, constructors, methods and properties with the state's binder Manager.
 * BindConstructor, BindMethod and BindProperty take their functions from the top of the stack and
 * pop them. Document keeps one description per name.
 */
#include "ZEP/script/binder/Class.h"

#include "ZEP/Diagnostics.h"
#include "ZEP/script/binder/Manager.h"

namespace ZEP::binder {

ClassInfo* BindClass(lua_State* L, const void* type, const char* name, void (*destroy)(void*)) {
  return Manager::Connect(L)->AddClass(type, name, destroy);
}

void BindBase(lua_State* L, ClassInfo* cls, const void* baseType, void* (*toBase)(void*)) {
  Manager* manager = Manager::Connect(L);
  ClassInfo* base = manager->Find(baseType);
  if (base == nullptr) {
    // The class stays without a base, so inherited methods and properties are not reachable from
    // it.
    PrintError("Lua base class of \"%s\" is not bound", cls->Name.c_str());
    return;
  }
  manager->SetBase(cls, base, toBase);
}

void BindConstructor(lua_State* L, ClassInfo* cls) {
  // Stack: function, class table, its metatable. The function becomes __call, and all three are
  // popped.
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls->Methods);
  lua_getmetatable(L, -1);
  lua_pushvalue(L, -3);
  lua_setfield(L, -2, "__call");
  lua_pop(L, 3);
}

void BindMethod(lua_State* L, ClassInfo* cls, const char* name) {
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls->Methods);
  lua_pushvalue(L, -2);
  lua_setfield(L, -2, name);
  lua_pop(L, 2);
}

void BindProperty(lua_State* L, ClassInfo* cls, const char* name) {
  // Expects the getter below the setter. The setter on top goes to Setters first, then the getter,
  // now on top, goes to Getters.
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls->Setters);
  lua_pushvalue(L, -2);
  lua_setfield(L, -2, name);
  lua_pop(L, 2);
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls->Getters);
  lua_pushvalue(L, -2);
  lua_setfield(L, -2, name);
  lua_pop(L, 2);
}

void Document(std::vector<Described>& list, const char* name, DescribeFunction describe, const char* text) {
  for (Described& entry : list) {
    // A repeated name replaces that entry's describer and text instead of adding a second entry.
    if (entry.Name == name) {
      entry.Describe = describe;
      entry.Text = text;
      return;
    }
  }
  list.push_back(Described{name, describe, text, {}});
}

std::string BoundName(const Manager& manager, const void* type) {
  const ClassInfo* cls = manager.Find(type);
  // Types that were never bound are shown as "object".
  return cls != nullptr ? cls->Name : "object";
}

}  // namespace ZEP::binder
