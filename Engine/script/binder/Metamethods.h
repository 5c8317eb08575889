#pragma once
// The metamethods the binder installs on class tables and object metatables.
#include <lua.hpp>

namespace ZEP::binder {

// Key under which an object metatable keeps its ClassInfo (as a light userdata).
const void* ClassKey();

// __index of objects. Upvalues: the class table (methods, chained to the base classes) and
// the property readers (chained likewise). Methods first, then properties, else nil.
int IndexObject(lua_State* L);
// __newindex of objects. Upvalues: the property writers and the ClassInfo. Assigning a name
// that is not a property is a Lua error.
int NewIndexObject(lua_State* L);
// __eq of objects: the same engine object, whatever class it was pushed as.
int SameObject(lua_State* L);
// __tostring of objects: "<class>: <address>".
int ObjectToString(lua_State* L);
// __gc of script-owned classes: destroys a Lua-owned copy, leaves references alone.
int CollectObject(lua_State* L);
// __gc of engine classes: the handle is forgotten; the engine object is left alone.
int CollectHandle(lua_State* L);
// __call of a class table without a constructor. Upvalue: the class name.
int NoConstructor(lua_State* L);

}  // namespace ZEP::binder
