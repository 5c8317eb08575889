/*
 * Builds the game's scenes through the widget registry and maps five of them to names for the
 * scenes manager. One table feeds both RegisterSceneFactories and IsSceneName, so the two always
 * agree. The mahjong editor has a factory but no name, so only a direct call makes it.
 */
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

namespace {
struct NamedScene {
  const char* Name;
  CBaseWidget* (*Create)();
};
// Names are compared exactly, case included; an entry added here is both registered and recognised
// by name.
constexpr NamedScene kNamedScenes[] = {{"splash", CreateSceneSplash},
                                       {"preloader", CreateScenePreloader},
                                       {"title", CreateSceneTitle},
                                       {"mahjong", CreateSceneMahjong},
                                       {"nonograms", CreateSceneNonograms}};
}  // namespace

void RegisterSceneFactories() {
  ZEP::veldra::managers::SceneFactoryMap& factories = GetScenesManager()->GetSceneFactories();
  // Assigning through operator[] replaces a factory already stored under that name, so a second
  // call still leaves one entry per name.
  for (const NamedScene& scene : kNamedScenes) factories[scene.Name] = scene.Create;
}

// A linear scan over the table: "title" gives true, while "Title" and "editor" give false.
bool IsSceneName(const std::string& name) {
  for (const NamedScene& scene : kNamedScenes)
    if (name == scene.Name) return true;
  return false;
}
