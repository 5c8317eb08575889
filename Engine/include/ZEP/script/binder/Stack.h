#pragma once
// Moving values between C++ and the Lua stack.
//
// Arguments: booleans, numbers (integral, enum, floating), texts (std::string, const char*),
// pointers to bound classes (nil gives null) and bound class values or references (a live
// object is required). A wrong type or class raises a Lua error in the calling script with
// luaL_argerror; nothing is converted before every argument has been checked, so no C++ object
// is alive when the error unwinds the stack.
//
// Results: the same kinds. A pointer to a bound class is pushed by reference under that
// static class (null gives nil), one userdata per object and class, so the same object pushed
// twice is the same Lua value; the engine keeps owning it. A bound class returned by value or
// by reference is pushed as a script-owned copy (script-owned classes only).
#include <cstddef>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

#include <lua.hpp>

#include "ZEP/script/binder/ClassInfo.h"

namespace ZEP::binder {

// ---- The untyped core (Stack.cpp) ----

// The binder box at that index, or null when the value is not one of the binder's userdata.
Box* ToBox(lua_State* L, int index);
// The object at that index as a pointer of the class with that type key (converted along the
// base chain), or null when the value is not an object of that class or a derived one.
void* ToObject(lua_State* L, int index, const void* type);
// As ToObject, but a value of another kind raises a Lua argument error naming the expected
// class. With allowNil, nil (or no value) gives null.
void* CheckObject(lua_State* L, int index, const void* type, bool allowNil);
// Raises a Lua argument error unless exactly `expected` values are on the stack.
void CheckArgCount(lua_State* L, int expected);
// Pushes the engine object by reference under the class with that type key; null gives nil.
// A class that was never bound gives nil and an error message.
void PushReference(lua_State* L, void* object, const void* type);
// Pushes a new script-owned box with room for an object of that size and alignment and
// returns the room, or pushes nil and returns null when the class is not a bound
// script-owned class. The caller constructs the object and then calls AdoptCopy.
void* NewCopy(lua_State* L, const void* type, size_t size, size_t align);
// Marks the box at the top as holding a constructed object that Lua destroys.
void AdoptCopy(lua_State* L, void (*destroy)(void*));
// Sets globals[name] = value at the top (popped), without metamethods of the globals table.
void SetGlobalFromTop(lua_State* L, const char* name);

template <class T>
void DestroyObject(void* object) {
  static_cast<T*>(object)->~T();
}

// ---- Typed conversions ----

template <class T>
using Bare = std::remove_cv_t<std::remove_reference_t<T>>;

template <class T>
inline constexpr bool IsText = std::is_same_v<std::decay_t<T>, std::string> ||
                               std::is_same_v<std::decay_t<T>, const char*> ||
                               std::is_same_v<std::decay_t<T>, char*>;

template <class T>
inline constexpr bool IsObjectPointer =
    std::is_pointer_v<Bare<T>> && std::is_class_v<std::remove_pointer_t<Bare<T>>> && !IsText<T>;

template <class T>
inline constexpr bool IsObjectValue = std::is_class_v<Bare<T>> && !IsText<T>;

template <class T>
inline constexpr bool Unsupported = false;

template <class T>
const void* ObjectKey() {
  if constexpr (IsObjectPointer<T>) {
    return TypeKey<std::remove_cv_t<std::remove_pointer_t<Bare<T>>>>();
  } else {
    return TypeKey<Bare<T>>();
  }
}

// Raises a Lua error when the value at `index` cannot be passed as a T. Pointers accept nil
// unless `required` (the object a method is called on).
template <class T>
void CheckArg(lua_State* L, int index, bool required = false) {
  using B = Bare<T>;
  if constexpr (std::is_same_v<B, bool>) {
    luaL_checktype(L, index, LUA_TBOOLEAN);
  } else if constexpr (std::is_arithmetic_v<B> || std::is_enum_v<B>) {
    luaL_checknumber(L, index);
  } else if constexpr (IsText<T>) {
    luaL_checkstring(L, index);
  } else if constexpr (IsObjectPointer<T>) {
    CheckObject(L, index, ObjectKey<T>(), !required);
  } else if constexpr (IsObjectValue<T>) {
    CheckObject(L, index, ObjectKey<T>(), false);
  } else {
    static_assert(Unsupported<T>, "the binder cannot take this argument type");
  }
}

// The value at `index` as a T; call only after CheckArg. Class references refer to the object
// inside its userdata; texts are copied.
template <class T>
decltype(auto) GetArg(lua_State* L, int index) {
  using B = Bare<T>;
  if constexpr (std::is_same_v<B, bool>) {
    return static_cast<bool>(lua_toboolean(L, index));
  } else if constexpr (std::is_enum_v<B>) {
    return static_cast<B>(lua_tointeger(L, index));
  } else if constexpr (std::is_integral_v<B> && std::is_unsigned_v<B>) {
    return static_cast<B>(lua_tounsigned(L, index));
  } else if constexpr (std::is_integral_v<B>) {
    return static_cast<B>(lua_tointeger(L, index));
  } else if constexpr (std::is_floating_point_v<B>) {
    return static_cast<B>(lua_tonumber(L, index));
  } else if constexpr (std::is_same_v<B, std::string>) {
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return std::string(text, length);
  } else if constexpr (IsText<T>) {
    return static_cast<const char*>(lua_tostring(L, index));
  } else if constexpr (IsObjectPointer<T>) {
    return static_cast<B>(ToObject(L, index, ObjectKey<T>()));
  } else {
    return *static_cast<B*>(ToObject(L, index, ObjectKey<T>()));
  }
}

// Pushes a script-owned copy of a bound script-owned class (nil when it is not one).
template <class T, class... A>
void PushNewCopy(lua_State* L, A&&... args) {
  // Lua aligns userdata memory for a double, a pointer or a long, and no more.
  static_assert(alignof(T) <= alignof(double) && alignof(T) <= alignof(void*), "over-aligned value class");
  void* room = NewCopy(L, TypeKey<T>(), sizeof(T), alignof(T));
  if (room == nullptr) return;
  new (room) T(std::forward<A>(args)...);
  AdoptCopy(L, &DestroyObject<T>);
}

// Pushes one value; returns the number of values pushed (always 1).
template <class T>
int Push(lua_State* L, T&& value) {
  using B = Bare<T>;
  if constexpr (std::is_same_v<B, bool>) {
    lua_pushboolean(L, value ? 1 : 0);
  } else if constexpr (std::is_enum_v<B>) {
    lua_pushinteger(L, static_cast<lua_Integer>(value));
  } else if constexpr (std::is_integral_v<B> && std::is_unsigned_v<B>) {
    lua_pushnumber(L, static_cast<lua_Number>(value));
  } else if constexpr (std::is_integral_v<B>) {
    lua_pushinteger(L, static_cast<lua_Integer>(value));
  } else if constexpr (std::is_floating_point_v<B>) {
    lua_pushnumber(L, static_cast<lua_Number>(value));
  } else if constexpr (std::is_same_v<B, std::string>) {
    lua_pushlstring(L, value.data(), value.size());
  } else if constexpr (IsText<T>) {
    lua_pushstring(L, value);  // null gives nil
  } else if constexpr (std::is_same_v<B, std::nullptr_t>) {
    lua_pushnil(L);
  } else if constexpr (IsObjectPointer<T>) {
    using Object = std::remove_pointer_t<B>;
    PushReference(L, const_cast<std::remove_cv_t<Object>*>(value), ObjectKey<T>());
  } else if constexpr (IsObjectValue<T>) {
    PushNewCopy<B>(L, std::forward<T>(value));
  } else {
    static_assert(Unsupported<T>, "the binder cannot push this type");
  }
  return 1;
}

// Publishes a value as a plain global (rawset into the globals table).
template <class T>
void SetGlobal(lua_State* L, const char* name, T&& value) {
  Push(L, std::forward<T>(value));
  SetGlobalFromTop(L, name);
}

}  // namespace ZEP::binder
