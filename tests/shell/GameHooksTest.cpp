// The game's hooks: nothing reaches the tree or the replay before the init hook, the init hook's
// start-up with a missing start scene, the root resized before the tree hears of a restored
// device, the frame end's deletions without a scenes manager, and the scene factories.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ZEP/ReplayHelper.h"
#include "ZEP/Transform.h"
#include "ZEP/script/ScriptManager.h"
#include "ZEP/ui/CursorWidget.h"
#include "ZEP/ui/TextWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "support/TestApplication.h"
#include "support/TempFolder.h"
#include "shell/GameHooks.h"
#include "shell/SceneFactories.h"
#include "shell/SceneSplash.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;
using ZEP::veldra::helpers::CReplayHelper;
using ZEP::veldra::managers::g_ScenesManager;

namespace {

// Notes the root's size at the moment it hears of a device change.
class SizeWitness : public CBaseWidget {
 public:
  // Reads the parent's width before calling the base handler, so the value is what the root held
  // when the change reached this widget; -1 means the witness had no parent.
  void OnRenderChange(RenderChangeType type) override {
    RootWidthSeen = GetParent() != nullptr ? GetParent()->GetSize().x : -1.0f;
    CBaseWidget::OnRenderChange(type);
  }
  // Stays 0 until the first render change reaches the witness.
  float RootWidthSeen = 0.0f;
};

class GameHooksTest : public ::testing::Test {
 protected:
  // Each test starts with no scenes manager and with nothing queued for deletion from an earlier
  // test.
  void SetUp() override {
    App = zeptest::MakeWidgetApplication();
    App->Environment.ResourcesPath = Resources.Path + "/";
    zeptest::StartRecordingRenderer(App);
    // Deleting a null pointer does nothing, so this also holds before the first test; the first
    // test expects the global to read null afterwards.
    delete g_ScenesManager;
    CWidgetRegistry::Get().DeleteQueued();
  }

  void TearDown() override {
    // The replay helper is shared across tests through Get(), so a recording that a test started
    // must not carry into the next test.
    CReplayHelper::Get().StopRecording();
    delete g_ScenesManager;
    CWidgetRegistry::Get().DeleteQueued();
  }

  // The name goes into the attribute as it is, so an empty name gives value=''.
  void SetStartScene(const std::string& name) {
    zeptest::ParseConfig(App, "<element id='start_scene' type='string' value='" + name + "'/>");
  }

  zeptest::TempFolder Resources;
  CGameApplication* App = nullptr;
};

TEST_F(GameHooksTest, BeforeTheInitHookInputReachesNothingAndIsNotRecorded) {
  CReplayHelper& replay = CReplayHelper::Get();
  replay.StartRecording();
  HandleMouseMove();
  HandleMouseDown(0);
  HandleMouseUp(0);
  HandleKeyDown(27);
  HandleKeyUp(27);
  HandleUpdate();
  HandleDraw();
  HandleRenderChange(RenderChangeType_Restored);
  HandleFocusChange(FocusChangeType_Lost);
  // Recording was on, yet with no shell built none of the hooks added a record.
  EXPECT_TRUE(replay.GetRecords().empty());
  EXPECT_EQ(g_ScenesManager, nullptr);

  // The frame end still deletes what is queued.
  CBaseWidget* widget = CreateWidget<CBaseWidget>();
  // The serial is read while the widget is still alive, because Exists is given both the pointer
  // and the serial.
  const uint64_t serial = widget->GetSerial();
  widget->Destroy();
  HandleFrameEnd();
  EXPECT_FALSE(CBaseWidget::Exists(widget, serial));
  EXPECT_EQ(g_ScenesManager, nullptr);
}

TEST_F(GameHooksTest, TheInitHookBuildsTheShellAndSurvivesAMissingStartScene) {
  // Neither name has a factory; the empty name is checked to produce the same message, with ''
  // quoted.
  for (const char* start : {"", "credits"}) {
    SCOPED_TRACE(start);
    SetStartScene(start);
    // Only standard error written during the init hook is captured, so the message is searched in
    // that output alone.
    testing::internal::CaptureStderr();
    HandleInit();
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find(std::string("ERROR: no scene factory for '") + start + "'"), std::string::npos) << printed;

    ASSERT_NE(g_ScenesManager, nullptr);
    ASSERT_NE(g_ScriptManager, nullptr);
    EXPECT_NE(g_ScriptManager->GetState(), nullptr);
    // Starting the scene failed, yet the root, overlay, cursor and factories below are all still
    // built.
    EXPECT_EQ(g_ScenesManager->GetCurrentScene(), nullptr);
    CBaseWidget* root = g_ScenesManager->GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(g_ScenesManager->GetStatisticsOverlay()->GetParent(), root);
    EXPECT_FLOAT_EQ(g_ScenesManager->GetCursor()->GetScale().x, 0.75f);
    for (const char* name : {"splash", "preloader", "title", "mahjong", "nonograms"})
      EXPECT_EQ(g_ScenesManager->GetSceneFactories().count(name), 1u) << name;

    // The loop goes on over an empty tree.
    HandleUpdate();
    HandleDraw();
    HandleFrameEnd();
    // The shell is deleted so that the next round's init hook builds it anew.
    delete g_ScenesManager;
  }
}

TEST_F(GameHooksTest, TheInitHookStartsTheConfiguredScene) {
  SetStartScene("splash");
  HandleInit();
  EXPECT_NE(dynamic_cast<CSceneSplash*>(g_ScenesManager->GetCurrentScene()), nullptr);
}

TEST_F(GameHooksTest, ARestoredDeviceResizesTheRootBeforeTheTreeHearsOfIt) {
  SetStartScene("");
  HandleInit();
  CBaseWidget* root = g_ScenesManager->GetRoot();
  SizeWitness* witness = CreateWidget<SizeWitness>();
  root->AddChild(witness);

  // Only the environment's viewport changes here; the assertion below checks that the root still
  // has its old width, so the test shows a real resize.
  App->Environment.UpdateViewport(Vector(1067, 600, 0), App->CurrentSize);
  const float logical = GetScreenSize().x;
  ASSERT_NE(root->GetSize().x, logical);
  // A lost device comes first and must leave the root's width unchanged.
  HandleRenderChange(RenderChangeType_Lost);
  EXPECT_NE(witness->RootWidthSeen, logical) << "a lost device changes no size";
  HandleRenderChange(RenderChangeType_Restored);
  EXPECT_EQ(witness->RootWidthSeen, logical);
  EXPECT_EQ(root->GetSize().x, logical);
}

TEST_F(GameHooksTest, MouseHooksRecordBeforeTheRootSeesThePointer) {
  SetStartScene("");
  HandleInit();
  CReplayHelper& replay = CReplayHelper::Get();
  replay.StartRecording();
  std::size_t recordsAtRoot = 0;
  // The callback stores the record count at the moment the root sees the event; if it matches the
  // count after the hook returns, the record was written before the root was called.
  g_ScenesManager->GetRoot()->SetEventCallback([&](CBaseWidget*, CBaseWidget_EventType, CBaseWidget_EventData data) {
    recordsAtRoot = replay.GetRecords().size();
    EXPECT_EQ(data.position.x, 12.0f);
    return ReturnCodes_Ok;
  });
  // The hook takes its position from the application's input state, not from an argument.
  App->Input.MousePosition = Vector(12, 34, 0);
  HandleMouseDown(0);
  EXPECT_EQ(recordsAtRoot, replay.GetRecords().size());
  EXPECT_EQ(replay.GetRecords().back().Type, veldra::helpers::ReplayEventType_MouseDown);
  EXPECT_EQ(replay.GetRecords().back().Position.y, 34.0f);
}

TEST_F(GameHooksTest, EachFactoryCallMakesANewRegisteredScene) {
  CBaseWidget* first = CreateSceneSplash();
  CBaseWidget* second = CreateSceneSplash();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first, second);
  EXPECT_TRUE(CWidgetRegistry::Get().IsLive(first));
  EXPECT_TRUE(CWidgetRegistry::Get().IsLive(second));
  // The instance slot points at the most recently made scene.
  EXPECT_EQ(CSceneSplash::GetInstance(), second);

  second->Destroy();
  CWidgetRegistry::Get().DeleteQueued();
  EXPECT_EQ(CSceneSplash::GetInstance(), nullptr) << "the slot never points at a deleted scene";
  // The first scene is destroyed and flushed too, so the test leaves no live widget behind.
  first->Destroy();
  CWidgetRegistry::Get().DeleteQueued();
}

}  // namespace
