// The board scene's level flow under a scenes manager: the opening, the next level and a restart
// in fresh scenes, the final comics and credits, the title, the pause and its questions, the
// tile-set change, the developer keys and dragging; and what the goals and win windows show, with
// every button inside its window, and the pause clear of the tutorial's note.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "LevelFlowRig.h"
#include "support/PngPicture.h"
#include "ZEP/ui/ButtonWidget.h"
#include "ZEP/ui/TextWidget.h"
#include "mahjong/GameTile.h"
#include "mahjong/LevelFile.h"
#include "support/QuadBounds.h"
#include "mahjong/LevelWindows.h"
#include "mahjong/NormalGoalsWindow.h"
#include "mahjong/NormalWinWindow.h"
#include "mahjong/PauseWindow.h"
#include "mahjong/RelaxedGoalsWindow.h"
#include "mahjong/RelaxedWinWindow.h"
#include "mahjong/TilesAnimator.h"
#include "shell/Comics.h"
#include "shell/ConfirmWindow.h"
#include "shell/CreditsWindow.h"
#include "shell/SelectLevelWindow.h"
#include "shell/SelectPackWindow.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

class LevelFlowTest : public zeptest::LevelFlowRig<zeptest::SceneMahjongTest> {
 protected:
  // The confirm dialog's answer, clicked once its opening has run.
  void Answer(bool yes) {
    CConfirmWindow* dialog = GetConfirmWindow();
    ASSERT_TRUE(dialog->IsShown());
    RunFrames(0.3f);
    ClickButton(dialog, yes ? CConfirmWindow::kYesButton : CConfirmWindow::kNoButton);
    RunFrames(0.3f);
  }

  // The pause window opened with Esc and its opening run (a goals window still up is closed
  // first: it would take the Esc).
  CPauseWindow* Pause(CSceneMahjong* scene) {
    for (CWindowWidget* goals : {static_cast<CWindowWidget*>(GetNormalGoalsWindow()),
                                 static_cast<CWindowWidget*>(GetRelaxedGoalsWindow())}) {
      if (goals->IsShown()) goals->Hide();
    }
    RunFrames(0.3f);
    scene->OnKeyUp(27);
    RunFrames(0.3f);
    return GetPauseWindow();
  }

  static std::wstring Shown(CBaseWidget* window, int tag) {
    auto* label = dynamic_cast<CTextWidget*>(window->GetChildByTag(tag));
    return label ? label->GetShownText() : L"<missing>";
  }
};

TEST_F(LevelFlowTest, TheOpeningFadesFliesTheTilesInAndShowsTheGoals) {
  CSceneMahjong* scene = Start(1, 2);
  ASSERT_NE(scene, nullptr);
  CBaseWidget* overlay = scene->GetOverlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->IsVisible());
  EXPECT_TRUE(overlay->IsCatchTouch());
  for (CGameTile* tile : scene->GetTiles()) EXPECT_FALSE(tile->IsVisible());

  RunOpening();
  EXPECT_FALSE(overlay->IsVisible());
  EXPECT_FALSE(overlay->IsCatchTouch());
  for (CGameTile* tile : scene->GetTiles()) {
    EXPECT_TRUE(tile->IsVisible());
    EXPECT_EQ(tile->CBaseWidget::GetPosition(), tile->GetPosition());
  }
  CNormalGoalsWindow* goals = GetNormalGoalsWindow();
  EXPECT_TRUE(goals->IsShown());
  EXPECT_EQ(goals->GetParent(), scene->GetWindowLayer());
  // The persistent windows sit in this scene's layers; the scene's buttons are its own.
  EXPECT_EQ(GetNormalWinWindow()->GetParent(), scene->GetWindowLayer());
  EXPECT_EQ(GetPauseWindow()->GetParent(), scene->GetPauseParent());
  EXPECT_NE(scene->GetShuffleButton(), GetNormalWinWindow()->GetChildByTag(101));
}

struct FlowCase {
  const char* name;
  int pack, level;
  bool restart;
  int nextPack, nextLevel;
};

class LevelFlowCases : public LevelFlowTest, public testing::WithParamInterface<FlowCase> {};

TEST_P(LevelFlowCases, TheLevelLoadsInAFreshSceneThatStaysCurrent) {
  const FlowCase& c = GetParam();
  CSceneMahjong* old = Start(c.pack, c.level);
  const uint64_t serial = old->GetSerial();
  RunOpening();
  if (c.restart) {
    old->RestartLevel();
  } else {
    old->NextLevel();
  }
  RunFrames(0.1f);
  EXPECT_TRUE(old->GetOverlay()->IsVisible());
  EXPECT_TRUE(old->GetOverlay()->IsCatchTouch());
  RunFrames(0.3f);

  CSceneMahjong* next = CurrentScene();
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(CBaseWidget::Exists(old, serial));
  EXPECT_EQ(CSceneMahjong::GetCurrent(), next);
  EXPECT_EQ(next->GetPack(), c.nextPack);
  EXPECT_EQ(next->GetLevel(), c.nextLevel);
  EXPECT_EQ(next->GetSteps(), 0);
  EXPECT_FALSE(next->GetTutorial().IsActive());
  // The windows moved with the level and are listed once.
  EXPECT_EQ(GetNormalWinWindow()->GetParent(), next->GetWindowLayer());
  EXPECT_EQ(CountIn(next->GetWindowLayer(), GetNormalWinWindow()), 1);
  EXPECT_EQ(GetPauseWindow()->GetParent(), next->GetPauseParent());
}

INSTANTIATE_TEST_SUITE_P(Flow, LevelFlowCases,
                         testing::Values(FlowCase{"LastOfPackLeadsToTheNextPack", 1, 20, false, 2, 1},
                                         FlowCase{"NextInThePack", 1, 5, false, 1, 6},
                                         FlowCase{"RestartReloadsTheSameLevel", 1, 1, true, 1, 1}),
                         [](const testing::TestParamInfo<FlowCase>& info) { return info.param.name; });

TEST_F(LevelFlowTest, TheWinWindowsNextGoesFromLevel19ToLevel20AndThenToTheNextPack) {
  SetConfig("levels_in_pack", "int", "20");
  CSceneMahjong* scene = Start(1, 19);
  ASSERT_NE(scene, nullptr);
  const struct {
    int pack, level;
  } expected[] = {{1, 20}, {2, 1}};
  for (const auto& next : expected) {
    RunOpening();
    GetNormalGoalsWindow()->Hide();
    RunFrames(0.3f);
    scene->CheckEndOfMove(true);
    RunFrames(3.0f);
    ASSERT_TRUE(GetNormalWinWindow()->IsShown());
    ClickButton(GetNormalWinWindow(), CWinWindow::kNextTag);
    RunFrames(0.8f);
    ASSERT_NE(CurrentScene(), scene);
    scene = CurrentScene();
    EXPECT_EQ(scene->GetPack(), next.pack);
    EXPECT_EQ(scene->GetLevel(), next.level);
    // The board is that level's file.
    EXPECT_EQ(scene->GetTiles().size(), ReadMahjongLevel(GetLevelPath(next.pack, next.level)).Objects.size());
  }
}

TEST_F(LevelFlowTest, PastTheLastLevelComeTheFinalComicsThenTheCreditsThenTheTitle) {
  SetConfig("levels_count", "int", "3");
  CSceneMahjong* scene = Start(1, 3);
  RunOpening();
  scene->NextLevel();
  RunFrames(0.4f);
  ASSERT_EQ(CurrentScene(), scene);
  CComics* comics = nullptr;
  for (CBaseWidget* child : scene->GetChildren())
    if (auto* found = dynamic_cast<CComics*>(child)) comics = found;
  ASSERT_NE(comics, nullptr);
  ASSERT_GT(comics->GetPageCount(), 0);

  // The last page's click closes the comics, which is then deleted: it is read only while it exists.
  const int pages = comics->GetPageCount();
  const uint64_t serial = comics->GetSerial();
  for (int page = 0; page < pages + 1 && !GetCreditsWindow()->IsShown(); ++page) {
    RunFrames(1.5f);
    if (!CBaseWidget::Exists(comics, serial)) break;
    comics->OnButton(comics->GetButton(), CButtonWidget_EventType_Click);
  }
  RunFrames(1.0f);
  CCreditsWindow* credits = GetCreditsWindow();
  ASSERT_TRUE(credits->IsShown());
  EXPECT_EQ(credits->GetParent(), scene);

  ClickButton(credits, CCreditsWindow::kCloseTag);
  RunFrames(1.0f);
  EXPECT_NE(dynamic_cast<zeptest::TitleStandIn*>(Manager->GetCurrentScene()), nullptr);
  EXPECT_EQ(CSceneMahjong::GetCurrent(), nullptr);
}

TEST_F(LevelFlowTest, WithoutALevelsCountTheShippedLevelsCount) {
  SetConfig("levels_count", "int", "0");
  int files = 0;
  const std::filesystem::path levels = std::string(ZEP_SOURCE_DIR) + "/Resources/xml/levels";
  for (int pack = 1; std::filesystem::exists(levels / std::to_string(pack) / "1.xml"); ++pack)
    for (int level = 1; std::filesystem::exists(levels / std::to_string(pack) / (std::to_string(level) + ".xml")); ++level)
      ++files;
  EXPECT_EQ(CSceneMahjong::GetLevelsCount(), files);
}

TEST_F(LevelFlowTest, EscAndFocusLossPauseOnceAndNeverUnderAModalWindow) {
  CSceneMahjong* scene = Start(1, 2);
  RunOpening();
  CPauseWindow* pause = GetPauseWindow();
  // The goals window takes Esc for itself, and losing focus does not pause under it.
  ASSERT_TRUE(GetNormalGoalsWindow()->IsShown());
  scene->OnFocusChange(FocusChangeType_Lost);
  EXPECT_FALSE(pause->IsShown());
  scene->OnKeyUp(27);
  RunFrames(0.3f);
  EXPECT_FALSE(GetNormalGoalsWindow()->IsShown());
  EXPECT_FALSE(pause->IsShown());

  scene->OnKeyUp(27);
  EXPECT_TRUE(pause->IsShown());
  RunFrames(0.3f);
  scene->OnFocusChange(FocusChangeType_Lost);
  scene->OnKeyUp(27);  // the pause itself takes this one: it continues
  RunFrames(0.3f);
  EXPECT_FALSE(pause->IsShown());
  EXPECT_EQ(CountIn(scene->GetPauseParent(), pause), 1);
  scene->OnFocusChange(FocusChangeType_Lost);
  EXPECT_TRUE(pause->IsShown());
}

TEST_F(LevelFlowTest, FivePausesLeaveOneCopyOfEachSelectionWindow) {
  CSceneMahjong* scene = Start(1, 2);
  RunOpening();
  for (int i = 0; i < 5; ++i) {
    CPauseWindow* pause = Pause(scene);
    ClickButton(pause, CPauseWindow::kContinueTag);
    RunFrames(0.3f);
  }
  EXPECT_EQ(CountIn(scene->GetWindowLayer(), GetSelectLevelWindow()), 1);
  EXPECT_EQ(CountIn(scene->GetWindowLayer(), GetSelectPackWindow()), 1);
}

TEST_F(LevelFlowTest, ThePauseAsksBeforeLeavingAndNoKeepsItOpen) {
  CSceneMahjong* scene = Start(1, 4);
  RunOpening();
  CPauseWindow* pause = Pause(scene);

  ClickButton(pause, CPauseWindow::kRestartTag);
  Answer(false);
  EXPECT_TRUE(pause->IsShown());
  EXPECT_EQ(pause->GetChoice(), CPauseWindow::Choice_Continue);

  // Leaving for the selection closes the pause and opens the level window on this pack.
  ClickButton(pause, CPauseWindow::kLeaveLevelTag);
  Answer(true);
  EXPECT_FALSE(pause->IsShown());
  CSelectLevelWindow* levels = GetSelectLevelWindow();
  EXPECT_TRUE(levels->IsShown());
  EXPECT_TRUE(levels->IsInGame());
  EXPECT_EQ(levels->GetPack(), 0);
  EXPECT_EQ(levels->GetCurrentLevel(), 4);
  EXPECT_EQ(CurrentScene(), scene);

  // Choosing a level there starts it in a fresh scene.
  levels->Hide();
  RunFrames(0.3f);
  scene->StartLevel(1, 3);
  RunFrames(0.4f);
  ASSERT_NE(CurrentScene(), scene);
  EXPECT_EQ(CurrentScene()->GetLevel(), 3);

  // The main menu, once confirmed, leads to the title.
  scene = CurrentScene();
  RunOpening();
  pause = Pause(scene);
  ClickButton(pause, CPauseWindow::kLeaveMenuTag);
  Answer(true);
  RunFrames(1.0f);
  EXPECT_NE(dynamic_cast<zeptest::TitleStandIn*>(Manager->GetCurrentScene()), nullptr);
}

TEST_F(LevelFlowTest, TheLevelsWindowsKeepTheirButtonsInsideAndThePauseClearOfTheTutorialNote) {
  CSceneMahjong* scene = Start(1, 2);
  RunOpening();
  using Box = zeptest::QuadBounds;
  auto box = [](CBaseWidget* widget) { return Box::Of(widget); };
  // Each window open in turn: every button of it lies inside its box (the play button of a goals
  // window too, on whichever panel).
  for (CWindowWidget* window : {static_cast<CWindowWidget*>(GetNormalGoalsWindow()),
                                static_cast<CWindowWidget*>(GetRelaxedGoalsWindow()),
                                static_cast<CWindowWidget*>(GetNormalWinWindow()),
                                static_cast<CWindowWidget*>(GetRelaxedWinWindow()),
                                static_cast<CWindowWidget*>(GetPauseWindow())}) {
    // The relaxed goals window belongs to no scene until a relaxed level shows it.
    if (window->GetParent() == nullptr) scene->AddChild(window);
    if (!window->IsShown()) window->Show();
    RunFrames(0.5f);
    const Box outer = box(window);
    ASSERT_GT(outer.Right - outer.Left, 300.0f) << window->GetName() << " is open";
    std::vector<CBaseWidget*> pending(window->GetChildren().begin(), window->GetChildren().end());
    while (!pending.empty()) {
      CBaseWidget* widget = pending.back();
      pending.pop_back();
      pending.insert(pending.end(), widget->GetChildren().begin(), widget->GetChildren().end());
      if (dynamic_cast<CButtonWidget*>(widget) == nullptr) continue;
      const Box inner = box(widget);
      EXPECT_TRUE(outer.Contains(inner))
          << window->GetName() << ": " << widget->GetName() << " " << inner.Describe() << " in " << outer.Describe();
    }
    window->Hide();
    RunFrames(0.5f);
  }

  // The tutorial's note lies below the pause window that opens over it: the top row of the note's
  // rim, down the middle of its picture, comes a few pixels below the bottom row of the window
  // panel's rim (their soft shadows may overlap). Both pictures are drawn at their own height.
  CPauseWindow* pause = Pause(scene);
  ASSERT_TRUE(pause->IsShown());
  auto* notePanel = dynamic_cast<CImageWidget*>(scene->GetTutorial().GetArea()->GetChildByName("panel"));
  auto* pausePanel = dynamic_cast<CImageWidget*>(pause->GetChildByName("panel"));
  ASSERT_TRUE(notePanel && pausePanel);
  auto opaqueRows = [](CImageWidget* panel) {
    const zeptest::PngPicture picture = zeptest::ReadPng(std::string(ZEP_SOURCE_DIR) + "/Resources/" + panel->GetTextureName());
    std::pair<int, int> rows{-1, -1};
    for (uint32_t y = 0; picture.Read && y < picture.Height; ++y)
      if (picture.Alpha(picture.Width / 2, y) >= 128) {
        if (rows.first < 0) rows.first = static_cast<int>(y);
        rows.second = static_cast<int>(y);
      }
    return rows;
  };
  const auto [noteFirst, noteLast] = opaqueRows(notePanel);
  const auto [pauseFirst, pauseLast] = opaqueRows(pausePanel);
  ASSERT_GE(noteFirst, 0);
  ASSERT_GE(pauseLast, 0);
  ASSERT_FLOAT_EQ(box(pausePanel).Bottom - box(pausePanel).Top, 500.0f);
  EXPECT_GE(box(notePanel).Top + noteFirst, box(pausePanel).Top + pauseLast + 1 + 4);
}

TEST_F(LevelFlowTest, AConfirmedRestartFromThePauseDealsTheLevelAfreshInANewScene) {
  const size_t fileTiles = ReadMahjongLevel(GetLevelPath(1, 4)).Objects.size();
  for (bool relaxed : {false, true}) {
    CSceneMahjong* scene = Start(1, 4, relaxed);
    ASSERT_NE(scene, nullptr);
    const uint64_t serial = scene->GetSerial();
    const int fullCharge = scene->GetShuffleCharge();
    RunOpening();
    GetNormalGoalsWindow()->Hide();
    GetRelaxedGoalsWindow()->Hide();
    RunFrames(0.3f);
    // Play that the restart must undo: two pairs taken, the shuffle used, a tile selected.
    ASSERT_TRUE(TakeAnyPair(scene));
    RunFrames(1.0f);
    ASSERT_TRUE(TakeAnyPair(scene));
    RunFrames(1.0f);
    scene->OnShuffleButton();
    RunFrames(2.0f);
    const CPathBuilder::TilePair pair = GetPathBuilder()->FindPair(scene->GetBoard());
    ASSERT_GE(pair.first, 0);
    ClickTile(scene, pair.first);
    ASSERT_EQ(scene->GetSteps(), 2) << relaxed;
    ASSERT_NE(scene->GetSelectedTileId(), -1);

    CPauseWindow* pause = Pause(scene);
    ClickButton(pause, CPauseWindow::kRestartTag);
    EXPECT_EQ(GetConfirmWindow()->GetParent(), pause);
    Answer(true);
    // Once the pause has closed, the leaving fade covers the board and takes its clicks; then a
    // new scene takes over.
    for (float t = 0.0f; t < 1.0f && !scene->GetOverlay()->IsVisible(); t += kStep) RunFrames(kStep);
    EXPECT_FALSE(pause->IsShown());
    ASSERT_EQ(CurrentScene(), scene);
    EXPECT_TRUE(scene->GetOverlay()->IsVisible());
    EXPECT_TRUE(scene->GetOverlay()->IsCatchTouch());
    RunFrames(0.5f);
    CSceneMahjong* again = CurrentScene();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again, scene);
    EXPECT_FALSE(CBaseWidget::Exists(scene, serial));
    EXPECT_EQ(CSceneMahjong::GetCurrent(), again);
    EXPECT_EQ(again->GetPack(), 1);
    EXPECT_EQ(again->GetLevel(), 4);
    EXPECT_EQ(again->IsRelaxed(), relaxed);
    EXPECT_EQ(again->GetSteps(), 0);
    EXPECT_EQ(again->GetGoldTaken(), 0);
    EXPECT_EQ(again->GetSelectedTileId(), -1);
    EXPECT_EQ(again->GetShuffleCharge(), fullCharge);
    EXPECT_FALSE(again->IsFinished());
    ASSERT_EQ(again->GetTiles().size(), fileTiles);
    for (const BoardTile& tile : again->GetBoard().Tiles) EXPECT_TRUE(tile.IsInPlay());
    for (CGameTile* tile : again->GetTiles()) {
      EXPECT_FALSE(tile->IsRemoved());
      EXPECT_FALSE(tile->IsSelected());
    }
    // The level opens again: the goals of its mode come up once the tiles have flown in.
    RunOpening();
    EXPECT_TRUE(relaxed ? GetRelaxedGoalsWindow()->IsShown() : GetNormalGoalsWindow()->IsShown());
    EXPECT_EQ(pause->GetParent(), again->GetPauseParent());
    EXPECT_FALSE(pause->IsShown());
  }
}

TEST_F(LevelFlowTest, AnEditorLevelOpensTheSelectionOnTheFirstPack) {
  View.CopyTempLevel("pyramid_144.xml");
  CSceneMahjong* scene = Start(-1, -1);
  RunOpening();
  CPauseWindow* pause = Pause(scene);
  pause->ShowLevelSelection();
  EXPECT_EQ(GetSelectLevelWindow()->GetPack(), 0);
  EXPECT_EQ(GetSelectLevelWindow()->GetCurrentLevel(), 1);
}

TEST_F(LevelFlowTest, ANewTileSetRetexturesEveryTileAfterThePause) {
  CSceneMahjong* scene = Start(1, 2);
  RunOpening();
  ASSERT_EQ(scene->GetTileSet(), 1);
  Player->SetCurrentSet(2);
  CPauseWindow* pause = Pause(scene);
  ClickButton(pause, CPauseWindow::kContinueTag);
  RunFrames(0.3f);
  EXPECT_EQ(scene->GetTileSet(), 2);
  RunFrames(5.0f);
  for (CGameTile* tile : scene->GetTiles()) {
    EXPECT_EQ(tile->GetTileSet(), 2);
    EXPECT_EQ(tile->CBaseWidget::GetPosition(), tile->GetPosition());
  }
}

TEST_F(LevelFlowTest, DeveloperKeysNeedCheats) {
  CSceneMahjong* scene = Start(1, 2);
  RunOpening();
  GetNormalGoalsWindow()->Hide();
  RunFrames(0.3f);
  const int index = CMahjongPlayer::GetLevelIndex(1, 2);
  for (int key : {0x72, 0x55, 0x53}) scene->OnKeyUp(key);
  EXPECT_FALSE(scene->IsFinished());
  EXPECT_FALSE(scene->IsShuffling());
  EXPECT_EQ(Player->GetLevelStars(index), 0);

  SetConfig("cheats", "bool", "true");
  const int charge = scene->GetShuffleCharge();
  scene->OnKeyUp(0x53);
  EXPECT_TRUE(scene->IsShuffling());
  EXPECT_EQ(scene->GetShuffleCharge(), charge);
  RunFrames(3.0f);
  scene->OnKeyUp(0x55);
  EXPECT_TRUE(scene->IsFinished());
  EXPECT_EQ(Player->GetLevelStars(index), 3);
  RunFrames(3.0f);
  EXPECT_TRUE(GetNormalWinWindow()->IsShown());
}

TEST_F(LevelFlowTest, TheBoardDragsOnlyWhenScaledAndStaysInItsBox) {
  CSceneMahjong* scene = Start(1, 20);
  RunOpening();
  GetNormalGoalsWindow()->Hide();
  RunFrames(0.3f);
  CBaseWidget* container = scene->GetTilesContainer();
  const Vector home = container->GetPosition();
  const Vector from(-400, 300, 0);

  scene->OnMouseDown(from, 0);
  scene->OnMouseMove(from + Vector(200, 0, 0));
  scene->OnMouseUp(from + Vector(200, 0, 0), 0);
  EXPECT_FALSE(scene->IsDragging());
  EXPECT_EQ(container->GetPosition(), home);

  container->SetScaleF(2.0f, 2.0f, 1.0f);
  scene->OnMouseDown(from, 0);
  scene->OnMouseMove(from + Vector(20, 0, 0));
  EXPECT_FALSE(scene->IsDragging());
  scene->OnMouseMove(from + Vector(60, -10, 0));
  EXPECT_TRUE(scene->IsDragging());
  EXPECT_EQ(container->GetPosition(), home + Vector(60, -10, 0));
  scene->OnMouseMove(from + Vector(5000, 5000, 0));
  const BoardBox& box = scene->GetBoardBox();
  EXPECT_EQ(container->GetPosition().x, box.MaxX);
  EXPECT_EQ(container->GetPosition().y, box.MaxY);
  // The release that ends the drag selects nothing.
  scene->OnMouseUp(from + Vector(5000, 5000, 0), 0);
  EXPECT_FALSE(scene->IsDragging());
  EXPECT_EQ(scene->GetSelectedTileId(), -1);
}

TEST_F(LevelFlowTest, GoalsAndWinTitlesFillPackAndLevelFromTheirTemplates) {
  SetConfig("levels_in_pack", "int", "20");
  CSceneMahjong* scene = Start(1, 2);
  RunOpening();
  // The localized text with the first "%s" and the first "%v" replaced by the numbers.
  auto localized = [&](const char* key, int s, int v = 0) {
    std::wstring text = App->Localization.GetText(key);
    for (const auto& [placeholder, value] : {std::pair{std::wstring(L"%s"), s}, std::pair{std::wstring(L"%v"), v}}) {
      const size_t at = text.find(placeholder);
      if (at != std::wstring::npos) text.replace(at, placeholder.size(), std::to_wstring(value));
    }
    return text;
  };
  const struct {
    CWindowWidget* window;
    const char* titleKey;
  } windows[] = {{GetNormalGoalsWindow(), "goals_title"},
                 {GetRelaxedGoalsWindow(), "goals_title"},
                 {GetNormalWinWindow(), "win_title"},
                 {GetRelaxedWinWindow(), "win_title"}};
  // The templates hold what is filled in, so that a title left unfilled cannot pass.
  ASSERT_NE(localized("goals_title", 2, 25), App->Localization.GetText("goals_title"));
  ASSERT_NE(localized("win_title", 2, 25), App->Localization.GetText("win_title"));
  // Level 5 of pack 2 is level 25 over all packs; the next level fills the layout's template
  // again, not the text shown before.
  for (int level : {5, 6}) {
    scene->SetPack(2);
    scene->SetLevel(level);
    for (const auto& w : windows) {
      w.window->OnShow();
      EXPECT_EQ(Shown(w.window, kLevelTitleTag), localized(w.titleKey, 2, 20 + level)) << w.titleKey << " " << level;
    }
  }

  CNormalGoalsWindow* goals = GetNormalGoalsWindow();
  goals->SetGoals(4, 30, 40);
  EXPECT_EQ(Shown(goals, 400), L"Take all 4 gold tiles");
  EXPECT_EQ(Shown(goals, 401), L"Two stars: 40 steps or fewer");
  EXPECT_EQ(Shown(goals, 402), L"Three stars: 30 steps or fewer");
  goals->SetGoals(2, 1, 12);
  EXPECT_EQ(Shown(goals, 400), L"Take all 2 gold tiles");
  EXPECT_EQ(Shown(goals, 401), L"Two stars: 12 steps or fewer");
  EXPECT_EQ(Shown(goals, 402), L"Three stars: 1 step or fewer");
  // The win window's lines count the steps done in the form of their number.
  CNormalWinWindow* win = GetNormalWinWindow();
  const struct {
    int steps;
    const wchar_t* twoStars;
    const wchar_t* threeStars;
  } results[] = {{1, L"Two stars: done in 1 step", L"Three stars: done in 1 step"},
                 {12, L"Two stars: done in 12 steps", L"Three stars: done in 12 steps"}};
  for (const auto& r : results) {
    win->SetResult(2, r.steps, 3);
    EXPECT_EQ(Shown(win, 401), r.twoStars);
    EXPECT_EQ(Shown(win, 402), r.threeStars);
  }

  EXPECT_EQ(FillNumber(L"%s and %s", L"%s", 7), L"7 and %s");
  EXPECT_EQ(FillNumber(L"none", L"%s", 7), L"none");
}

// In Russian the counted steps take the form their number needs, in the goals window made in
// that locale and in the win window's texts alike.
TEST_F(LevelFlowTest, GoalsAndWinStepsTakeTheRussianFormOfTheirCount) {
  App->Environment.Locale = "ru";
  ASSERT_TRUE(App->Localization.LoadFromXML("xml/strings.xml"));
  ASSERT_EQ(App->Localization.GetLocale(), "ru");
  CSceneMahjong* scene = Start(1, 2);
  ASSERT_NE(scene, nullptr);
  CNormalGoalsWindow* goals = GetNormalGoalsWindow();
  const struct {
    int task;
    const wchar_t* twoStars;
  } tasks[] = {{21, L"Две звезды: не больше 21 хода"},
               {22, L"Две звезды: не больше 22 ходов"},
               {11, L"Две звезды: не больше 11 ходов"},
               {101, L"Две звезды: не больше 101 хода"}};
  for (const auto& t : tasks) {
    goals->SetGoals(4, 5, t.task);
    EXPECT_EQ(Shown(goals, 401), t.twoStars);
    EXPECT_EQ(Shown(goals, 402), L"Три звезды: не больше 5 ходов");
    EXPECT_EQ(Shown(goals, 400), L"Соберите все золотые кости: 4");
  }

  CNormalWinWindow* win = GetNormalWinWindow();
  const struct {
    int steps;
    const wchar_t* threeStars;
  } results[] = {{21, L"Три звезды: пройдено за 21 ход"},
                 {23, L"Три звезды: пройдено за 23 хода"},
                 {14, L"Три звезды: пройдено за 14 ходов"}};
  for (const auto& r : results) {
    win->SetResult(2, r.steps, 3);
    EXPECT_EQ(Shown(win, 402), r.threeStars);
  }
  EXPECT_EQ(Shown(win, 400), L"Собрано золотых костей: 2");
}

class WinWindowStars : public LevelFlowTest, public testing::WithParamInterface<int> {};

TEST_P(WinWindowStars, ShowTheStarsGainedAndMissedTheirLinesAndTheirSound) {
  const struct {
    int stars;
  } c{GetParam()};
  CSceneMahjong* scene = Start(1, 2);
  ASSERT_GT(scene->GetMaxStepTask(), 0);
  CNormalWinWindow* win = GetNormalWinWindow();
  win->SetResult(2, 17, c.stars);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(win->GetChildByTag(1 + i)->IsVisible(), c.stars > i) << i;
    EXPECT_EQ(win->GetChildByTag(11 + i)->IsVisible(), c.stars <= i) << i;
  }
  auto expected = [&](const char* key, int value) {
    return FillNumber(App->Localization.GetText(key), L"%s", value);
  };
  const std::string two = std::string("normal_win_goals_2") + (c.stars >= 2 ? "" : "_failed");
  const std::string three = std::string("normal_win_goals_3") + (c.stars >= 3 ? "" : "_failed");
  EXPECT_EQ(Shown(win, 401), expected(two.c_str(), c.stars >= 2 ? 17 : scene->GetMaxStepTask()));
  EXPECT_EQ(Shown(win, 402), expected(three.c_str(), c.stars >= 3 ? 17 : scene->GetMinStepTask()));
  EXPECT_TRUE(App->SoundManager.IsPlaying("level_" + std::to_string(c.stars)));
}

INSTANTIATE_TEST_SUITE_P(Stars, WinWindowStars,
                         testing::Values(1, 2, 3));

TEST_F(LevelFlowTest, WinWindowsIgnoreEscAndTheirNextButtonLoadsTheNextLevel) {
  CSceneMahjong* scene = Start(1, 2, true);
  RunOpening();
  EXPECT_TRUE(GetRelaxedGoalsWindow()->IsShown());
  scene->OnKeyUp(27);
  RunFrames(0.3f);
  EXPECT_FALSE(GetRelaxedGoalsWindow()->IsShown());
  scene->CheckEndOfMove(true);
  CRelaxedWinWindow* win = GetRelaxedWinWindow();
  EXPECT_TRUE(win->IsShown());
  EXPECT_EQ(win->GetOpenSound(), "level_3");
  RunFrames(0.3f);
  scene->OnKeyUp(27);
  RunFrames(0.3f);
  EXPECT_TRUE(win->IsShown());
  EXPECT_FALSE(GetPauseWindow()->IsShown());
  ClickButton(win, CWinWindow::kNextTag);
  RunFrames(0.8f);
  ASSERT_NE(CurrentScene(), scene);
  EXPECT_EQ(CurrentScene()->GetLevel(), 3);
  EXPECT_TRUE(CurrentScene()->IsRelaxed());
}

// The relaxed win window opens as the last pair lands, while that pair's sparks still live; the
// modal window stops the board's updates, so any spark left would stand frozen under it.
TEST_F(LevelFlowTest, NoSparkStandsFrozenUnderTheRelaxedWinWindow) {
  CSceneMahjong* scene = Start(1, 2, true);
  RunOpening();
  scene->OnKeyUp(27);
  RunFrames(0.3f);
  ASSERT_FALSE(GetRelaxedGoalsWindow()->IsShown());
  CRelaxedWinWindow* win = GetRelaxedWinWindow();
  int sparksSeen = 0;
  for (int move = 0; move < 200 && !win->IsShown(); ++move) {
    if (CConfirmWindow* dialog = OpenDialog(scene)) {
      ClickButton(dialog, CConfirmWindow::kOkButton);
      RunFrames(2.5f);
    } else {
      TakeAnyPair(scene);  // none free while a shuffle runs: the frames go on
      RunFrames(0.1f);
    }
    sparksSeen = std::max(sparksSeen, LiveSparks());
  }
  ASSERT_TRUE(win->IsShown());
  EXPECT_GT(sparksSeen, 0);
  EXPECT_EQ(LiveSparks(), 0);
  RunFrames(1.0f);
  EXPECT_TRUE(win->IsShown());
  EXPECT_EQ(LiveSparks(), 0);
}

}  // namespace

// A level of the packs whose file is gone or damaged is not played: the game's dialog says so,
// its OK opens the level selection, closing that goes to the title, and nothing is recorded.
TEST_F(LevelFlowTest, ALevelThatCannotBeReadIsToldAndLeadsBackToTheLevelSelection) {
  const std::string text = zeptest::ReadText(std::string(ZEP_SOURCE_DIR) + "/Resources/xml/levels/1/5.xml");
  for (const bool missing : {true, false}) {
    SCOPED_TRACE(missing ? "missing" : "cut in half");
    if (missing) {
      View.RemoveLevel(1, 5);
    } else {
      View.WriteLevel(1, 5, text.substr(0, text.size() / 2));
    }
    testing::internal::CaptureStderr();
    CSceneMahjong* scene = Start(1, 5);
    ASSERT_NE(scene, nullptr);
    RunOpening();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("xml/levels/1/5.xml"), std::string::npos) << errors;
    EXPECT_TRUE(scene->IsLevelUnreadable());
    EXPECT_FALSE(GetNormalGoalsWindow()->IsShown()) << "no goals for a board that is not there";

    CConfirmWindow* dialog = GetConfirmWindow();
    ASSERT_TRUE(dialog->IsShown());
    ZEP::CLocalization& texts = App->Localization;
    EXPECT_EQ(Shown(dialog, CConfirmWindow::kTitleLabel), texts.GetText("dialog_level_unreadable_title"));
    EXPECT_EQ(Shown(dialog, CConfirmWindow::kTextLabel), texts.GetText("dialog_level_unreadable_text"));
    EXPECT_NE(texts.GetText("dialog_level_unreadable_text").find(L"missing"), std::wstring::npos);

    // Even a forced end records nothing.
    scene->CheckEndOfMove(true);
    RunFrames(0.3f);
    ClickButton(dialog, CConfirmWindow::kOkButton);
    RunFrames(0.3f);
    EXPECT_FALSE(GetNormalWinWindow()->IsShown());
    EXPECT_EQ(Player->GetLevelStars(5), 0);
    ASSERT_TRUE(GetSelectLevelWindow()->IsShown());
    EXPECT_EQ(GetSelectLevelWindow()->GetPack(), 0);

    // Closed without a choice: the level selection goes back to the packs, whose close leads to
    // the title, as there is no board to return to.
    ClickButton(GetSelectLevelWindow(), CSelectionWindow::kCloseTag);
    RunFrames(0.6f);
    ASSERT_TRUE(GetSelectPackWindow()->IsShown());
    ClickButton(GetSelectPackWindow(), CSelectionWindow::kCloseTag);
    RunFrames(1.0f);
    EXPECT_NE(dynamic_cast<zeptest::TitleStandIn*>(Manager->GetCurrentScene()), nullptr);
  }
}

// From that selection another level plays as usual.
TEST_F(LevelFlowTest, AfterALevelThatCannotBeReadAnotherLevelPlays) {
  View.RemoveLevel(1, 5);
  testing::internal::CaptureStderr();
  CSceneMahjong* scene = Start(1, 5);
  RunOpening();
  testing::internal::GetCapturedStderr();
  RunFrames(0.3f);
  ClickButton(GetConfirmWindow(), CConfirmWindow::kOkButton);
  RunFrames(0.3f);
  ASSERT_TRUE(GetSelectLevelWindow()->IsShown());
  // The first level is open to every player.
  RunFrames(0.6f);
  ClickThroughRoot(GetSelectLevelWindow()->GetItems()[0].HitArea);
  RunFrames(1.0f);
  ASSERT_NE(CurrentScene(), scene);
  EXPECT_EQ(CurrentScene()->GetLevel(), 1);
  EXPECT_FALSE(CurrentScene()->IsLevelUnreadable());
  RunOpening();
  EXPECT_TRUE(GetNormalGoalsWindow()->IsShown());
  EXPECT_NE(dynamic_cast<CSceneMahjong*>(Manager->GetCurrentScene()), nullptr);
}
