// The script callback action: calls its Lua function when its queue starts it, survives a
// failing function, and releases the function when it is deleted.
#include <memory>
#include <mutex>
#include <string>

#include "LuaTestSupport.h"
#include "ZEP/RenderMutex.h"
#include "ZEP/helpers/ActionQueue.h"
#include "ZEP/helpers/CallbackAction.h"
#include "ZEP/helpers/CallbackLUAAction.h"
#include "support/FakeServices.h"

namespace {

using namespace ZEP::veldra::helpers;
namespace binder = ZEP::binder;

// An engine object that scripts call into.
struct Recorder {
  // Each call appends its text and a ';', so Log keeps the order in which scripts and the engine
  // called in.
  void Note(const std::string& text) { Log += text + ";"; }
  std::string Log;
};

class CallbackLUAActionTest : public zeptest::ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    // The render mutex is global and outlives each test, so it is only created the first time.
    if (!ZEP::g_RenderMutex) ZEP::g_RenderMutex = new std::mutex;
    zeptest::MakeTestApplication();
    binder::Class<Recorder>(L, "Recorder").Method("Note", &Recorder::Note);
    binder::SetGlobal(L, "g_Recorder", &Notes);
    Queue = std::make_unique<CActionQueue>();
    Queue->Init();
  }
  void TearDown() override {
    // The queue is reset before the base TearDown, so the queued actions and their Lua references
    // are gone before the stack check.
    Queue.reset();
    ScriptTest::TearDown();
  }

  // An action for the Lua function the expression gives.
  CCallbackLUAAction* Action(const std::string& function) {
    // Running "return" plus the expression leaves the function on the stack. The action's
    // constructor takes it from there, and the caller owns the new action.
    EXPECT_EQ(luaL_loadstring(L, ("return " + function).c_str()), LUA_OK);
    EXPECT_EQ(lua_pcall(L, 0, 1, 0), LUA_OK);
    return new CCallbackLUAAction(L);
  }

  Recorder Notes;
  std::unique_ptr<CActionQueue> Queue;
};

TEST_F(CallbackLUAActionTest, CallsItsFunctionAndTheQueueGoesOnAfterAnError) {
  Queue->AddAction(Action("function() g_Recorder:Note('first') end"));
  Queue->AddAction(Action("function() error('broken', 0) end"));
  Queue->AddAction(Action("function() error({}) end"));
  Queue->AddAction(Action("function() g_Recorder:Note('after') end"));
  Queue->AddAction(new CCallbackAction([this] { Notes.Note("engine"); }));

  testing::internal::CaptureStderr();
  // At most 10 steps run; the loop stops as soon as the queue goes idle. The failing functions
  // print to stderr and the actions after them still run.
  for (int step = 0; step < 10 && Queue->IsUpdatable(); ++step) Queue->Update(0.05f);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "ERROR: broken\nERROR: (error object is not a string)\n");
  EXPECT_EQ(Notes.Log, "first;after;engine;");
  EXPECT_FALSE(Queue->IsUpdatable()) << "the queue ran to its end and went idle";
  EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(CallbackLUAActionTest, IsAnInstantActionThatEndsAtOnce) {
  std::unique_ptr<CCallbackLUAAction> action(Action("function() g_Recorder:Note('x') end"));
  EXPECT_EQ(action->GetDuration(), 0.0f);
  EXPECT_EQ(action->GetDelay(), 0.0f);
  // Start runs the function once. The Finish and Update calls after it must not call it again, so
  // Log stays "x;".
  action->Start();
  action->Finish();  // does not call the function again
  action->Update(1.0f);
  EXPECT_TRUE(action->IsStarted());
  EXPECT_TRUE(action->IsEnded());
  EXPECT_EQ(Notes.Log, "x;");
}

TEST_F(CallbackLUAActionTest, DeletingTheActionReleasesItsFunction) {
  Run("probe = setmetatable({}, {__mode = 'k'})");
  // The immediately called function registers f in the weak probe and returns it, so the action
  // holds the only strong reference.
  auto* action = Action("(function() local f = function() end probe[f] = true return f end)()");
  Queue->AddAction(action);
  lua_gc(L, LUA_GCCOLLECT, 0);
  Run("assert(next(probe) ~= nil, 'kept while the action lives')");
  // Resetting the queue deletes the action it holds, and the collection that follows clears the
  // probe.
  Queue.reset();
  lua_gc(L, LUA_GCCOLLECT, 0);
  Run("assert(next(probe) == nil, 'released with the action')");
}

// A script builds the action from its function and hands it to a queue, as scripts do.
TEST_F(CallbackLUAActionTest, ScriptsBuildItFromAFunction) {
  binder::Class<CBaseAction>(L, "CBaseAction");
  binder::Class<CCallbackLUAAction>(L, "CCallbackAction")
      .Base<CBaseAction>()
      .RawConstructor([](lua_State* state) -> int {
        luaL_checktype(state, 2, LUA_TFUNCTION);
        lua_settop(state, 2);
        return binder::Push(state, new CCallbackLUAAction(state));
      });
  binder::Class<CActionQueue>(L, "CActionQueue").Method("AddAction", &CActionQueue::AddAction);
  binder::SetGlobal(L, "g_Queue", Queue.get());

  Run("g_Queue:AddAction(SLB.CCallbackAction(function() g_Recorder:Note('from script') end))");
  // A non-function argument fails luaL_checktype with a Lua error instead of building an action.
  EXPECT_NE(zeptest::RunLua(L, "SLB.CCallbackAction(5)").find("function expected, got number"), std::string::npos);
  Queue->Update(0.05f);
  EXPECT_EQ(Notes.Log, "from script;");
}

}  // namespace
