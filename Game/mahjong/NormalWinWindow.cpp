/*
 * Shows a won level's result. SetResult reads the step tasks from the current mahjong scene and
 * fills each star line with the steps taken when that star was earned, or with the missed limit
 * when it was not. It then toggles the star pictures and plays the sound for the star count.
 */
#include "mahjong/NormalWinWindow.h"

#include "ZEP/Application.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "mahjong/LevelWindows.h"
#include "mahjong/SceneMahjong.h"
#include "shell/WindowControls.h"
#include "shell/WindowSlot.h"

using namespace ZEP::veldra::ui;

namespace {
constexpr int kStarCount = 3;
}

void CNormalWinWindow::Init() {
  InitFromLayout(kLayoutFile);
  GoldLabel = dynamic_cast<CTextWidget*>(GetChildByTag(kGoldTag));
  TwoStarsLabel = dynamic_cast<CTextWidget*>(GetChildByTag(kTwoStarsTag));
  ThreeStarsLabel = dynamic_cast<CTextWidget*>(GetChildByTag(kThreeStarsTag));
}

void CNormalWinWindow::SetResult(int goldTaken, int steps, int stars) {
  const CSceneMahjong* scene = CSceneMahjong::GetCurrent();
  // Without a current scene, the missed lines show 0.
  const int maxStepTask = scene ? scene->GetMaxStepTask() : 0;
  const int minStepTask = scene ? scene->GetMinStepTask() : 0;
  FillLabel(GoldLabel, goldTaken);
  if (stars >= 2) {
    FillLabel(TwoStarsLabel, "normal_win_goals_2", steps);
  } else {
    FillLabel(TwoStarsLabel, "normal_win_goals_2_failed", maxStepTask);
  }
  if (stars >= 3) {
    FillLabel(ThreeStarsLabel, "normal_win_goals_3", steps);
  } else {
    FillLabel(ThreeStarsLabel, "normal_win_goals_3_failed", minStepTask);
  }
  // For stars = 2, pictures 1 and 2 and missed picture 13 are shown, and picture 3 and missed
  // pictures 11 and 12 are hidden.
  for (int i = 0; i < kStarCount; ++i) {
    SetShown(GetChildByTag(kFirstStarTag + i), stars > i);
    SetShown(GetChildByTag(kFirstMissedStarTag + i), stars <= i);
  }
  // The sound name carries the star count; for example, 3 stars plays "level_3".
  PlaySound("level_" + std::to_string(stars));
}

void CNormalWinWindow::PlaySound(const std::string& name) {
  if (ZEP::g_Application) ZEP::g_Application->SoundManager.Play(name);
}

CNormalWinWindow* CreateNormalWinWindow() { return CreateWidget<CNormalWinWindow>(); }

CNormalWinWindow* GetNormalWinWindow() { return GetWindowSlot(CreateNormalWinWindow); }
