#pragma once
// A Lua value (normally a function) kept alive in the Lua registry and called from C++ in
// protected mode. The reference is released when the holder is destroyed, which must happen
// before the state is closed.
#include <lua.hpp>

namespace ZEP::binder {

class FunctionRef {
 public:
  FunctionRef() = default;
  // Takes the value at the top of the stack (popped) into a new registry reference; with no
  // state or an empty stack the reference stays unset.
  explicit FunctionRef(lua_State* L);
  ~FunctionRef();
  FunctionRef(FunctionRef&& other) noexcept;
  FunctionRef& operator=(FunctionRef&& other) noexcept;
  FunctionRef(const FunctionRef&) = delete;
  FunctionRef& operator=(const FunctionRef&) = delete;

  bool IsSet() const { return State != nullptr && Ref != LUA_NOREF && Ref != LUA_REFNIL; }
  lua_State* GetState() const { return State; }
  // Pushes the referenced value (nil when none).
  void Push() const;
  // Calls the value with no arguments and no results, in protected mode. A Lua error is printed
  // as "ERROR: " + its message and removed from the stack; the result is then false.
  bool Call() const;
  void Release();

 private:
  lua_State* State = nullptr;
  int Ref = LUA_NOREF;
};

// The error value at that index as text; values that are neither strings nor numbers give
// "(error object is not a string)" (no metamethod runs, so this never raises).
const char* ErrorText(lua_State* L, int index);
// Prints the error value at the top of the stack as an error and pops it.
void PrintAndPopError(lua_State* L);

}  // namespace ZEP::binder
