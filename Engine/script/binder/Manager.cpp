/*
 * Keeps one Manager per Lua state in a registry userdata, whose __gc deletes it when the state
 * closes. Connect creates it, together with the global namespace table, on first use and otherwise
 * returns it. AddClass gives each class registry references to a methods table (also published as
 * SLB.<name>), getter and setter tables, a weak cache and a shared object metatable. SetBase
 * chains them to the base's tables through __index.
 */
#include "ZEP/script/binder/Manager.h"

#include "ZEP/Diagnostics.h"
#include "ZEP/script/binder/Stack.h"
#include "script/binder/Metamethods.h"

namespace ZEP::binder {

namespace {
const char* const kRegistryKey = "SLB::Manager";
const char* const kNamespace = "SLB";

// Pops the top value and returns its registry reference.
int NewRef(lua_State* L) { return luaL_ref(L, LUA_REGISTRYINDEX); }

// Sets metatable(table at -1).__index = the registry value `base` (a new metatable when the
// table has none).
void ChainIndex(lua_State* L, int base) {
  // Tables with no metatable get a new one, set while a copy of it stays on top.
  if (!lua_getmetatable(L, -1)) {
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_setmetatable(L, -3);
  }
  lua_rawgeti(L, LUA_REGISTRYINDEX, base);
  lua_setfield(L, -2, "__index");
  lua_pop(L, 1);
}
}  // namespace

Manager* Manager::Connect(lua_State* L) {
  if (Manager* existing = Get(L)) return existing;
  auto** slot = static_cast<Manager**>(lua_newuserdata(L, sizeof(Manager*)));
  *slot = nullptr;
  lua_newtable(L);
  lua_pushcfunction(L, &Manager::Collect);
  lua_setfield(L, -2, "__gc");
  lua_setmetatable(L, -2);
  *slot = new Manager(L);
  lua_setfield(L, LUA_REGISTRYINDEX, kRegistryKey);

  lua_newtable(L);
  // Two copies of the table: NewRef keeps one, the other becomes the global.
  lua_pushvalue(L, -1);
  (*slot)->Namespace = NewRef(L);
  SetGlobalFromTop(L, kNamespace);
  return *slot;
}

Manager* Manager::Get(lua_State* L) {
  lua_getfield(L, LUA_REGISTRYINDEX, kRegistryKey);
  Manager* manager = nullptr;
  // Checks the type and size, so a different value under the key is never read as a Manager.
  if (lua_type(L, -1) == LUA_TUSERDATA && lua_rawlen(L, -1) == sizeof(Manager*)) {
    manager = *static_cast<Manager**>(lua_touserdata(L, -1));
  }
  lua_pop(L, 1);
  return manager;
}

int Manager::Collect(lua_State* L) {
  auto** slot = static_cast<Manager**>(lua_touserdata(L, 1));
  delete *slot;
  *slot = nullptr;
  return 0;
}

ClassInfo* Manager::Find(const void* type) const {
  for (const auto& cls : Classes) {
    if (cls->Type == type) return cls.get();
  }
  return nullptr;
}

ClassInfo* Manager::AddClass(const void* type, const char* name, void (*destroy)(void*)) {
  // The same type returns its class again; a used name with another type fails with null.
  if (ClassInfo* existing = Find(type)) return existing;
  for (const auto& cls : Classes) {
    if (cls->Name == name) {
      PrintError("Lua class \"%s\" is already bound to another type", name);
      return nullptr;
    }
  }
  auto owned = std::make_unique<ClassInfo>();
  ClassInfo* info = owned.get();
  info->Name = name;
  info->Type = type;
  info->Destroy = destroy;

  // The class table: methods, callable for construction once a constructor is bound.
  lua_newtable(L);
  // Until BindConstructor replaces __call, calling the class table reaches NoConstructor with the
  // class name as upvalue.
  lua_newtable(L);
  lua_pushstring(L, name);
  lua_pushcclosure(L, &NoConstructor, 1);
  lua_setfield(L, -2, "__call");
  lua_setmetatable(L, -2);
  lua_pushvalue(L, -1);
  info->Methods = NewRef(L);
  PushNamespace(L);
  lua_pushstring(L, name);
  // Sets SLB[name] to the methods table, then pops the namespace and the table.
  lua_pushvalue(L, -3);
  lua_rawset(L, -3);
  lua_pop(L, 2);

  lua_newtable(L);
  info->Getters = NewRef(L);
  lua_newtable(L);
  info->Setters = NewRef(L);

  // One userdata per engine object and class, forgotten once Lua drops it.
  lua_newtable(L);
  // Weak values ("v") let an object's cached userdata be collected once no script holds it.
  lua_newtable(L);
  lua_pushstring(L, "v");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  info->Cache = NewRef(L);

  lua_newtable(L);
  // The ClassInfo pointer is stored under ClassKey, so the metatable carries its own class.
  lua_pushlightuserdata(L, info);
  lua_rawsetp(L, -2, ClassKey());
  lua_rawgeti(L, LUA_REGISTRYINDEX, info->Methods);
  lua_rawgeti(L, LUA_REGISTRYINDEX, info->Getters);
  lua_pushcclosure(L, &IndexObject, 2);
  lua_setfield(L, -2, "__index");
  lua_rawgeti(L, LUA_REGISTRYINDEX, info->Setters);
  lua_pushlightuserdata(L, info);
  lua_pushcclosure(L, &NewIndexObject, 2);
  lua_setfield(L, -2, "__newindex");
  lua_pushcfunction(L, &SameObject);
  lua_setfield(L, -2, "__eq");
  lua_pushcfunction(L, &ObjectToString);
  lua_setfield(L, -2, "__tostring");
  // Script-owned copies are destroyed when collected; collecting a handle of an engine object
  // only forgets the handle, never frees the object.
  lua_pushcfunction(L, destroy != nullptr ? &CollectObject : &CollectHandle);
  lua_setfield(L, -2, "__gc");
  info->Metatable = NewRef(L);

  Classes.push_back(std::move(owned));
  return info;
}

void Manager::SetBase(ClassInfo* cls, ClassInfo* base, void* (*toBase)(void*)) {
  // Refuses cycles along the whole chain. For example, if B's base is A, A cannot take B as its
  // base.
  for (const ClassInfo* up = base; up != nullptr; up = up->Base) {
    if (up == cls) {
      PrintError("Lua class \"%s\" cannot derive from itself", cls->Name.c_str());
      return;
    }
  }
  cls->Base = base;
  cls->ToBase = toBase;
  // Chains each of the three tables: methods, getters and setters.
  for (auto [own, inherited] : {std::pair{cls->Methods, base->Methods}, std::pair{cls->Getters, base->Getters},
                                std::pair{cls->Setters, base->Setters}}) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, own);
    ChainIndex(L, inherited);
    lua_pop(L, 1);
  }
}

void Manager::PushNamespace(lua_State* state) const { lua_rawgeti(state, LUA_REGISTRYINDEX, Namespace); }

}  // namespace ZEP::binder
