#include "shell/SceneFactories.h"

#include "ZEP/Diagnostics.h"
#include "ZEP/ui/ScenesManager.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "mahjong/SceneMahjong.h"
#include "shell/GameHooks.h"
#include "shell/ScenePreloader.h"
#include "shell/SceneSplash.h"
#include "shell/SceneTitle.h"

using ZEP::veldra::ui::CBaseWidget;
using ZEP::veldra::ui::CreateWidget;

namespace {

// The stand-in factory of a scene this build does not have yet: it says so and makes nothing,
// so the current scene stays.
CBaseWidget* MissingScene(const char* name) {
  ZEP::PrintNotice("The %s scene is not in this build yet", name);
  return nullptr;
}

}  // namespace

CBaseWidget* CreateSceneSplash() { return CreateWidget<CSceneSplash>(); }

CBaseWidget* CreateScenePreloader() { return CreateWidget<CScenePreloader>(); }

CBaseWidget* CreateSceneTitle() { return CreateWidget<CSceneTitle>(); }

CBaseWidget* CreateSceneMahjong() { return CreateWidget<CSceneMahjong>(); }

// Replaced when the nonograms scene lands: a CSceneNonograms that becomes the nonograms scene's
// instance, with its pack and level at -1.
CBaseWidget* CreateSceneNonograms() { return MissingScene("nonograms"); }

void RegisterSceneFactories() {
  ZEP::veldra::managers::SceneFactoryMap& factories = GetScenesManager()->GetSceneFactories();
  factories["splash"] = CreateSceneSplash;
  factories["preloader"] = CreateScenePreloader;
  factories["title"] = CreateSceneTitle;
  factories["mahjong"] = CreateSceneMahjong;
  factories["nonograms"] = CreateSceneNonograms;
}
