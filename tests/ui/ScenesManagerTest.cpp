// The scenes manager: switching by name with the scene published to scripts and the overlay kept
// in front, unknown names, a switch from inside the tree's update, the statistics overlay, the
// developer keys and the hot reload.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ZEP/ReplayHelper.h"
#include "ZEP/Transform.h"
#include "ZEP/script/Binder.h"
#include "ZEP/script/ScriptManager.h"
#include "ZEP/ui/CursorWidget.h"
#include "ZEP/OperatingSystem.h"
#include "ZEP/ui/ScenesManager.h"
#include "ZEP/ui/TextWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "support/TestApplication.h"
#include "support/TempFolder.h"
#include "platform/FakeWindow.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;
using ZEP::veldra::managers::CScenesManager;
using ZEP::veldra::managers::g_ScenesManager;

namespace {

// A scene that counts its Init calls and builds one child in each, and may run a function from
// its update.
class CountingScene : public CBaseWidget {
 public:
  // Each Init builds a fresh child, so a rebuild shows up both in Inits and in a new Child
  // pointer.
  void Init() override {
    ++Inits;
    Child = CreateWidget<CBaseWidget>();
    AddChild(Child);
  }
  ReturnCodes Update(float seconds) override {
    // Runs before the base update walks the children, which lets a test switch scenes from inside
    // the tree's update.
    if (OnUpdate) OnUpdate();
    return CBaseWidget::Update(seconds);
  }
  int Inits = 0;
  CBaseWidget* Child = nullptr;
  std::function<void()> OnUpdate;
};

class ScenesManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App = zeptest::MakeWidgetApplication(&Clock);
    // Resources point at the temporary folder, so the hot reload reads files the test writes
    // there.
    App->Environment.ResourcesPath = Resources.Path + "/";
    zeptest::StartRecordingRenderer(App);
    // The script manager is created once and reused by later tests; Init runs for every test.
    if (g_ScriptManager == nullptr) g_ScriptManager = new CScriptManager();
    ASSERT_TRUE(g_ScriptManager->Init());
    L = g_ScriptManager->GetState();
    // Scripts see widgets as this class once the engine's classes are bound; bound here so the
    // test does not depend on those registrations.
    binder::Class<CBaseWidget>(L, "CBaseWidget");

    Manager = new CScenesManager();
    // The manager under test is reachable through the global for the rest of the test.
    g_ScenesManager = Manager;
    Manager->CreateRoot();
    // Names are matched exactly; 'Counting' with a capital fails later. Made keeps every scene
    // this factory builds, in order.
    Manager->GetSceneFactories()["counting"] = [this] {
      CountingScene* scene = CreateWidget<CountingScene>();
      Made.push_back(scene);
      return scene;
    };
  }

  void TearDown() override {
    delete Manager;
    // Drains the queue so nothing destroyed here is counted or freed in the next test.
    CWidgetRegistry::Get().DeleteQueued();
  }

  void SetConfig(const std::string& elements) { zeptest::ParseConfig(App, elements); }

  // One rendered frame's end, as the frame-end hook runs it.
  void EndFrame() {
    // The manager's frame end comes before the deletion pass. The hot reload test needs this
    // order, because the old child it destroys is freed in the same call.
    Manager->EndFrame();
    CWidgetRegistry::Get().DeleteQueued();
  }

  CBaseWidget* PublishedScene() {
    lua_getglobal(L, "g_Scene");
    // Reads g_Scene as scripts see it, converted through the bound CBaseWidget type.
    void* object = binder::ToObject(L, -1, binder::TypeKey<CBaseWidget>());
    lua_pop(L, 1);
    return static_cast<CBaseWidget*>(object);
  }

  // Key up as the window procedure delivers it, with Shift held or not.
  void KeyUp(int key, bool shift) {
    // Entry 16 is Shift's key state. It is cleared again after the key, so no later input sees
    // Shift held.
    App->Input.Keys[16] = shift ? 1 : 0;
    Manager->OnKeyUp(key);
    App->Input.Keys[16] = 0;
  }

  zeptest::TempFolder Resources;
  zeptest::FakeTimeManager* Clock = nullptr;
  CGameApplication* App = nullptr;
  lua_State* L = nullptr;
  CScenesManager* Manager = nullptr;
  std::vector<CountingScene*> Made;
};

TEST_F(ScenesManagerTest, ASwitchPublishesTheSceneAndKeepsTheOverlayInFront) {
  CBaseWidget* root = Manager->GetRoot();
  ASSERT_NE(root, nullptr);
  // The root is created at screen width.
  EXPECT_EQ(root->GetSize().x, GetScreenSize().x);
  EXPECT_FALSE(Manager->GetStatisticsOverlay()->IsVisible());

  Manager->SetSceneByName("counting");
  CBaseWidget* first = Manager->GetCurrentScene();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(PublishedScene(), first);
  EXPECT_EQ(first->GetParent(), root);
  EXPECT_TRUE(first->IsUpdatable() && first->IsCatchTouch() && first->IsCatchKeys());
  // The statistics overlay is the last child, so it stays in front of the newly added scene.
  EXPECT_EQ(root->GetChildren().back(), Manager->GetStatisticsOverlay());

  Manager->SetSceneByName("counting");
  CBaseWidget* second = Manager->GetCurrentScene();
  ASSERT_NE(second, first);
  EXPECT_EQ(PublishedScene(), second);
  // The replaced scene is destroyed at the switch but only freed at the frame's end.
  EXPECT_TRUE(first->IsDestroyed());
  EXPECT_FALSE(root->HasChild(first));
  EXPECT_EQ(root->GetChildren().back(), Manager->GetStatisticsOverlay());

  const uint64_t serial = first->GetSerial();
  EndFrame();
  EXPECT_FALSE(CBaseWidget::Exists(first, serial)) << "the old scene is deleted at the end of the frame";
  EXPECT_TRUE(root->HasChild(second));
}

TEST_F(ScenesManagerTest, ANameWithoutASceneIsReportedAndTheCurrentSceneStays) {
  // A factory that exists but returns null is a separate failure from a missing name.
  Manager->GetSceneFactories()["broken"] = [] { return static_cast<CBaseWidget*>(nullptr); };
  Manager->SetSceneByName("counting");
  CBaseWidget* current = Manager->GetCurrentScene();

  const struct {
    const char* Name;
    const char* Message;
  } cases[] = {
      {"", "ERROR: no scene factory for ''"},
      {"nowhere", "ERROR: no scene factory for 'nowhere'"},
      {"Counting", "ERROR: no scene factory for 'Counting'"},
      {"broken", "ERROR: the scene factory for 'broken' made no scene"},
  };
  // Each bad name must print its own error and leave the current scene alive, current and
  // published.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    testing::internal::CaptureStderr();
    Manager->SetSceneByName(c.Name);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(c.Message), std::string::npos);
    EXPECT_EQ(Manager->GetCurrentScene(), current);
    EXPECT_FALSE(current->IsDestroyed());
    EXPECT_EQ(PublishedScene(), current);
  }
}

TEST_F(ScenesManagerTest, ASwitchFromInsideTheUpdateTakesEffectAtTheEndOfTheFrame) {
  Manager->SetSceneByName("counting");
  CountingScene* first = Made.back();
  first->OnUpdate = [this] { Manager->SetSceneByName("counting"); };
  Manager->Update(0.02f);
  first->OnUpdate = nullptr;

  CBaseWidget* root = Manager->GetRoot();
  CBaseWidget* second = Manager->GetCurrentScene();
  ASSERT_NE(second, first);
  EXPECT_FALSE(root->HasChild(first));
  // The new scene is still pending, because the switch happened while the root walked its
  // children.
  EXPECT_FALSE(root->HasChild(second)) << "added while the root walked its children";

  EndFrame();
  EXPECT_TRUE(root->HasChild(second));
  // The overlay's front request waits for the root's next drawing.
  Manager->Draw();
  EXPECT_EQ(root->GetChildren().back(), Manager->GetStatisticsOverlay());
}

TEST_F(ScenesManagerTest, TheOverlayRefreshesOncePerSecondOnlyWhileVisible) {
  SetConfig("<element id='cheats' type='bool' value='true'/>");
  CTextWidget* overlay = Manager->GetStatisticsOverlay();
  EXPECT_EQ(overlay->GetText(), veldra::managers::kStatisticsTemplate);

  // Hidden: a whole second passes without a refresh.
  for (int i = 0; i < 50; ++i) Manager->Update(0.02f);
  EXPECT_EQ(overlay->GetShownText(), veldra::managers::kStatisticsTemplate);

  KeyUp(192, false);
  ASSERT_TRUE(overlay->IsVisible());
  // A second of updates without any draw: finite averages, and the frames counted.
  for (int i = 0; i < 60; ++i) {
    Manager->Update(0.02f);
    if (i == 10) {
      Manager->Draw();
      EndFrame();
    }
  }
  const std::wstring shown = overlay->GetShownText();
  EXPECT_EQ(shown.find(L"%s"), std::wstring::npos) << "every value is filled in";
  EXPECT_NE(shown.find(L"FPS: 1\n"), std::wstring::npos);
  // The fake clock is never moved in this test, so update and draw times show 0.
  EXPECT_NE(shown.find(L"mb\nUpdate: 0\nDraw: 0"), std::wstring::npos);
  EXPECT_EQ(overlay->GetText(), veldra::managers::kStatisticsTemplate) << "the template stays";
  EXPECT_TRUE(std::isfinite(Manager->GetAverageDrawTime()));
  // The working set shifted right by 20 is the figure shown in mb, and it must be above zero.
  EXPECT_GT(ZEP::GetProcessWorkingSetBytes() >> 20, 0u);

  // The next second, with no draw at all, still gives finite numbers.
  for (int i = 0; i < 50; ++i) Manager->Update(0.02f);
  EXPECT_EQ(Manager->GetFramesPerSecond(), 0.0f);
  EXPECT_EQ(Manager->GetAverageDrawTime(), 0.0f);
  EXPECT_NE(overlay->GetShownText().find(L"FPS: 0\n"), std::wstring::npos);
}

TEST_F(ScenesManagerTest, TurnsWhoseFrameIsNotDrawnAreNeitherCountedNorTimed) {
  // One drawn frame of 5 ms, then turns that end without a draw while the clock runs on.
  Manager->Update(0.02f);
  // Draw starts at 100 and the frame ends at 105: one 5 ms drawn frame.
  Clock->Now = 100;
  Manager->Draw();
  Clock->Now = 105;
  EndFrame();
  // 50 turns of 20 ms fill one second without a draw, so only the single drawn frame counts: 1
  // FPS, 5 ms average.
  for (int i = 0; i < 50; ++i) {
    Clock->Now += 20;
    Manager->Update(0.02f);
    EndFrame();
  }
  EXPECT_EQ(Manager->GetFramesPerSecond(), 1.0f);
  EXPECT_FLOAT_EQ(Manager->GetAverageDrawTime(), 5.0f);
}

TEST_F(ScenesManagerTest, DeveloperKeysNeedTheExactCheatsFlagAndTheRootAlwaysHearsTheKey) {
  int rootKeys = 0;
  Manager->GetRoot()->SetEventCallback([&](CBaseWidget*, CBaseWidget_EventType type, CBaseWidget_EventData) {
    if (type == CBaseWidget_EventType_KeyUp) ++rootKeys;
    return ReturnCodes_Ok;
  });
  Manager->SetSceneByName("counting");
  CTextWidget* overlay = Manager->GetStatisticsOverlay();

  // "false", "True" and "1" all leave the developer keys off; only the exact value "true" enables
  // them.
  for (const char* value : {"false", "True", "1"}) {
    SCOPED_TRACE(value);
    SetConfig(std::string("<element id='cheats' type='bool' value='") + value + "'/>");
    rootKeys = 0;
    KeyUp(192, false);
    KeyUp(192, true);
    KeyUp(82, true);
    EXPECT_FALSE(overlay->IsVisible());
    EXPECT_FALSE(Manager->IsHotReloadRequested());
    // The root hears each of the three key ups whatever the flag says.
    EXPECT_EQ(rootKeys, 3);
  }

  SetConfig("<element id='cheats' type='bool' value='true'/>");
  KeyUp(192, true);
  EXPECT_TRUE(overlay->IsVisible()) << "backquote works with Shift too";
  KeyUp(192, false);
  EXPECT_FALSE(overlay->IsVisible());
  KeyUp(82, false);
  EXPECT_FALSE(Manager->IsHotReloadRequested()) << "R needs Shift";
  KeyUp(82, true);
  EXPECT_TRUE(Manager->IsHotReloadRequested());

  CBasePlayer* player = App->Players.GetCurrentPlayer();
  ASSERT_NE(player, nullptr);
  const bool before = player->CustomCursor;
  // The cursor is placed at the current mouse position when it is toggled on; the check below
  // expects x to be 40.
  App->Input.MousePosition = Vector(40, -30, 0);
  KeyUp(75, false);
  EXPECT_EQ(player->CustomCursor, before) << "K needs Shift";
  KeyUp(75, true);
  EXPECT_EQ(player->CustomCursor, !before);
  EXPECT_EQ(Manager->GetCursor()->IsVisible(), player->CustomCursor);
  EXPECT_EQ(Manager->GetCursor()->GetPosition().x, 40.0f);
  KeyUp(75, true);
  EXPECT_EQ(player->CustomCursor, before);
}

TEST_F(ScenesManagerTest, ShiftVSwitchesTheWindowedSizeBetweenTheTwoWidths) {
  auto window = std::make_unique<platform::CFakeWindow>();
  platform::CFakeWindow* fake = window.get();
  App->SetOperatingSystem(std::make_unique<COperatingSystem>(std::move(window)));
  SetConfig("<element id='cheats' type='bool' value='true'/>");
  App->WindowedSize = Vector(1024, 768, 0);
  App->Fullscreen = true;

  // Shift+V swaps the windowed width between 1024 and 1366, keeps the height at 768, leaves
  // fullscreen and resizes the window.
  KeyUp(86, true);
  EXPECT_EQ(App->WindowedSize.x, 1366.0f);
  EXPECT_EQ(App->WindowedSize.y, 768.0f);
  EXPECT_FALSE(App->Fullscreen);
  EXPECT_EQ(fake->Width, 1366);
  KeyUp(86, true);
  EXPECT_EQ(App->WindowedSize.x, 1024.0f);
  EXPECT_EQ(fake->Width, 1024);
}

TEST_F(ScenesManagerTest, AHotReloadRebuildsTheSameSceneAndRereadsTheConfiguration) {
  zeptest::WriteText(Resources / "xml/config.xml",
                     "<elements><element id='cheats' type='bool' value='true'/>"
                     "<element id='kept' type='int' value='7'/></elements>");
  // The in-memory config holds 'dropped', which the file lacks; after the reload only the file's
  // keys may remain.
  SetConfig("<element id='cheats' type='bool' value='true'/><element id='dropped' type='int' value='1'/>");
  Manager->SetSceneByName("counting");
  CountingScene* scene = Made.back();
  CBaseWidget* oldChild = scene->Child;
  const uint64_t oldSerial = oldChild->GetSerial();

  KeyUp(82, true);
  // The key only sets the request; the rebuild runs in the manager's frame end.
  EXPECT_EQ(scene->Inits, 1) << "served at the end of the frame, not at the key";
  EndFrame();

  EXPECT_FALSE(Manager->IsHotReloadRequested());
  EXPECT_EQ(Manager->GetCurrentScene(), scene);
  EXPECT_EQ(scene->Inits, 2);
  // The old child is destroyed by the rebuild and freed by the deletion pass inside the same
  // EndFrame.
  EXPECT_FALSE(CBaseWidget::Exists(oldChild, oldSerial));
  EXPECT_TRUE(scene->HasChild(scene->Child));
  int kept = 0, dropped = 0;
  App->Config.GetInt("kept", &kept);
  App->Config.GetInt("dropped", &dropped);
  EXPECT_EQ(kept, 7);
  // dropped is expected to keep its initial 0, since the reloaded configuration no longer has that
  // key.
  EXPECT_EQ(dropped, 0) << "a key removed from the file is forgotten";
}

TEST_F(ScenesManagerTest, MouseInputIsRecordedBeforeTheRootSeesIt) {
  auto& replay = veldra::helpers::CReplayHelper::Get();
  replay.StartRecording();
  std::size_t recordsSeenByRoot = 0;
  Manager->GetRoot()->SetEventCallback([&](CBaseWidget*, CBaseWidget_EventType, CBaseWidget_EventData) {
    recordsSeenByRoot = replay.GetRecords().size();
    return ReturnCodes_Ok;
  });
  Manager->OnMouseUp(Vector(1, 2, 0), 0);
  replay.StopRecording();
  ASSERT_FALSE(replay.GetRecords().empty());
  // The count the root saw equals the final count, so the mouse-up record was appended before the
  // root's callback ran.
  EXPECT_EQ(recordsSeenByRoot, replay.GetRecords().size());
  EXPECT_EQ(replay.GetRecords().back().Type, veldra::helpers::ReplayEventType_MouseUp);
}

}  // namespace
