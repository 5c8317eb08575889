// The pack and level selection windows on their real layouts: which packs and levels are open for
// a player's progress, the stars, the swap between the two windows, the level click handed to the
// title or the game, the pages and the developer key. The paging helper on its own, with pages
// made in code.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/ShellWindowsRig.h"
#include "shell/WindowPages.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

class SelectionWindowsTest : public zeptest::ShellWindowsTest {
 protected:
  void SetUp() override {
    ShellWindowsTest::SetUp();
    if (HasFatalFailure()) return;
    Packs = GetSelectPackWindow();
    Levels = GetSelectLevelWindow();
    ASSERT_NE(Packs, nullptr);
    ASSERT_NE(Levels, nullptr);
    Levels->SetTitleStarter([this](int pack, int level) { Started.push_back({"title", pack, level}); });
    Levels->SetGameStarter([this](int pack, int level) { Started.push_back({"game", pack, level}); });
  }

  // The title's road: both windows on the scene, the pack window shown.
  void OpenPacks() {
    Attach(Packs);
    Attach(Levels);
    Packs->Show();
    Run(0.3f);
  }

  // The game's road: the level window alone, for a pack (from 0) and the level being played.
  void OpenLevelsInGame(int pack, int level) {
    Attach(Levels);
    Levels->SetPack(pack);
    Levels->SetCurrentLevel(level);
    Levels->SetInstantOpen(false);
    Levels->SetInGame(true);
    Levels->Show();
    Run(0.3f);
  }

  std::string PackStates() {
    std::string states;
    for (const CSelectionWindow::Item& item : Packs->GetItems()) states += item.OpenLook->IsVisible() ? 'o' : '-';
    return states;
  }
  std::string LevelStates() {
    std::string states;
    for (const CSelectionWindow::Item& item : Levels->GetItems()) states += item.OpenLook->IsVisible() ? 'o' : '-';
    return states;
  }
  // "eeo": the stars of an open level, earned (e) or empty (o).
  std::string StarsOf(int level) {
    CBaseWidget* look = Levels->GetItems()[level].OpenLook;
    std::string stars;
    for (int i = 0; i < CSelectLevelWindow::kStarCount; ++i) {
      const bool earned = look->GetChildByTag(CSelectLevelWindow::kFirstEarnedStarTag + i, false)->IsVisible();
      const bool empty = look->GetChildByTag(CSelectLevelWindow::kFirstEmptyStarTag + i, false)->IsVisible();
      stars += earned && !empty ? 'e' : (!earned && empty ? 'o' : '?');
    }
    return stars;
  }

  struct Start {
    std::string Road;
    int Pack;
    int Level;
    bool operator==(const Start& other) const {
      return Road == other.Road && Pack == other.Pack && Level == other.Level;
    }
  };

  CSelectPackWindow* Packs = nullptr;
  CSelectLevelWindow* Levels = nullptr;
  std::vector<Start> Started;
};

// Six packs spread over two pages and twenty levels on one page. Each item must carry both looks
// and a hit area whose own alpha is 90 of 255. The tag loop below only checks that each level look
// has those children; it does not read what they show.
TEST_F(SelectionWindowsTest, TheLayoutsHaveEveryItemAndPage) {
  ASSERT_EQ(Packs->GetItems().size(), 6u);
  EXPECT_EQ(Packs->GetPages().GetPageCount(), 2);
  ASSERT_EQ(Levels->GetItems().size(), 20u);
  EXPECT_EQ(Levels->GetPages().GetPageCount(), 1);
  for (const auto* window : {static_cast<const CSelectionWindow*>(Packs), static_cast<const CSelectionWindow*>(Levels)}) {
    EXPECT_TRUE(window->IsPersistent());
    EXPECT_TRUE(window->IsModal());
    for (const CSelectionWindow::Item& item : window->GetItems()) {
      EXPECT_NE(item.OpenLook, nullptr);
      EXPECT_NE(item.LockedLook, nullptr);
      EXPECT_EQ(item.HitArea->GetOwnColor().GetA(), 90) << "a faint light";
    }
  }
  EXPECT_FALSE(Packs->IsCloseByEsc());
  EXPECT_TRUE(Levels->IsCloseByEsc()) << "the level layout lets Esc close it";
  for (int k = 0; k < 20; ++k) {
    CBaseWidget* open = Levels->GetItems()[k].OpenLook;
    for (int tag : {1, 2, 3, 4, 12, 13, 14}) EXPECT_NE(open->GetChildByTag(tag, false), nullptr) << k << " " << tag;
    EXPECT_NE(Levels->GetItems()[k].LockedLook->GetChildByTag(1, false), nullptr) << k;
  }
  // Every pack has a name in both languages.
  for (int pack = 1; pack <= 6; ++pack)
    EXPECT_NE(App->Localization.GetText("pack_" + std::to_string(pack) + "_name"), L"default_text");
}

// CompleteLevels(c.Last, 2) gives the first c.Last levels 2 stars each. Then the pack window is
// opened fresh and read one character per pack. Worked case: Last 39 gives (39 + 1) / 20 = 2 extra
// packs, so "ooo---". Last 120 gives 121 / 20 = 6, so all six are open.
TEST_F(SelectionWindowsTest, PacksOpenFromTheLastCompletedLevelAndShowTheirStars) {
  struct Case {
    int Last;  // levels completed from the first
    const char* Packs;
  };
  // One pack further opens at 19: (19 + 1) / 20 = 1, while its levels are still locked.
  const Case cases[] = {{0, "o-----"}, {18, "o-----"}, {19, "oo----"}, {39, "ooo---"}, {120, "oooooo"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Last);
    CompleteLevels(c.Last, 2);
    OpenPacks();
    EXPECT_EQ(PackStates(), c.Packs);
    for (int k = 0; k < 6; ++k) {
      const bool open = c.Packs[k] == 'o';
      EXPECT_EQ(Packs->GetItems()[k].LockedLook->IsVisible(), !open);
      // Only an open pack takes touches. Its hit area stays hidden until the pointer moves over
      // it, as the swap test shows.
      EXPECT_EQ(Packs->GetItems()[k].HitArea->IsCatchTouch(), open);
      EXPECT_FALSE(Packs->GetItems()[k].HitArea->IsVisible());
      // Each pack also has a second pair of open and locked looks, found on the window by tag
      // offset k, which must agree with the first pair.
      EXPECT_EQ(Packs->GetChildByTag(CSelectPackWindow::kFirstSecondOpenLookTag + k)->IsVisible(), open);
      EXPECT_EQ(Packs->GetChildByTag(CSelectPackWindow::kFirstSecondLockedLookTag + k)->IsVisible(), !open);
    }
    // Hiding and running the clock lets the next case open the window again from scratch.
    Packs->Hide();
    Run(0.3f);
  }
  // The stars of each pack out of 60.
  Player->SetLevelStars(21, 3);
  OpenPacks();
  EXPECT_EQ(Text(Packs->GetChildByTag(CSelectPackWindow::kFirstStarsLabelTag)), L"40/60");
  EXPECT_EQ(Text(Packs->GetChildByTag(CSelectPackWindow::kFirstStarsLabelTag + 1)), L"41/60");
  EXPECT_EQ(Text(Packs->GetChildByTag(CSelectPackWindow::kFirstStarsLabelTag + 5)), L"40/60");
}

// Packs are given from 0 while level numbers run from 1. So pack 1, item 0 is level 21.
TEST_F(SelectionWindowsTest, LevelsOpenUpToTheLastCompletedOneWithTheirStars) {
  // A new player: level 1 open without stars, everything else locked.
  OpenLevelsInGame(0, 1);
  EXPECT_EQ(LevelStates(), "o-------------------");
  EXPECT_EQ(StarsOf(0), "ooo");
  EXPECT_EQ(Text(Levels->GetItems()[0].OpenLook->GetChildByTag(CSelectLevelWindow::kNumberTag, false)), L"1");
  Levels->Hide();
  Run(0.3f);

  // 19 levels done: the second pack shows open in the pack window, but all its levels are locked.
  CompleteLevels(19, 1);
  // SetLevelStars counts levels from 1 and StarsOf counts from 0. Level 1 at 3 stars reads "eee",
  // level 2 keeps its 1 star ("eoo"), and level 3 at 2 reads "eeo".
  Player->SetLevelStars(1, 3);
  Player->SetLevelStars(3, 2);
  OpenLevelsInGame(0, 1);
  EXPECT_EQ(LevelStates(), "oooooooooooooooooooo");
  EXPECT_EQ(StarsOf(0), "eee");
  EXPECT_EQ(StarsOf(1), "eoo");
  EXPECT_EQ(StarsOf(2), "eeo");
  // Level 20 is open because level 19 is done, but it has no stars yet.
  EXPECT_EQ(StarsOf(19), "ooo");
  Levels->Hide();
  Run(0.3f);
  OpenLevelsInGame(1, 1);
  EXPECT_EQ(LevelStates(), "--------------------");
  EXPECT_EQ(Text(Levels->GetItems()[0].LockedLook->GetChildByTag(CSelectLevelWindow::kNumberTag, false)), L"21");
  Levels->Hide();
  Run(0.3f);

  // Level 20 done opens level 21.
  Player->SetLevelStars(20, 1);
  OpenLevelsInGame(1, 1);
  EXPECT_EQ(LevelStates(), "o-------------------");
  Levels->Hide();
  Run(0.3f);

  // Items past the game's levels stay locked even with every level done.
  CompleteLevels(120, 1);
  // Pack index 6 would be the seventh pack, levels 121 to 140, which the game does not have.
  OpenLevelsInGame(6, 1);
  EXPECT_EQ(LevelStates(), "--------------------");
}

// With 80 levels done, pack index 4 (the fifth pack) is open and sits on page 1, since page 0
// holds fewer than five packs.
TEST_F(SelectionWindowsTest, APackClickSwapsToItsLevelsAndBackKeepsThePage) {
  CompleteLevels(80, 1);
  OpenPacks();
  Click(Packs->GetPages().GetNext());
  ASSERT_EQ(Packs->GetPages().GetCurrentPage(), 1);
  // The pointer over a pack lights its hit area up, additively.
  CBaseWidget* hit = Packs->GetItems()[4].HitArea;
  Manager->GetRoot()->OnMouseMove(Middle(hit));
  EXPECT_TRUE(hit->IsVisible());
  EXPECT_EQ(hit->GetBlendMode(), BlendMode_Add);
  Click(hit);
  EXPECT_FALSE(Packs->IsShown());
  EXPECT_EQ(Packs->GetColor().GetA(), 0) << "closed without its animation";
  EXPECT_TRUE(Levels->IsShown());
  EXPECT_EQ(Levels->GetColor().GetA(), 255) << "opened without its animation";
  // The pack road leaves no current level, shown as -1, unlike the game road, which sets one.
  EXPECT_EQ(Levels->GetPack(), 4);
  EXPECT_EQ(Levels->GetCurrentLevel(), -1);
  // First level of pack index 4 is 4 × 20 + 1 = 81.
  EXPECT_EQ(Text(Levels->GetItems()[0].OpenLook->GetChildByTag(CSelectLevelWindow::kNumberTag, false)), L"81");
  EXPECT_EQ(Packs->GetParent(), Scene()) << "the pack window waits behind, attached";

  // The close click comes a moment after the swap.
  Run(0.1f);
  Click(Levels->GetChildByTag(CSelectionWindow::kCloseTag));
  EXPECT_TRUE(Packs->IsShown());
  EXPECT_FALSE(Levels->IsShown());
  EXPECT_EQ(Packs->GetPages().GetCurrentPage(), 1) << "back to the page shown before";
  Run(0.3f);

  // Closing detaches both; reopening starts at page 0.
  Click(Packs->GetChildByTag(CSelectionWindow::kCloseTag));
  Run(0.3f);
  EXPECT_EQ(Packs->GetParent(), nullptr);
  EXPECT_EQ(Levels->GetParent(), nullptr);
  OpenPacks();
  EXPECT_EQ(Packs->GetPages().GetCurrentPage(), 0);
  EXPECT_EQ(Packs->GetColor().GetA(), 255);
}

// Thirty levels done opens the second pack up to level 31. The starters report the pack from 1
// even though SetPack takes it from 0. Item 6 of pack index 1 is therefore reported as pack 2,
// level 7.
TEST_F(SelectionWindowsTest, ALevelClickReachesTheTitleOrTheGameWithPackAndLevel) {
  CompleteLevels(30, 1);
  OpenPacks();
  Click(Packs->GetItems()[1].HitArea);
  Run(0.1f);
  Click(Levels->GetItems()[6].HitArea);
  EXPECT_EQ(Started, (std::vector<Start>{{"title", 2, 7}}));
  EXPECT_FALSE(Levels->IsShown());
  // A level click from the pack road clears the pack window's instant-open flag.
  EXPECT_FALSE(Packs->IsInstantOpen()) << "the pack window opens afresh next time";

  // From a game, at level 15 of pack 1, back to the packs and on to pack 2.
  OpenLevelsInGame(0, 15);
  // In a game on pack index 0, item 2 goes to the game starter as pack 1, level 3.
  Click(Levels->GetItems()[2].HitArea);
  EXPECT_EQ(Started.back(), (Start{"game", 1, 3}));
  Run(0.3f);
  OpenLevelsInGame(0, 15);
  // Detaching the pack window mimics a game scene that never held it. Closing the in-game level
  // window must then attach it there and show it.
  Packs->DetachFromParent();
  Click(Levels->GetChildByTag(CSelectionWindow::kCloseTag));
  Manager->EndFrame();
  EXPECT_EQ(Packs->GetParent(), Scene()) << "the pack window joins the game scene it is opened over";
  EXPECT_TRUE(Packs->IsShown());
  Run(0.1f);
  Click(Packs->GetItems()[1].HitArea);
  Run(0.1f);
  Click(Levels->GetItems()[0].HitArea);
  EXPECT_EQ(Started.back(), (Start{"game", 2, 1}));

  // A locked level takes no click, and without a starter nothing starts.
  OpenLevelsInGame(1, 1);
  Click(Levels->GetItems()[15].HitArea);
  EXPECT_EQ(Started.size(), 3u);
  // With no game starter, an open level's click still closes the window but records nothing.
  Levels->SetGameStarter(nullptr);
  Click(Levels->GetItems()[0].HitArea);
  EXPECT_EQ(Started.size(), 3u);
  EXPECT_FALSE(Levels->IsShown());
}

// The level window has one page, so both arrows stay disabled and ShowPage(1) is kept at page 0.
// Its panel stays visible and its page button is disabled, which marks it as the current page.
TEST_F(SelectionWindowsTest, OnePageWindowsNeverGoPastTheirPage) {
  OpenLevelsInGame(0, 15);
  EXPECT_EQ(Levels->GetPages().GetCurrentPage(), 0);
  CBaseWidget* previous = Levels->GetPages().GetPrevious();
  CBaseWidget* next = Levels->GetPages().GetNext();
  EXPECT_TRUE(previous->IsDisabled());
  EXPECT_TRUE(next->IsDisabled()) << "no page after the only one";
  Levels->ShowPage(1);
  EXPECT_EQ(Levels->GetPages().GetCurrentPage(), 0);
  CBaseWidget* panel = Levels->GetChildByTag(CWindowPages::kFirstPagePanelTag);
  EXPECT_TRUE(panel->IsVisible());
  EXPECT_TRUE(Levels->GetChildByTag(CWindowPages::kFirstPageButtonTag)->IsDisabled());

  // The pack window's two pages by its arrows.
  OpenPacks();
  Click(Packs->GetPages().GetNext());
  EXPECT_EQ(Packs->GetPages().GetCurrentPage(), 1);
  EXPECT_FALSE(Packs->GetPages().GetPrevious()->IsDisabled());
  EXPECT_TRUE(Packs->GetPages().GetNext()->IsDisabled());
  // Leaving page 0 stops its panel from taking touches.
  EXPECT_FALSE(Packs->GetChildByTag(CWindowPages::kFirstPagePanelTag)->IsCatchTouch());
  Click(Packs->GetPages().GetPrevious());
  EXPECT_EQ(Packs->GetPages().GetCurrentPage(), 0);
}

// The key only works when the "cheats" flag is set. It makes every item look open with full stars
// and take clicks, while the player's progress stays at 0. Hiding and reopening brings back the
// real state.
TEST_F(SelectionWindowsTest, TheDeveloperKeyShowsEverythingOpenUntilReopened) {
  OpenLevelsInGame(0, 1);
  Scene()->OnKeyUp(CSelectionWindow::kOpenAllKey);
  EXPECT_EQ(LevelStates(), "o-------------------") << "only with cheats";
  SetFlag("cheats", true);
  Scene()->OnKeyUp(CSelectionWindow::kOpenAllKey);
  EXPECT_EQ(LevelStates(), "oooooooooooooooooooo");
  EXPECT_EQ(StarsOf(7), "eee");
  EXPECT_TRUE(Levels->GetItems()[7].HitArea->IsCatchTouch());
  EXPECT_EQ(Player->GetLastCompletedLevel(), 0) << "the player is untouched";
  Levels->Hide();
  Run(0.3f);
  OpenLevelsInGame(0, 1);
  EXPECT_EQ(LevelStates(), "o-------------------");

  OpenPacks();
  Scene()->OnKeyUp(CSelectionWindow::kOpenAllKey);
  EXPECT_EQ(PackStates(), "oooooo");
  // For packs the key also switches the second looks. The star labels still show real progress, so
  // the sixth pack reads 0/60 while open.
  EXPECT_TRUE(Packs->GetChildByTag(CSelectPackWindow::kFirstSecondOpenLookTag + 5)->IsVisible());
  EXPECT_EQ(Text(Packs->GetChildByTag(CSelectPackWindow::kFirstStarsLabelTag + 5)), L"0/60");
  // Esc never closes the pack window.
  Scene()->OnKeyUp(CWindowWidget::kEscapeKey);
  EXPECT_TRUE(Packs->IsShown());
}

// ---- the paging helper -----------------------------------------------------------------------

class WindowPagesTest : public zeptest::ShellWindowsTest {
 protected:
  // A window of that many pages, each with its button and panel, and the two arrows.
  CBaseWidget* MakePages(int count) {
    // The window is a bare widget whose children are found by tag. The two arrows come first, then
    // a button and a panel per page. The arrows are made even for zero pages.
    CBaseWidget* window = CreateWidget<CBaseWidget>();
    // Each made window is kept here so that TearDown destroys it before the rig is torn down.
    Made.push_back(window);
    for (int tag : {CWindowPages::kPreviousTag, CWindowPages::kNextTag}) {
      CButtonWidget* arrow = CreateWidget<CButtonWidget>();
      arrow->SetTag(tag);
      window->AddChild(arrow);
    }
    for (int page = 0; page < count; ++page) {
      CButtonWidget* button = CreateWidget<CButtonWidget>();
      button->SetTag(CWindowPages::kFirstPageButtonTag + page);
      window->AddChild(button);
      CBaseWidget* panel = CreateWidget<CBaseWidget>();
      panel->SetTag(CWindowPages::kFirstPagePanelTag + page);
      window->AddChild(panel);
    }
    return window;
  }
  void TearDown() override {
    for (CBaseWidget* widget : Made) widget->Destroy();
    ShellWindowsTest::TearDown();
  }
  std::vector<CBaseWidget*> Made;
};

// Fields are the page count, the item, the item count and the expected page. The two-page rows put
// items 0 to 9 on page 0 and 10 to 19 on page 1. Items below the range clamp to page 0 and items
// past it clamp to the last page. With zero pages the answer is 0 rather than a failed division.
TEST_F(WindowPagesTest, TheItemsPageGuardsItsDivisionAndStaysWithinThePages) {
  struct Case {
    int Pages, Item, Count, Page;
  };
  const Case cases[] = {
      {2, 9, 20, 0},  {2, 10, 20, 1}, {2, 14, 20, 1}, {2, 19, 20, 1}, {2, 0, 20, 0},  {2, -2, 20, 0},
      {2, 40, 20, 1}, {0, 14, 20, 0}, {3, 1, 2, 0},   {1, 19, 20, 0}, {3, 7, 9, 2},   {2, -30, 20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Pages) + " pages, item " + std::to_string(c.Item) + " of " + std::to_string(c.Count));
    // A fresh helper each case, so no page or arrow state carries over from the previous case.
    CWindowPages pages;
    pages.Collect(*MakePages(c.Pages));
    EXPECT_EQ(pages.GetPageCount(), c.Pages);
    EXPECT_EQ(pages.PageOfItem(c.Item, c.Count), c.Page);
  }
}

// On a middle page both arrows stay enabled. Only page 1's button is disabled and only its panel
// is visible.
TEST_F(WindowPagesTest, AMiddlePageEnablesBothArrowsAndMarksItsButton) {
  CBaseWidget* window = MakePages(3);
  CWindowPages pages;
  pages.Collect(*window);
  pages.ShowPage(1);
  EXPECT_FALSE(pages.GetPrevious()->IsDisabled());
  EXPECT_FALSE(pages.GetNext()->IsDisabled());
  for (int page = 0; page < 3; ++page) {
    EXPECT_EQ(window->GetChildByTag(CWindowPages::kFirstPageButtonTag + page)->IsDisabled(), page == 1);
    EXPECT_EQ(window->GetChildByTag(CWindowPages::kFirstPagePanelTag + page)->IsVisible(), page == 1);
  }
  // With zero pages, ShowPage(1) still leaves page 0 and both arrows disabled.
  CWindowPages none;
  none.Collect(*MakePages(0));
  none.ShowPage(1);
  EXPECT_EQ(none.GetCurrentPage(), 0);
  EXPECT_TRUE(none.GetPrevious()->IsDisabled());
  EXPECT_TRUE(none.GetNext()->IsDisabled());
}

}  // namespace
