/*
 * Holds the metamethods that every bound object's metatable shares. AddClass gives each closure
 * its class's tables as upvalues. Lookup checks methods before getters, writes go through setters,
 * and collection destroys copies or only drops handles.
 */
#include "script/binder/Metamethods.h"

#include "ZEP/script/binder/ClassInfo.h"
#include "ZEP/script/binder/Handles.h"
#include "ZEP/script/binder/Stack.h"

namespace ZEP::binder {

const void* ClassKey() {
  // The address of a static char is a unique light key for lua_rawsetp.
  static const char key = 0;
  return &key;
}

int IndexObject(lua_State* L) {
  lua_settop(L, 2);
  lua_pushvalue(L, 2);
  lua_gettable(L, lua_upvalueindex(1));
  // A method wins over a property of the same name. A key found in neither table yields nil.
  if (!lua_isnil(L, -1)) return 1;
  lua_pop(L, 1);
  lua_pushvalue(L, 2);
  lua_gettable(L, lua_upvalueindex(2));
  if (lua_isnil(L, -1)) return 1;
  lua_pushvalue(L, 1);
  lua_call(L, 1, 1);
  return 1;
}

int NewIndexObject(lua_State* L) {
  lua_settop(L, 3);
  lua_pushvalue(L, 2);
  lua_gettable(L, lua_upvalueindex(1));
  if (lua_isnil(L, -1)) {
    const auto* info = static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(2)));
    // Non-string keys show their type name. For example, obj[1] = 2 on a Vector gives "Vector has
    // no property 'number'".
    const char* key = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : luaL_typename(L, 2);
    return luaL_error(L, "%s has no property '%s'", info->Name.c_str(), key);
  }
  lua_pushvalue(L, 1);
  lua_pushvalue(L, 3);
  lua_call(L, 2, 0);
  return 0;
}

int SameObject(lua_State* L) {
  const Box* a = ToBox(L, 1);
  const Box* b = ToBox(L, 2);
  bool same = false;
  // Dead handles never compare equal.
  if (a != nullptr && b != nullptr && a->Object != nullptr && b->Object != nullptr) {
    const ClassInfo* rootA = nullptr;
    const ClassInfo* rootB = nullptr;
    const void* addressA = RootOf(a->Object, a->Class, &rootA);
    const void* addressB = RootOf(b->Object, b->Class, &rootB);
    // Compares the root addresses, so a CImageWidget handle equals a CBaseWidget handle of the
    // same widget.
    same = rootA == rootB && addressA == addressB;
  }
  lua_pushboolean(L, same ? 1 : 0);
  return 1;
}

int ObjectToString(lua_State* L) {
  const Box* box = ToBox(L, 1);
  if (box == nullptr) {
    lua_pushstring(L, luaL_typename(L, 1));
  } else {
    lua_pushfstring(L, "%s: %p", box->Class->Name.c_str(), box->Object);
  }
  return 1;
}

int CollectObject(lua_State* L) {
  Box* box = ToBox(L, 1);
  if (box != nullptr && box->Destroy != nullptr && box->Object != nullptr) {
    void (*destroy)(void*) = box->Destroy;
    void* object = box->Object;
    // Cleared first: a copy is destroyed once even if __gc is called again by hand.
    box->Destroy = nullptr;
    box->Object = nullptr;
    destroy(object);
  }
  return 0;
}

int CollectHandle(lua_State* L) {
  if (Box* box = ToBox(L, 1)) {
    // The handle is forgotten before Object is nulled, because ForgetHandle needs Object to find
    // its root key.
    ForgetHandle(box);
    box->Object = nullptr;
  }
  return 0;
}

int NoConstructor(lua_State* L) {
  return luaL_error(L, "SLB.%s has no constructor", lua_tostring(L, lua_upvalueindex(1)));
}

}  // namespace ZEP::binder
