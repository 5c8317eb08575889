#include "shell/SceneFactories.h"

#include "ZEP/Diagnostics.h"
#include "ZEP/ui/ScenesManager.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "mahjong/SceneMahjong.h"
#include "mahjong/editor/SceneMahjongEditor.h"
#include "nonograms/SceneNonograms.h"
#include "shell/GameHooks.h"
#include "shell/ScenePreloader.h"
#include "shell/SceneSplash.h"
#include "shell/SceneTitle.h"

using ZEP::veldra::ui::CBaseWidget;
using ZEP::veldra::ui::CreateWidget;

CBaseWidget* CreateSceneSplash() { return CreateWidget<CSceneSplash>(); }

CBaseWidget* CreateScenePreloader() { return CreateWidget<CScenePreloader>(); }

CBaseWidget* CreateSceneTitle() { return CreateWidget<CSceneTitle>(); }

CBaseWidget* CreateSceneMahjong() { return CreateWidget<CSceneMahjong>(); }

CBaseWidget* CreateSceneMahjongEditor() { return CreateWidget<CSceneMahjongEditor>(); }

// A new nonograms scene becomes the instance, with its pack and level at -1.
CBaseWidget* CreateSceneNonograms() { return CreateWidget<CSceneNonograms>(); }

void RegisterSceneFactories() {
  ZEP::veldra::managers::SceneFactoryMap& factories = GetScenesManager()->GetSceneFactories();
  factories["splash"] = CreateSceneSplash;
  factories["preloader"] = CreateScenePreloader;
  factories["title"] = CreateSceneTitle;
  factories["mahjong"] = CreateSceneMahjong;
  factories["nonograms"] = CreateSceneNonograms;
}
