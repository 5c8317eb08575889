/*
 * Drives the level selection window on top of CSelectionWindow. Init builds the items from the
 * layout. OnShow numbers each item by its place in the pack and opens it from the current player's
 * progress. A click hands the pack and level to the starter that matches the in-game flag. The
 * pack window sets Pack and a current level of -1 before swapping here, and Back swaps to it
 * again, each window setting the other's instant flags.
 */
#include "shell/SelectLevelWindow.h"

#include "ZEP/Diagnostics.h"
#include "ZEP/ui/TextFormat.h"
#include "ZEP/ui/TextWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "shell/MahjongPlayer.h"
#include "shell/SelectPackWindow.h"
#include "shell/WindowControls.h"
#include "shell/WindowSlot.h"

using namespace ZEP::veldra::ui;

namespace {

// A missing look, or a child 1 that is not a text widget, is left as it is.
void SetNumber(CBaseWidget* look, int number) {
  if (look == nullptr) return;
  if (auto* label = dynamic_cast<CTextWidget*>(look->GetChildByTag(CSelectLevelWindow::kNumberTag, false)))
    label->SetText(ZEP::ToWString<int>(number));
}

}  // namespace

void CSelectLevelWindow::Init() {
  // Emptied first, so a repeated Init does not load the layout over the old children.
  RemoveAllChildren();
  CWindowWidget::Init();
  SetPersistent(true);
  // Before the layout, so that its "esc" decides.
  SetCloseByEsc(false);
  InGame = false;
  LoadSelectionLayout(kLayoutFile);
}

void CSelectLevelWindow::ShowStars(const Item& item, int stars) {
  if (item.OpenLook == nullptr) return;
  for (int i = 0; i < kStarCount; ++i) {
    // With 2 stars, earned stars 0 and 1 show, earned star 2 hides, and only empty star 2 shows.
    SetShown(item.OpenLook->GetChildByTag(kFirstEarnedStarTag + i, false), i < stars);
    SetShown(item.OpenLook->GetChildByTag(kFirstEmptyStarTag + i, false), i >= stars);
  }
}

void CSelectLevelWindow::OnShow() {
  Pages.ShowPage(0);
  const CMahjongPlayer* player = CurrentGamePlayer();
  // Without a player nothing counts as completed and there are no levels, so every item shows
  // locked.
  const int last = player ? player->GetLastCompletedLevel() : 0;
  const int levels = player ? player->GetLevelsCount() : 0;
  ZEP::PrintNotice("Last completed level: %d", last);
  const int count = static_cast<int>(Items.size());
  for (int c = 0; c < count; ++c) {
    const Item& item = Items[c];
    // With 15 items, item 0 of Pack 2 is index 30 and shows number 31; with last 5, indices 0 to 5
    // (levels 1 to 6) show open.
    const int index = Pack * count + c;
    SetNumber(item.OpenLook, index + 1);
    SetNumber(item.LockedLook, index + 1);
    item.HitArea->SetVisible(false);
    // Only levels the game has are read and offered.
    const bool open = index >= 0 && index <= last && index < levels;
    ShowItem(item, open);
    if (open) ShowStars(item, player->GetLevelStars(index + 1));
  }
  if (InGame) Pages.ShowPage(Pages.PageOfItem(CurrentLevel - 1, count));
}

void CSelectLevelWindow::ShowEverythingOpen() {
  CSelectionWindow::ShowEverythingOpen();
  for (const Item& item : Items) ShowStars(item, kStarCount);
}

void CSelectLevelWindow::OnItemClick(int index) {
  const int pack = Pack + 1;
  const int level = index + 1;
  // Both counts reach the starter from 1: item 4 of Pack 1 starts pack 2, level 5.
  const LevelStarter starter = InGame ? GameStarter : TitleStarter;
  if (starter) {
    starter(pack, level);
  } else {
    ZEP::PrintError("Level %d of pack %d was chosen, but nothing starts levels %s", level, pack,
                    InGame ? "in a game" : "from the title");
  }
  // The pack window, hidden behind, opens afresh the next time.
  if (CSelectPackWindow* packs = GetSelectPackWindow()) packs->SetInstantOpen(false);
  SetInstantClose(false);
  Hide();
}

void CSelectLevelWindow::OnClose() {
  CSelectPackWindow* packs = GetSelectPackWindow();
  if (packs == nullptr) return;
  // Back makes this window vanish at once while the pack window opens without animation and keeps
  // its page; the pack window's own close goes back to animated. Without a pack window Back does
  // nothing.
  SetInstantClose(true);
  packs->SetInstantClose(false);
  packs->SetInstantOpen(true);
  SwapTo(*packs);
}

CSelectLevelWindow* CreateSelectLevelWindow() { return CreateWidget<CSelectLevelWindow>(); }

CSelectLevelWindow* GetSelectLevelWindow() { return GetWindowSlot(CreateSelectLevelWindow); }
