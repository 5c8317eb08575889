/*
 * Builds the pack selection window on CSelectionWindow. Init adds each pack's second looks and
 * stars label to the shared items. OnShow opens packs from the current player's progress and
 * writes their stars. A click swaps at once to the level window for that pack. The instant-close
 * flag tells OnHidden whether the window only swapped away, so that both windows stay attached, or
 * was really closed.
 */
#include "shell/SelectPackWindow.h"

#include "ZEP/Diagnostics.h"
#include "ZEP/ui/TextFormat.h"
#include "ZEP/ui/TextWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "shell/MahjongPlayer.h"
#include "shell/SelectLevelWindow.h"
#include "shell/WindowControls.h"
#include "shell/WindowSlot.h"

using namespace ZEP::veldra::ui;

namespace {

// The second looks and the stars label take the tags 1 + k, 11 + k and 21 + k, so only the first
// ten packs can have them.
constexpr int kMaxPacksWithLooks = 10;

}  // namespace

void CSelectPackWindow::Init() {
  RemoveAllChildren();
  CWindowWidget::Init();
  SetPersistent(true);
  LoadSelectionLayout(kLayoutFile);
  // After the layout, so that Esc never closes this window whatever the layout's "esc" says.
  SetCloseByEsc(false);
  Looks.assign(Items.size(), PackLooks());
  for (size_t k = 0; k < Items.size(); ++k) {
    Items[k].HitArea->SetVisible(false);
    // Packs from the eleventh on keep null second looks and stars label.
    if (static_cast<int>(k) >= kMaxPacksWithLooks) continue;
    const int pack = static_cast<int>(k);
    Looks[k].SecondOpen = GetChildByTag(kFirstSecondOpenLookTag + pack);
    Looks[k].SecondLocked = GetChildByTag(kFirstSecondLockedLookTag + pack);
    Looks[k].Stars = dynamic_cast<CTextWidget*>(GetChildByTag(kFirstStarsLabelTag + pack));
  }
  if (static_cast<int>(Items.size()) > kMaxPacksWithLooks)
    ZEP::PrintError("%s has %zu packs; only the first %d get their second looks and stars", kLayoutFile, Items.size(),
                    kMaxPacksWithLooks);
}

bool CSelectPackWindow::IsPackOpen(int pack) {
  const CMahjongPlayer* player = CurrentGamePlayer();
  const int perPack = CMahjongPlayer::GetLevelsInPack();
  if (pack < 0) return false;
  // Without a player only the first pack is open.
  if (player == nullptr) return pack == 0;
  // A pack past the game's levels has nothing to play.
  if (pack * perPack >= player->GetLevelsCount()) return false;
  // With 15 levels per pack and last 14, (14 + 1) / 15 = 1 opens packs 0 and 1; with last 13, 14 /
  // 15 = 0 opens only pack 0.
  return pack <= (player->GetLastCompletedLevel() + 1) / perPack;
}

void CSelectPackWindow::ShowPack(int pack, bool open) {
  ShowItem(Items[pack], open);
  SetShown(Looks[pack].SecondOpen, open);
  SetShown(Looks[pack].SecondLocked, !open);
}

void CSelectPackWindow::OnShow() {
  const CMahjongPlayer* player = CurrentGamePlayer();
  const int perPack = CMahjongPlayer::GetLevelsInPack();
  // Three stars per level: 20 levels per pack gives "/60".
  const std::wstring most = L"/" + ZEP::ToWString<int>(perPack * 3);
  for (size_t k = 0; k < Items.size(); ++k) {
    const int pack = static_cast<int>(k);
    if (CTextWidget* stars = Looks[k].Stars)
      stars->SetText(ZEP::ToWString<int>(player ? player->GetPackStars(pack) : 0) + most);
    Items[k].HitArea->SetVisible(false);
    ShowPack(pack, IsPackOpen(pack));
  }
  // Coming back from the level window with instant open, the page the player left stays current.
  if (!InstantOpen) Pages.ShowPage(0);
}

void CSelectPackWindow::ShowEverythingOpen() {
  CSelectionWindow::ShowEverythingOpen();
  for (size_t k = 0; k < Items.size(); ++k) ShowPack(static_cast<int>(k), true);
}

void CSelectPackWindow::OnItemClick(int index) {
  CSelectLevelWindow* levels = GetSelectLevelWindow();
  if (levels == nullptr) return;
  // The instant close also keeps OnHidden from detaching both windows; the level window gets the
  // 0-based pack and no current level.
  SetInstantClose(true);
  levels->SetPack(index);
  levels->SetCurrentLevel(-1);
  levels->SetInstantOpen(true);
  SwapTo(*levels);
}

void CSelectPackWindow::OnClose() {
  // So that the next opening animates and starts at page 0.
  SetInstantOpen(false);
  Hide();
}

void CSelectPackWindow::OnHidden() {
  // A swap to the level window closed this one instantly; both stay attached for the way back.
  if (InstantClose) return;
  if (CSelectLevelWindow* levels = GetSelectLevelWindow()) levels->DetachFromParent();
  DetachFromParent();
}

CSelectPackWindow* CreateSelectPackWindow() { return CreateWidget<CSelectPackWindow>(); }

CSelectPackWindow* GetSelectPackWindow() { return GetWindowSlot(CreateSelectPackWindow); }
