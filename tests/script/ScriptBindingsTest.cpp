// The engine's classes as scripts see them: a script builds and drives a widget tree, and the
// faults scripts can make (wrong types, deleted widgets, actions handed over twice, bad colour
// texts) end in Lua errors or fallbacks, never in a crash.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "LuaTestSupport.h"
#include "ZEP/helpers/ActionQueue.h"
#include "ZEP/script/CastHelper.h"
#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/ImageWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "support/TestApplication.h"
#include "support/SoundTestSupport.h"

namespace {

using ZEP::veldra::ui::CBaseWidget;
using ZEP::veldra::ui::CImageWidget;
using ZEP::veldra::ui::CWidgetRegistry;
namespace binder = ZEP::binder;

// A widget application with the recording renderer and the fixture sounds on the null driver,
// then a fresh script state with the engine's classes.
class ScriptBindingsTest : public ::testing::Test {
 protected:
  // The application, resource path, fake system, renderer and sounds are all set up before the
  // script state, so scripts find 'beep' through g_SoundManager.
  void SetUp() override {
    App = zeptest::MakeWidgetApplication();
    App->Environment.ResourcesPath = std::string(ZEP_FIXTURES_DIR) + "/";
    App->SetOperatingSystem(std::make_unique<zeptest::FakeOperatingSystem>());
    zeptest::StartRecordingRenderer(App);
    App->SoundManager.Init();
    ASSERT_TRUE(App->SoundManager.LoadSounds("sounds/list.xml"));
    ASSERT_TRUE(Scripts.Init());
    L = Scripts.GetState();
  }
  void TearDown() override {
    EXPECT_EQ(lua_gettop(L), 0);
    // Every live widget is destroyed and the queue of deletions emptied, so widgets scripts built
    // do not leak into the next test.
    for (CBaseWidget* widget : CWidgetRegistry::Get().GetLiveWidgets()) widget->Destroy();
    CWidgetRegistry::Get().DeleteQueued();
    App->SoundManager.Shutdown();
  }

  void Run(const std::string& code) { EXPECT_EQ(zeptest::RunLua(L, code), "") << code; }
  // The engine object in a global, as the class with that type.
  template <class T>
  T* Global(const char* name) {
    lua_getglobal(L, name);
    // ToObject unwraps the userdata as T using T's type key; the tests assert the result is
    // non-null before using it.
    auto* object = static_cast<T*>(binder::ToObject(L, -1, binder::TypeKey<T>()));
    lua_pop(L, 1);
    return object;
  }

  ZEP::CGameApplication* App = nullptr;
  ZEP::CScriptManager Scripts;
  lua_State* L = nullptr;
};

TEST_F(ScriptBindingsTest, AScriptBuildsAndDrivesAWidgetTree) {
  const std::string path = std::string(ZEP_FIXTURES_DIR) + "/scripts/widget_tree.lua";
  ASSERT_EQ(luaL_loadfile(L, path.c_str()), LUA_OK) << lua_tostring(L, -1);
  ASSERT_EQ(lua_pcall(L, 0, 0, 0), LUA_OK) << binder::ErrorText(L, -1);

  CBaseWidget* root = Global<CBaseWidget>("root");
  ASSERT_NE(root, nullptr);
  // The search is recursive, so the image is found at any depth under root.
  auto* image = dynamic_cast<CImageWidget*>(root->GetChildByTag(200, true));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetColor().GetPackedColor(), 0xFF102030u);

  // Halfway along the curve from (10, 20) through (50, 80) to (100, 0).
  for (int step = 0; step < 10; ++step) root->Update(0.05f);
  // Ten 0.05 s steps give t = 0.5 on the quadratic curve, with weights 0.25, 0.5 and 0.25. That
  // gives x = 2.5 + 25 + 25 = 52.5 and y = 5 + 40 = 45.
  EXPECT_NEAR(image->GetPosition().x, 0.25f * 10 + 0.5f * 50 + 0.25f * 100, 1e-3f);
  EXPECT_NEAR(image->GetPosition().y, 0.25f * 20 + 0.5f * 80, 1e-3f);
  Run("assert(callbacks == 0)");

  // The next action waits for the move's delay (its duration); the step after it starts it.
  for (int step = 0; step < 12; ++step) root->Update(0.05f);
  // Twenty-two steps, or 1.1 s, cover the move and the wait before the callback, and the position
  // lands exactly on the end point.
  EXPECT_EQ(image->GetPosition(), ZEP::Vector(100, 0, 0)) << "the curve ends exactly at its end point";
  Run("assert(callbacks == 1) assert(g_SoundManager:IsPlaying('beep'))");
  EXPECT_TRUE(App->SoundManager.IsPlaying("beep"));

  for (int step = 0; step < 12; ++step) root->Update(0.05f);
  EXPECT_FLOAT_EQ(image->GetScale().x, 2.0f);
  // callbacks is still 1 after the scale, so the callback ran only once.
  Run("assert(callbacks == 1)");
}

TEST_F(ScriptBindingsTest, RepeatingQueueRunsItsCallbackAgain) {
  Run(R"(
    calls = 0
    queue = SLB.CActionQueue()
    queue:AddAction(SLB.CSleepAction(0.1))
    queue:AddAction(SLB.CCallbackAction(function() calls = calls + 1 end))
    queue:SetRepeatType(RepeatType_Unlimited, 0)
  )");
  auto* queue = Global<ZEP::veldra::helpers::CActionQueue>("queue");
  ASSERT_NE(queue, nullptr);
  // Twenty 0.05 s steps make one second. Each round sleeps 0.1 s and then calls back, so at least
  // three rounds are expected.
  for (int step = 0; step < 20; ++step) queue->Update(0.05f);
  Run("assert(calls >= 3, calls)");
}

TEST_F(ScriptBindingsTest, WrongArgumentsRaiseLuaErrors) {
  Run("w = SLB.CBaseWidget() q = SLB.CActionQueue()");
  // A widget, vector, colour or nil in the wrong place raises a Lua error. SetPositionF is missing
  // its third argument, so the error reports #3.
  zeptest::ExpectLuaErrors(L, {
      {"w:SetTag('x')", "bad argument #1 to 'SetTag' (number expected, got string)"},
      {"w:AddChild(SLB.Vector(1, 2))", "bad argument #1 to 'AddChild' (CBaseWidget expected, got Vector)"},
      {"w:SetPositionF(1, 2)", "bad argument #3 to 'SetPositionF' (value expected)"},
      {"w:SetColor(SLB.FloatColor('1 2 3 4'), true)", "(Color expected, got FloatColor)"},
      {"SLB.CImageWidget.SetTexture(w, 'a.png')", "(CImageWidget expected, got CBaseWidget)"},
      {"q:AddAction(w)", "bad argument #1 to 'AddAction' (CBaseAction expected, got CBaseWidget)"},
      {"q:AddAction(nil)", "(CBaseAction expected, got nil)"},
      {"SLB.CMoveToAction(w, 1)", "(value expected)"},
      {"SLB.CCallbackAction(5)", "function expected, got number"},
      {"SLB.CSpriteAnimationWidget('a.png', 2, 0.1, 0)", "(value expected)"},
      {"g_Cast:ToImage(SLB.Color('#FFFFFFFF'))", "(CBaseWidget expected, got Color)"},
      {"g_SoundManager:Play()", "bad argument #1 to 'Play' (value expected)"},
  });
  // After all those errors the widget still works.
  Run("w:SetTag(7) assert(w:GetTag() == 7)");
}

TEST_F(ScriptBindingsTest, HandlesOfDeletedWidgetsAndActionsRaiseErrors) {
  auto* scene = ZEP::veldra::ui::CreateWidget<CBaseWidget>();
  binder::SetGlobal(L, "g_Scene", scene);
  Run(R"(
    kept = SLB.CImageWidget()
    alias = g_Cast:ToImage(kept)
    other = SLB.CBaseWidget()
    callback = SLB.CCallbackAction(function() end)
    q = SLB.CActionQueue()
    q:AddAction(callback)
    kept:Destroy()
    assert(kept:GetTag() == -1, "a destroyed widget lives until the end of the frame")
  )");
  // Destroy only queues the widget; DeleteQueued frees it, which is why kept still answered GetTag
  // in the script above.
  scene->Destroy();
  CWidgetRegistry::Get().DeleteQueued();
  Run("q:Stop()");  // deletes the callback action
  // Every handle to a freed object says "deleted object", including the alias made by a cast and
  // the action that Stop freed.
  zeptest::ExpectLuaErrors(L, {
      {"g_Scene:GetTag()", "calling 'GetTag' on bad self (CBaseWidget expected, got deleted object)"},
      {"kept:SetTexture('a.png')", "calling 'SetTexture' on bad self (CImageWidget expected, got deleted object)"},
      {"alias:GetTag()", "(CBaseWidget expected, got deleted object)"},
      {"other:AddChild(kept)", "bad argument #1 to 'AddChild' (CBaseWidget expected, got deleted object)"},
      {"g_Cast:ToImage(g_Scene)", "(CBaseWidget expected, got deleted object)"},
      {"callback:Start()", "(CCallbackAction expected, got deleted object)"},
  });
  // A dead handle can still be turned into a string that starts with its class name.
  Run("assert(tostring(kept):find('^CImageWidget'))");

  // A widget made later, even at the same address, gets a live handle of its own.
  auto* next = ZEP::veldra::ui::CreateWidget<CBaseWidget>();
  // The new widget may reuse the freed address. SetGlobal must give it a live handle of its own,
  // not the dead one.
  next->SetTag(3);
  binder::SetGlobal(L, "g_Scene", next);
  Run("assert(g_Scene:GetTag() == 3)");
}

TEST_F(ScriptBindingsTest, AnActionHasOneOwner) {
  Run(R"(
    w = SLB.CBaseWidget()
    a = SLB.CMoveToAction(w, 1, SLB.Vector(5, 5))
    q1 = SLB.CActionQueue()
    q2 = SLB.CActionQueue()
    clip = SLB.CClipWidget()
    q1:AddAction(a)
  )");
  // Once the clip's animation holds c, c has an owner, so giving it to q2 later is refused.
  Run("c = SLB.CCallbackAction(function() end) clip:SetAnimationType(AnimationType_ForwardOnce, c)");
  zeptest::ExpectLuaErrors(L, {
      {"q1:AddAction(a)", "bad argument #1 to 'AddAction' (the action already belongs to a queue or widget)"},
      {"q2:AddAction(a)", "the action already belongs to a queue or widget"},
      {"q2:AddAction(c)", "the action already belongs to a queue or widget"},
      {"clip:SetAnimationType(0, c)", "bad argument #2 to 'SetAnimationType' (the action already belongs"},
  });
  auto* q2 = Global<ZEP::veldra::helpers::CActionQueue>("q2");
  ASSERT_NE(q2, nullptr);
  // The refused calls must not have queued anything in q2.
  EXPECT_TRUE(q2->GetPendingActions().empty()) << "the second queue got nothing";
}

TEST_F(ScriptBindingsTest, ColourTextsThatDoNotParseKeepOpaqueWhite) {
  const struct {
    const char* code;
    const char* notice;
  } cases[] = {
      {"assert(SLB.Color('1 2 3'):GetPackedColor() == 0xFFFFFFFF)", "Error: color must contain 4 elements! - 1 2 3"},
      {"assert(SLB.Color('#80FF'):GetPackedColor() == 0xFFFFFFFF)", "Error: color must contain 4 elements! - #80FF"},
      {"assert(SLB.Color('#80FFZZFF'):GetPackedColor() == 0xFFFFFFFF)", "- #80FFZZFF"},
      {"assert(SLB.Color('#'):GetPackedColor() == 0xFFFFFFFF)", "- #\n"},
      {"local c = SLB.FloatColor('bad') assert(c:GetPackedColor() == 0xFFFFFFFF and c.a == 255)", "- bad"},
      {"assert(SLB.FloatColor(''):GetPackedColor() == 0xFFFFFFFF)", "4 elements! - \n"},
  };
  for (const auto& c : cases) {
    // Each bad text prints a notice to stderr and leaves the colour at the opaque white it starts
    // with.
    testing::internal::CaptureStderr();
    Run(c.code);
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find(c.notice), std::string::npos) << c.code << " printed: " << printed;
  }
}

TEST_F(ScriptBindingsTest, CastsAndClassesOfferOnlyTheirOwnMethods) {
  Run(R"(
    local w = SLB.CBaseWidget()
    local e = SLB.CEmmiterWidget(4, "particles/missing.png")
    w:AddChild(e)
    local asBase = w:GetChildByTag(-1, false)
    assert(g_Cast:ToEmmiter(asBase) == e)
    for _, cast in ipairs({"ToVideo", "ToClip", "ToSpriteAnimation", "ToImage"}) do
      assert(g_Cast[cast](g_Cast, asBase) == nil, cast)
    end
    assert(g_Cast:ToImage(nil) == nil)
    assert(SLB.CVideoObject.SetTexture == nil and SLB.CVideoObject.GetTag ~= nil)
    assert(SLB.CSpriteAnimationWidget.SetTexture ~= nil)
    assert(SLB.CCallbackAction.Start ~= nil and SLB.CMoveToAction.Start == nil)
    assert(SLB.CSoundManager() == g_SoundManager, "scripts share the application's manager")
    assert(SLB.CCastHelper() == g_Cast)
  )");
}

// The reference of the Lua interface in docs/ is written from the registrations; this test keeps
// it from drifting. ZEP_WRITE_LUA_REFERENCE=1 writes it anew.
TEST_F(ScriptBindingsTest, TheReferenceMatchesTheRegistrations) {
  const std::string path = std::string(ZEP_SOURCE_DIR) + "/docs/lua-interface.md";
  const std::string generated = Scripts.DescribeInterface();
  if (const char* write = std::getenv("ZEP_WRITE_LUA_REFERENCE"); write != nullptr && *write == '1') {
    // Binary mode keeps line endings unchanged, so the file and the generated text compare byte
    // for byte.
    std::ofstream(path, std::ios::binary) << generated;
  }
  std::ifstream file(path, std::ios::binary);
  std::stringstream stored;
  stored << file.rdbuf();
  EXPECT_EQ(stored.str(), generated) << "run the script tests with ZEP_WRITE_LUA_REFERENCE=1 to write " << path;
}

}  // namespace
