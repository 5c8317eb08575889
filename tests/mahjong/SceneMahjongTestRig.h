#pragma once
// A test application for the mahjong scene and its tiles: the game's real Resources seen through
// a private folder (see ResourcesView), the real configuration, and a recording device that keeps
// textures. The scene comes from the real layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZEP/Transform.h"
#include "ZEP/particles/EmmiterWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "support/FakeServices.h"
#include "support/TestApplication.h"
#include "mahjong/GameTile.h"
#include "support/MahjongSetup.h"
#include "mahjong/SceneMahjong.h"
#include "mahjong/TilesAnimator.h"
#include "shell/WindowSlot.h"

namespace zeptest {

class SceneMahjongTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App = MakeWidgetApplication();
    App->Environment.ResourcesPath = View.Path();
    StartRenderer();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(App->Config.LoadFromXML("xml/config.xml"));
  }

  // The renderer on a recording device; a fixture that draws for real starts a window instead.
  virtual void StartRenderer() { StartRecordingRenderer(App); }

  void TearDown() override {
    // The game's windows every scene attaches (goals, win, pause, selection, dialogs) hold
    // textures and fonts of this test's application.
    DestroySlotWindows();
    for (ZEP::veldra::ui::CBaseWidget* widget : Made) widget->Destroy();
    // So do the one animator's emitters.
    ReleaseTilesAnimatorPool();
    ZEP::veldra::ui::CWidgetRegistry::Get().DeleteQueued();
  }

  // A scene (of that class) from the real layout, current, destroyed with the test.
  template <typename SceneType = CSceneMahjong>
  SceneType* MakeScene() {
    SceneType* scene = ZEP::veldra::ui::CreateWidget<SceneType>();
    Made.push_back(scene);
    return scene;
  }

  // A scene with the level text loaded as the editor's level.
  CSceneMahjong* LoadScene(const std::string& levelText, bool relaxed = false) {
    View.WriteTempLevel(levelText);
    CSceneMahjong* scene = MakeScene();
    scene->LoadLevel(-1, -1, relaxed);
    scene->FinishOpeningAtOnce();
    return scene;
  }

  ResourcesView View{ZEP_SOURCE_DIR};
  ZEP::CGameApplication* App = nullptr;
  std::vector<ZEP::veldra::ui::CBaseWidget*> Made;

 public:
  // The middle of a widget on the screen.
  static ZEP::Vector Centre(ZEP::veldra::ui::CBaseWidget* widget) {
    const std::vector<ZEP::Vector>& quad = widget->GetWorldQuad();
    ZEP::Vector sum;
    for (const ZEP::Vector& point : quad) sum = sum + point;
    return quad.empty() ? sum : sum / static_cast<float>(quad.size());
  }

  // A full click (press and release) at a point, as the root hands it to the scene.
  static void Click(CSceneMahjong* scene, const ZEP::Vector& point) {
    scene->OnMouseDown(point, 0);
    scene->OnMouseUp(point, 0);
  }

  // As the play rules hand a taken pair over: removed, on top of every tile.
  static void Take(CGameTile* a, CGameTile* b) {
    for (CGameTile* tile : {a, b}) {
      tile->SetRemoved(true);
      tile->SetLayer(9999999);
    }
  }

  // The sparks alive in the trail emitters of the one animator.
  static int LiveSparks() {
    int live = 0;
    for (const CTilesAnimator::EmitterRecord& record : GetTilesAnimator()->GetEmitterPool())
      if (record.Emitter != nullptr) live += record.Emitter->GetLiveCount();
    return live;
  }

  // Advances the tree in small frame steps, each ended as a rendered frame ends.
  static void Run(CSceneMahjong* scene, float seconds, float step = 0.02f) {
    for (float t = 0.0f; t < seconds; t += step) {
      scene->Update(step);
      ZEP::veldra::ui::EndRenderedFrame(scene);
    }
  }

};

}  // namespace zeptest
