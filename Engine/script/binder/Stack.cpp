/*
 * Moves bound C++ objects across the Lua stack. Each bound userdata starts with a Box naming its
 * object and its ClassInfo. ToBox accepts a userdata only when that ClassInfo matches the one
 * stored in its metatable, and ToObject and CheckObject then walk the class chain to reach a
 * requested type. Engine objects are pushed as handles kept in a per-class cache table keyed by
 * address, so one live object has one handle. Value classes get a Lua-owned block from NewCopy,
 * which AdoptCopy then gives its destroy function.
 */
#include "ZEP/script/binder/Stack.h"

#include "ZEP/Diagnostics.h"
#include "ZEP/script/binder/Handles.h"
#include "ZEP/script/binder/Manager.h"
#include "script/binder/Metamethods.h"

namespace ZEP::binder {

namespace {
// Null when no Manager is attached to the state, so callers treat an unbound class and a missing
// manager alike.
ClassInfo* FindClass(lua_State* L, const void* type) {
  Manager* manager = Manager::Get(L);
  return manager != nullptr ? manager->Find(type) : nullptr;
}
}  // namespace

Box* ToBox(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TUSERDATA) return nullptr;
  if (!lua_getmetatable(L, index)) return nullptr;
  lua_rawgetp(L, -1, ClassKey());
  auto* info = static_cast<ClassInfo*>(lua_touserdata(L, -1));
  // Pops the metatable and the looked-up entry; info is a light userdata pointer, so it stays
  // usable after the pop.
  lua_pop(L, 2);
  // Only userdata made by the binder carry a box whose class matches their metatable.
  if (info == nullptr || lua_rawlen(L, index) < sizeof(Box)) return nullptr;
  auto* box = static_cast<Box*>(lua_touserdata(L, index));
  return box->Class == info ? box : nullptr;
}

void* ToObject(lua_State* L, int index, const void* type) {
  const Box* box = ToBox(L, index);
  if (box == nullptr || box->Object == nullptr) return nullptr;
  void* object = box->Object;
  // Walks from the object's own class toward its bases, converting the pointer at each step so
  // that it always matches cls; a type outside the chain gives null.
  for (const ClassInfo* cls = box->Class; cls != nullptr; cls = cls->Base) {
    if (cls->Type == type) return object;
    if (cls->Base != nullptr) object = cls->ToBase(object);
  }
  return nullptr;
}

void* CheckObject(lua_State* L, int index, const void* type, bool allowNil) {
  if (allowNil && lua_isnoneornil(L, index)) return nullptr;
  if (void* object = ToObject(L, index, type)) return object;
  // The message names what was found: the bound class, a box whose object is gone ("collected
  // object" for value classes, "deleted object" for engine ones), or else the Lua type name.
  // luaL_argerror raises a Lua error and does not return.
  const ClassInfo* expected = FindClass(L, type);
  const Box* box = ToBox(L, index);
  const char* got = luaL_typename(L, index);
  if (box != nullptr && box->Object != nullptr) {
    got = box->Class->Name.c_str();
  } else if (box != nullptr) {
    got = box->Class->Destroy != nullptr ? "collected object" : "deleted object";
  }
  const char* message =
      lua_pushfstring(L, "%s expected, got %s", expected != nullptr ? expected->Name.c_str() : "bound object", got);
  luaL_argerror(L, index, message);
  return nullptr;
}

void CheckArgCount(lua_State* L, int expected) {
  int top = lua_gettop(L);
  // Too few arguments blame the first missing slot, too many the first extra one: with expected 2,
  // one argument errors at 2 and four arguments error at 3.
  if (top < expected) luaL_argerror(L, top + 1, "value expected");
  if (top > expected) luaL_argerror(L, expected + 1, "no value expected");
}

void PushReference(lua_State* L, void* object, const void* type) {
  if (object == nullptr) {
    lua_pushnil(L);
    return;
  }
  const ClassInfo* info = FindClass(L, type);
  if (info == nullptr) {
    PrintError("Lua class of a pushed object is not bound");
    lua_pushnil(L);
    return;
  }
  // The class cache maps an object address to its handle, so pushing the same live object twice
  // gives the same userdata.
  lua_rawgeti(L, LUA_REGISTRYINDEX, info->Cache);
  lua_rawgetp(L, -1, object);
  // A handle of a deleted object at this address is not reused: the new object gets its own.
  if (!lua_isnil(L, -1) && static_cast<Box*>(lua_touserdata(L, -1))->Object != nullptr) {
    lua_remove(L, -2);
    return;
  }
  lua_pop(L, 1);
  // Stack from here: cache, handle. The copy pushed below is stored in the cache under the
  // address, then the cache is removed, leaving exactly one value.
  auto* box = static_cast<Box*>(lua_newuserdata(L, sizeof(Box)));
  box->Object = object;
  box->Class = const_cast<ClassInfo*>(info);
  box->Destroy = nullptr;
  lua_rawgeti(L, LUA_REGISTRYINDEX, info->Metatable);
  lua_setmetatable(L, -2);
  TrackHandle(box);
  lua_pushvalue(L, -1);
  lua_rawsetp(L, -3, object);
  lua_remove(L, -2);
}

void* NewCopy(lua_State* L, const void* type, size_t size, size_t align) {
  ClassInfo* info = FindClass(L, type);
  // Only classes with a destroy function take copies; on failure nil is pushed, so the stack still
  // grows by one.
  if (info == nullptr || info->Destroy == nullptr) {
    PrintError("Lua class of a pushed value is not a bound value class");
    lua_pushnil(L);
    return nullptr;
  }
  // Rounds the Box size up to the alignment so the object after it is aligned: with a 24-byte Box
  // and align 16 the object starts at offset 32.
  size_t offset = (sizeof(Box) + align - 1) / align * align;
  void* block = lua_newuserdata(L, offset + size);
  auto* box = new (block) Box;
  box->Object = static_cast<char*>(block) + offset;
  box->Class = info;
  lua_rawgeti(L, LUA_REGISTRYINDEX, info->Metatable);
  lua_setmetatable(L, -2);
  return box->Object;
}

// Expects the userdata made by NewCopy to be still on top of the stack.
void AdoptCopy(lua_State* L, void (*destroy)(void*)) {
  static_cast<Box*>(lua_touserdata(L, -1))->Destroy = destroy;
}

void SetGlobalFromTop(lua_State* L, const char* name) {
  // Consumes the value on top: rawset pops the name and the copy, and the final pop removes the
  // globals table and the original value.
  lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
  lua_pushstring(L, name);
  lua_pushvalue(L, -3);
  lua_rawset(L, -3);
  lua_pop(L, 2);
}

}  // namespace ZEP::binder
