#include "shell/TrophiesWindow.h"

#include <algorithm>

#include "ZEP/Application.h"
#include "ZEP/ui/ButtonWidget.h"
#include "ZEP/ui/TextFormat.h"
#include "ZEP/ui/TextWidget.h"
#include "ZEP/ui/WidgetRegistry.h"

using namespace ZEP::veldra::ui;
using ZEP::g_Application;

CTrophiesWindow* g_TrophiesWindow = nullptr;

namespace {

// A click (never a click on a disabled button) runs the action.
void OnClick(CButtonWidget* button, std::function<void()> action) {
  if (button == nullptr) return;
  button->SetCallback([action](CBaseWidget*, CButtonWidget_EventType type) {
    if (type == CButtonWidget_EventType_Click) action();
  });
}

void SetShown(CBaseWidget* widget, bool shown) {
  if (widget) widget->SetVisible(shown);
}

CMahjongPlayer* CurrentGamePlayer() {
  return dynamic_cast<CMahjongPlayer*>(g_Application->Players.GetCurrentPlayer());
}

}  // namespace

void CTrophiesWindow::Init() {
  RemoveAllChildren();
  CWindowWidget::Init();
  SetPersistent(true);
  LoadFromXmlFile(kLayoutFile);

  OnClick(dynamic_cast<CButtonWidget*>(GetChildByTag(kCloseTag)), [this] { Hide(); });
  PreviousButton = dynamic_cast<CButtonWidget*>(GetChildByTag(kPreviousTag));
  NextButton = dynamic_cast<CButtonWidget*>(GetChildByTag(kNextTag));
  NormalTab = dynamic_cast<CButtonWidget*>(GetChildByTag(kNormalTabTag));
  RelaxedTab = dynamic_cast<CButtonWidget*>(GetChildByTag(kRelaxedTabTag));
  OnClick(PreviousButton, [this] { ShowPage(CurrentPage - 1); });
  OnClick(NextButton, [this] { ShowPage(CurrentPage + 1); });
  OnClick(NormalTab, [this] { ChooseMode(GameMode_Normal); });
  OnClick(RelaxedTab, [this] { ChooseMode(GameMode_Relaxed); });

  Cells.clear();
  for (int tag = kFirstCellTag; CBaseWidget* cell = GetChildByTag(tag); ++tag) Cells.push_back(cell);

  PageButtons.clear();
  PagePanels.clear();
  for (int page = 0;; ++page) {
    auto* button = dynamic_cast<CButtonWidget*>(GetChildByTag(kFirstPageButtonTag + page));
    if (button == nullptr) break;
    PageButtons.push_back(button);
    PagePanels.push_back(GetChildByTag(kFirstPagePanelTag + page));
    OnClick(button, [this, page] { ShowPage(page); });
  }
  CurrentPage = 0;
  SummaryLabel = dynamic_cast<CTextWidget*>(GetChildByTag(kSummaryTag));
}

void CTrophiesWindow::ShowPage(int page) {
  const int count = GetPageCount();
  CurrentPage = std::clamp(page, 0, std::max(0, count - 1));
  for (int k = 0; k < count; ++k) {
    const bool current = k == CurrentPage;
    PageButtons[k]->SetDisabled(current);
    if (CBaseWidget* panel = PagePanels[k]) {
      panel->SetVisible(current);
      // Hidden panels would still take the pointer.
      panel->SetCatchTouch(current);
    }
  }
  if (PreviousButton) PreviousButton->SetDisabled(CurrentPage <= 0);
  if (NextButton) NextButton->SetDisabled(CurrentPage >= count - 1);
}

void CTrophiesWindow::RefreshTabs(const CMahjongPlayer* player) {
  const bool relaxed = player != nullptr && player->GetMode() == GameMode_Relaxed;
  if (NormalTab) NormalTab->SetDisabled(!relaxed);
  if (RelaxedTab) RelaxedTab->SetDisabled(relaxed);
}

void CTrophiesWindow::ChooseMode(GameMode mode) {
  if (CMahjongPlayer* player = CurrentGamePlayer()) player->SetMode(mode);
  OnShow();
}

void CTrophiesWindow::FillCell(CBaseWidget* cell, const std::string& id, const CMahjongPlayer* player,
                               int& earned) {
  if (auto* title = dynamic_cast<CTextWidget*>(cell->GetChildByTag(kCellTitleTag, false)))
    title->SetText(g_Application->Localization.GetText(id + "_title"));
  if (auto* description = dynamic_cast<CTextWidget*>(cell->GetChildByTag(kCellDescriptionTag, false)))
    description->SetText(g_Application->Localization.GetText(id + "_description"));

  // A cell without a record (the layout has more cells than the game has trophies) is not earned
  // and shows no progress.
  const Trophy* trophy = player ? player->FindTrophy(id) : nullptr;
  const bool done = trophy != nullptr && trophy->count >= trophy->need;
  if (done) ++earned;
  SetShown(cell->GetChildByTag(kEarnedPictureTag, false), done);
  SetShown(cell->GetChildByTag(kLockedPictureTag, false), !done);
  auto* progress = dynamic_cast<CTextWidget*>(cell->GetChildByTag(kProgressTag, false));
  if (progress == nullptr) return;
  progress->SetVisible(trophy != nullptr && !done);
  if (trophy != nullptr)
    progress->SetText(ZEP::ToWString<int>(trophy->count) + L"/" + ZEP::ToWString<int>(trophy->need));
}

void CTrophiesWindow::OnShow() {
  const CMahjongPlayer* player = CurrentGamePlayer();
  RefreshTabs(player);
  int earned = 0;
  for (size_t k = 0; k < Cells.size(); ++k) FillCell(Cells[k], "trophy_" + std::to_string(k + 1), player, earned);
  ShowPage(0);
  if (SummaryLabel) {
    std::wstring text = ZEP::ReplaceSubstring(SummaryLabel->GetText(), L"%s", ZEP::ToWString<int>(earned), false);
    text = ZEP::ReplaceSubstring(text, L"%v", ZEP::ToWString<int>(static_cast<int>(Cells.size())), false);
    SummaryLabel->SetText(text);
  }
}

void CTrophiesWindow::OnHidden() { DetachFromParent(); }

CTrophiesWindow* CreateTrophiesWindow() {
  if (g_TrophiesWindow == nullptr) g_TrophiesWindow = CreateWidget<CTrophiesWindow>();
  return g_TrophiesWindow;
}
