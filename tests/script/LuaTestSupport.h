#pragma once
// A script state for tests, and the chunk loader the engine itself does not have.
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "ZEP/script/Binder.h"
#include "ZEP/script/ScriptManager.h"

namespace zeptest {

// Runs a chunk in protected mode: "" when it ran, else its error text. The stack is left as it was.
inline std::string RunLua(lua_State* L, const std::string& code) {
  int top = lua_gettop(L);
  std::string error;
  if (luaL_loadbuffer(L, code.data(), code.size(), "=test") != LUA_OK || lua_pcall(L, 0, 0, 0) != LUA_OK) {
    error = ZEP::binder::ErrorText(L, -1);
  }
  lua_settop(L, top);
  return error;
}

// A chunk and a piece of the error text it must raise.
struct LuaErrorCase {
  const char* code;
  const char* error;
};

// Runs each chunk; each must fail with an error that contains its text.
inline void ExpectLuaErrors(lua_State* L, std::initializer_list<LuaErrorCase> cases) {
  for (const LuaErrorCase& c : cases) {
    std::string error = RunLua(L, c.code);
    EXPECT_NE(error.find(c.error), std::string::npos) << c.code << " gave: " << error;
  }
}

// A fresh initialised script manager per test.
class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Scripts.Init()); L = Scripts.GetState(); }
  void TearDown() override { EXPECT_EQ(lua_gettop(L), 0) << "a test left values on the stack"; }

  // Runs a chunk that must succeed.
  void Run(const std::string& code) { EXPECT_EQ(RunLua(L, code), "") << code; }

  ZEP::CScriptManager Scripts;
  lua_State* L = nullptr;
};

}  // namespace zeptest
