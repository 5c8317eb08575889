/*
 * Builds the trophies window from its layout and refills it on every show. OnShow sets the tabs
 * from the current player's mode, then fills one cell per trophy id in cell order, counting the
 * earned ones for the summary. A tab click sets the player's mode and runs OnShow again, so the
 * cells, tabs and summary follow the mode just chosen. The close button hides the window and
 * OnHidden detaches it.
 */
#include "shell/TrophiesWindow.h"

#include "ZEP/Application.h"
#include "ZEP/ui/ButtonWidget.h"
#include "ZEP/ui/TextFormat.h"
#include "ZEP/ui/TextWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "shell/WindowControls.h"
#include "shell/WindowSlot.h"

using namespace ZEP::veldra::ui;
using ZEP::g_Application;

void CTrophiesWindow::Init() {
  RemoveAllChildren();
  CWindowWidget::Init();
  SetPersistent(true);
  LoadFromXmlFile(kLayoutFile);

  OnClick(*this, kCloseTag, [this] { Hide(); });
  NormalTab = dynamic_cast<CButtonWidget*>(GetChildByTag(kNormalTabTag));
  RelaxedTab = dynamic_cast<CButtonWidget*>(GetChildByTag(kRelaxedTabTag));
  OnClick(NormalTab, [this] { ChooseMode(GameMode_Normal); });
  OnClick(RelaxedTab, [this] { ChooseMode(GameMode_Relaxed); });

  Cells.clear();
  // Cells run from tag 1000 up to the first missing tag; a gap ends the list.
  for (int tag = kFirstCellTag; CBaseWidget* cell = GetChildByTag(tag); ++tag) Cells.push_back(cell);

  Pages.Collect(*this);
  SummaryLabel = dynamic_cast<CTextWidget*>(GetChildByTag(kSummaryTag));
}

void CTrophiesWindow::RefreshTabs(const CMahjongPlayer* player) {
  // A missing player counts as normal mode: the normal tab shows disabled and the relaxed tab
  // enabled.
  const bool relaxed = player != nullptr && player->GetMode() == GameMode_Relaxed;
  if (NormalTab) NormalTab->SetDisabled(!relaxed);
  if (RelaxedTab) RelaxedTab->SetDisabled(relaxed);
}

void CTrophiesWindow::ChooseMode(GameMode mode) {
  // Without a player nothing is stored, yet the window is still refilled.
  if (CMahjongPlayer* player = CurrentGamePlayer()) player->SetMode(mode);
  OnShow();
}

namespace {

// The progress as the description's next line, however many lines the description wraps to: one
// line height below the top of its last line. Both hang from their upper-left corners.
void PlaceUnder(const CTextWidget& description, CBaseWidget& progress) {
  // A description at y 100, 60 high, with half size 10 has its last line's top at 100 + 60 - 20 =
  // 140; with line height 24 the progress goes to 164.
  const float lastLineTop =
      description.GetPosition().y + description.GetSize().y - 2.0f * static_cast<float>(description.GetHalfSize());
  progress.SetPositionY(lastLineTop + static_cast<float>(description.GetLineHeight()));
}

}  // namespace

void CTrophiesWindow::FillCell(CBaseWidget* cell, const std::string& id, const CMahjongPlayer* player,
                               int& earned) {
  if (auto* title = dynamic_cast<CTextWidget*>(cell->GetChildByTag(kCellTitleTag, false)))
    title->SetText(g_Application->Localization.GetText(id + "_title"));
  auto* description = dynamic_cast<CTextWidget*>(cell->GetChildByTag(kCellDescriptionTag, false));
  if (description) description->SetText(g_Application->Localization.GetText(id + "_description"));

  // A cell without a record (the layout has more cells than the game has trophies) is not earned
  // and shows no progress.
  const Trophy* trophy = player ? player->FindTrophy(id) : nullptr;
  // Earned once the count reaches the need: 10 of 10 is earned, 9 of 10 is not.
  const bool done = trophy != nullptr && trophy->count >= trophy->need;
  if (done) ++earned;
  SetShown(cell->GetChildByTag(kEarnedPictureTag, false), done);
  SetShown(cell->GetChildByTag(kLockedPictureTag, false), !done);
  auto* progress = dynamic_cast<CTextWidget*>(cell->GetChildByTag(kProgressTag, false));
  if (progress == nullptr) return;
  // The progress shows only for a recorded trophy not yet earned, as "3/10" for 3 of 10; an earned
  // one gets its text but stays hidden.
  progress->SetVisible(trophy != nullptr && !done);
  if (trophy != nullptr)
    progress->SetText(ZEP::ToWString<int>(trophy->count) + L"/" + ZEP::ToWString<int>(trophy->need));
  // Placed after the description's new text is set, so that it follows that text.
  if (description) PlaceUnder(*description, *progress);
}

void CTrophiesWindow::OnShow() {
  const CMahjongPlayer* player = CurrentGamePlayer();
  RefreshTabs(player);
  int earned = 0;
  // Ids count from 1 in cell order: the third cell holds "trophy_3".
  for (size_t k = 0; k < Cells.size(); ++k) FillCell(Cells[k], "trophy_" + std::to_string(k + 1), player, earned);
  ShowPage(0);
  if (SummaryLabel) {
    // The summary is given the earned count for "%s" and the number of cells for "%v".
    std::wstring text = ZEP::FillCount(SummaryLabel->GetText(), L"%s", earned);
    text = ZEP::FillCount(text, L"%v", static_cast<int>(Cells.size()));
    SummaryLabel->SetText(text);
  }
}

void CTrophiesWindow::OnHidden() { DetachFromParent(); }

CTrophiesWindow* CreateTrophiesWindow() { return CreateWidget<CTrophiesWindow>(); }

CTrophiesWindow* GetTrophiesWindow() { return GetWindowSlot(CreateTrophiesWindow); }
