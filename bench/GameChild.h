#pragma once
// What the benchmarks that drive the whole game share: the scene on screen, the title's way into a
// level and the moment a level is at rest after its opening.
#include "ZEP/Application.h"
#include "ZEP/ui/ScenesManager.h"
#include "mahjong/NormalGoalsWindow.h"
#include "mahjong/SceneMahjong.h"
#include "shell/GameHooks.h"
#include "shell/InGameMusic.h"
#include "shell/SceneFactories.h"

namespace zepbench {

// A level of 144 tiles among the shipped ones.
constexpr int kLevelPack = 1;
constexpr int kLevelNumber = 20;

inline ZEP::veldra::ui::CBaseWidget* CurrentScene() {
  auto* scenes = ZEP::veldra::managers::g_ScenesManager;
  return scenes != nullptr ? scenes->GetCurrentScene() : nullptr;
}

// The title's way into a game: its music stops, the in-game music starts, the level is loaded.
inline CSceneMahjong* StartLevel(int pack, int level) {
  ZEP::g_Application->SoundManager.Stop("title");
  GetInGameMusic()->Play(CInGameMusic::kNoTrack);
  auto* scene = dynamic_cast<CSceneMahjong*>(CreateSceneMahjong());
  if (scene == nullptr) return nullptr;
  scene->LoadLevel(pack, level, false);
  GetScenesManager()->SetScene(scene);
  return scene;
}

// A normal level opens with a fade, then its tiles fly in, then the goals window opens: once that
// window stands fully shown, nothing on the screen moves until the player acts (or the hint
// marker comes, ten seconds after the load without a click).
inline bool IsLevelOpened() {
  const CNormalGoalsWindow* goals = GetNormalGoalsWindow();
  return dynamic_cast<CSceneMahjong*>(CurrentScene()) != nullptr && goals != nullptr &&
         goals->GetParent() != nullptr && goals->IsShown() && !goals->IsDisabled() &&
         goals->GetColor().GetA() == 255 && goals->GetScale().x > 0.9999f;
}

}  // namespace zepbench
