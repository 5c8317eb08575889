// A level of the first pack played to the win by mouse clicks on a real offscreen frame: each
// pair is pressed and released where its tiles are drawn, the frames are drawn for real, and the
// stars end up in the saved profile.
#include <gtest/gtest.h>

#include "MahjongPlayRig.h"
#include "SceneMahjongPixelRig.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

class MahjongPlayPixels : public zeptest::MahjongPlayRig<zeptest::SceneMahjongPixelsTest> {};

TEST_F(MahjongPlayPixels, ALevelIsClickedThroughToTheWin) {
  if (!Ready()) return;
  zeptest::PlayScene* scene = LoadGameLevel(1, 2);
  ASSERT_EQ(scene->GetTiles().size(), 36u);
  Draw(scene);
  zeptest::SaveFrameShot(Frame, "mahjong-level-start");

  int pairs = 0;
  while (!scene->IsFinished() && pairs < 40) {
    const CPathBuilder::TilePair pair = GetPathBuilder()->FindPair(scene->GetBoard());
    ASSERT_GE(pair.first, 0) << "no free pair after " << pairs << " pairs";
    for (int id : {pair.first, pair.second}) {
      const Vector at = Centre(Tile(scene, id));
      scene->OnMouseMove(at);
      scene->OnMouseDown(at, 0);
      scene->OnMouseUp(at, 0);
    }
    ++pairs;
    ASSERT_EQ(scene->GetSteps(), pairs);
    if (pairs == 3) {
      Run(scene, 0.2f);
      Draw(scene);
      zeptest::SaveFrameShot(Frame, "mahjong-pair-in-flight");
    }
    Run(scene, 0.6f);
    Draw(scene);
  }
  ASSERT_TRUE(scene->IsFinished());
  Run(scene, 2.0f);
  Draw(scene);
  zeptest::SaveFrameShot(Frame, "mahjong-level-won");
  EXPECT_EQ(scene->NormalWins, 1);
  const int stars = scene->GetStars();
  EXPECT_GE(stars, 1);

  App->Players.LoadAll();
  auto* reloaded = dynamic_cast<CMahjongPlayer*>(App->Players.GetCurrentPlayer());
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(reloaded->GetLevelStars(CMahjongPlayer::GetLevelIndex(1, 2)), stars);
}

TEST_F(MahjongPlayPixels, TheTutorialPanelShowsOverTheBoard) {
  if (!Ready()) return;
  zeptest::PlayScene* scene = LoadGameLevel(1, 1);
  scene->StartTutorial();
  Run(scene, 0.5f);
  Draw(scene);
  zeptest::SaveFrameShot(Frame, "mahjong-tutorial");
  // The panel's dark body covers the board's lower middle where the background was light.
  CBaseWidget* area = scene->GetTutorial().GetArea();
  ASSERT_TRUE(area->IsVisible());
  const uint32_t inside = At(Centre(area) + Vector(-300, 0, 0));
  scene->GetTutorial().GetArea()->SetVisible(false);
  Draw(scene);
  EXPECT_NE(At(Centre(area) + Vector(-300, 0, 0)), inside);
}

}  // namespace
