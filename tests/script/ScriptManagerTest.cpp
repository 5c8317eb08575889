// The script state: its libraries, the binder's namespace and registry entry.
#include "LuaTestSupport.h"

namespace {

using zeptest::ScriptTest;

// bit32, the rest of the standard libraries, the SLB table and package.preload must all be
// present.
TEST_F(ScriptTest, StandardLibrariesAndTheBinderArePresent) {
  Run(R"(
    for _, name in ipairs({"string", "table", "math", "bit32", "coroutine", "io", "os", "debug", "package"}) do
      assert(type(_G[name]) == "table", name .. " is missing")
    end
    assert(string.format("%d", 42) == "42")
    assert(bit32.band(6, 3) == 2)
    assert(math.floor(2.5) == 2)
    assert(coroutine.wrap(function() coroutine.yield(7) end)() == 7)
    assert(type(SLB) == "table")
    assert(type(package.preload) == "table")
  )");
  // Init also leaves a userdata under "SLB::Manager" and a _PRELOAD table in the registry, and
  // Manager::Get finds the manager from the state.
  lua_getfield(L, LUA_REGISTRYINDEX, "SLB::Manager");
  EXPECT_EQ(lua_type(L, -1), LUA_TUSERDATA);
  lua_getfield(L, LUA_REGISTRYINDEX, "_PRELOAD");
  EXPECT_EQ(lua_type(L, -1), LUA_TTABLE);
  lua_pop(L, 2);
  EXPECT_NE(ZEP::binder::Manager::Get(L), nullptr);
}

TEST_F(ScriptTest, InitAgainKeepsTheState) {
  Run("kept = 5");
  // A second Init succeeds and keeps the same state, so the global set earlier is still there.
  ASSERT_TRUE(Scripts.Init());
  EXPECT_EQ(Scripts.GetState(), L);
  Run("assert(kept == 5)");
}

TEST(ScriptManager, NoStateBeforeInit) {
  ZEP::CScriptManager scripts;
  // Without Init there is no state, and GetState gives null.
  EXPECT_EQ(scripts.GetState(), nullptr);
}

}  // namespace
