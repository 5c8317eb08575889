#pragma once
// The factories of the named scenes, which the init hook registers with the scenes manager.
// Each builds its scene, runs its Init and hands it to the widget registry; null when the scene
// could not be made.
#include <string>

#include "ZEP/ui/BaseWidget.h"

ZEP::veldra::ui::CBaseWidget* CreateSceneSplash();
ZEP::veldra::ui::CBaseWidget* CreateScenePreloader();
ZEP::veldra::ui::CBaseWidget* CreateSceneTitle();
ZEP::veldra::ui::CBaseWidget* CreateSceneMahjong();
ZEP::veldra::ui::CBaseWidget* CreateSceneNonograms();
// The level editor; the caller loads a level into it and makes it the current scene.
ZEP::veldra::ui::CBaseWidget* CreateSceneMahjongEditor();

// Registers the five factories under "splash", "preloader", "title", "mahjong" and "nonograms",
// replacing earlier ones of those names.
void RegisterSceneFactories();
// Whether RegisterSceneFactories registers a scene of that name.
bool IsSceneName(const std::string& name);
