// The level flow on a real offscreen frame: a level of the first pack won by mouse clicks where
// its tiles are drawn, the win window's next button clicked into the next level, and the pause
// window's main-menu button (confirmed) leading to the title; the frames are drawn for real.
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelFlowRig.h"
#include "ZEP/Random.h"
#include "SceneMahjongPixelRig.h"
#include "mahjong/GameTile.h"
#include "mahjong/NormalGoalsWindow.h"
#include "mahjong/NormalWinWindow.h"
#include "mahjong/PauseWindow.h"
#include "shell/ConfirmWindow.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

class LevelFlowPixels : public zeptest::LevelFlowRig<zeptest::SceneMahjongPixelsTest> {
 protected:
  // Frames of the loop, one in ten drawn, and the last one.
  void Play(float seconds) {
    for (float t = 0; t < seconds; t += 10 * kStep) {
      RunFrames(std::min(10 * kStep, seconds - t + kStep * 0.5f));
      Draw(Manager->GetRoot());
    }
  }
  void Shot(const char* name) {
    Draw(Manager->GetRoot());
    zeptest::SaveFrameShot(Frame, name);
  }
};

TEST_F(LevelFlowPixels, ALevelIsWonByClicksAndTheWindowsLeadOn) {
  if (!Ready()) return;
  // The deal and the order of the hints follow the generator: seeded, the clicks below are the
  // same whatever ran before in this program.
  SeedRandom(1);
  CSceneMahjong* scene = Start(1, 2);
  ASSERT_NE(scene, nullptr);
  Play(0.15f);
  Shot("flow-opening");
  Play(3.5f);
  CNormalGoalsWindow* goals = GetNormalGoalsWindow();
  ASSERT_TRUE(goals->IsShown());
  Shot("flow-goals");
  ClickButton(goals, CNormalGoalsWindow::kCloseTag);
  Play(0.3f);
  ASSERT_FALSE(goals->IsShown());

  int pairs = 0;
  while (!scene->IsFinished() && pairs < 40) {
    const CPathBuilder::TilePair pair = GetPathBuilder()->FindPair(scene->GetBoard());
    ASSERT_GE(pair.first, 0) << "no free pair after " << pairs << " pairs";
    for (int id : {pair.first, pair.second}) ClickThroughRoot(scene->GetTiles()[static_cast<size_t>(id)]);
    ++pairs;
    ASSERT_EQ(scene->GetSteps(), pairs);
    Play(0.6f);
  }
  ASSERT_TRUE(scene->IsFinished());
  Play(2.5f);
  CNormalWinWindow* win = GetNormalWinWindow();
  ASSERT_TRUE(win->IsShown());
  Shot("flow-win");
  EXPECT_EQ(Player->GetLevelStars(CMahjongPlayer::GetLevelIndex(1, 2)), scene->GetStars());

  ClickButton(win, CWinWindow::kNextTag);
  Play(0.8f);
  CSceneMahjong* next = CurrentScene();
  ASSERT_NE(next, scene);
  EXPECT_EQ(next->GetLevel(), 3);
  Play(3.5f);
  ClickButton(GetNormalGoalsWindow(), CNormalGoalsWindow::kCloseTag);
  Play(0.3f);

  ClickThroughRoot(next->GetChildByTag(SceneMahjongTag_PauseButton));
  Play(0.3f);
  CPauseWindow* pause = GetPauseWindow();
  ASSERT_TRUE(pause->IsShown());
  Shot("flow-pause");
  ClickButton(pause, CPauseWindow::kLeaveMenuTag);
  Play(0.3f);
  CConfirmWindow* dialog = GetConfirmWindow();
  ASSERT_TRUE(dialog->IsShown());
  Shot("flow-leave-question");
  ClickButton(dialog, CConfirmWindow::kYesButton);
  Play(1.2f);
  EXPECT_NE(dynamic_cast<zeptest::TitleStandIn*>(Manager->GetCurrentScene()), nullptr);
}

}  // namespace
