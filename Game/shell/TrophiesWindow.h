#pragma once
// The trophies of the current player in one game mode, in pages: each cell shows whether its
// trophy is earned, its texts and its progress, and a summary counts the earned ones. Two tabs
// switch between the normal and the relaxed trophies (the player's mode follows them, unsaved).
#include <vector>

#include "ZEP/ui/WindowWidget.h"
#include "shell/MahjongPlayer.h"
#include "shell/WindowPages.h"

namespace ZEP::veldra::ui {
class CButtonWidget;
class CTextWidget;
}  // namespace ZEP::veldra::ui

class CTrophiesWindow : public ZEP::veldra::ui::CWindowWidget {
 public:
  static constexpr const char* kLayoutFile = "xml/screens/title/trophies.xml";
  static constexpr int kCloseTag = 100;
  static constexpr int kPreviousTag = CWindowPages::kPreviousTag;
  static constexpr int kNextTag = CWindowPages::kNextTag;
  static constexpr int kNormalTabTag = 103;
  static constexpr int kRelaxedTabTag = 104;
  static constexpr int kSummaryTag = 400;
  static constexpr int kFirstCellTag = 1000;
  static constexpr int kFirstPageButtonTag = CWindowPages::kFirstPageButtonTag;
  static constexpr int kFirstPagePanelTag = CWindowPages::kFirstPagePanelTag;
  // Direct children of a cell.
  static constexpr int kEarnedPictureTag = 1;
  static constexpr int kLockedPictureTag = 2;
  static constexpr int kProgressTag = 3;
  static constexpr int kCellTitleTag = 100;
  static constexpr int kCellDescriptionTag = 101;

  // Repeatable: the children are made again from the layout and wired (close, arrows, tabs, page
  // buttons), and the cells, pages and summary are collected.
  void Init() override;
  // Fills every cell for the player's current mode, shows the first page and the summary.
  void OnShow() override;
  // Leaves its parent.
  void OnHidden() override;

  // Makes a page current (see CWindowPages).
  void ShowPage(int page) { Pages.ShowPage(page); }
  // The tab of a mode chosen: its tab disabled, the other enabled, the player's mode set, refilled.
  void ChooseMode(GameMode mode);

  int GetPageCount() const { return Pages.GetPageCount(); }
  int GetCurrentPage() const { return Pages.GetCurrentPage(); }
  const std::vector<ZEP::veldra::ui::CBaseWidget*>& GetCells() const { return Cells; }

 private:
  // The cell's pictures, progress and texts for the player's record of its trophy; the progress
  // goes right under the description, as its next line.
  void FillCell(ZEP::veldra::ui::CBaseWidget* cell, const std::string& id, const CMahjongPlayer* player,
                int& earned);
  void RefreshTabs(const CMahjongPlayer* player);

  ZEP::veldra::ui::CButtonWidget* NormalTab = nullptr;
  ZEP::veldra::ui::CButtonWidget* RelaxedTab = nullptr;
  std::vector<ZEP::veldra::ui::CBaseWidget*> Cells;
  CWindowPages Pages;
  ZEP::veldra::ui::CTextWidget* SummaryLabel = nullptr;
};

// The widget factory of the window: built, initialised and registered; null when it cannot be made.
CTrophiesWindow* CreateTrophiesWindow();
// The game's trophies window, made on first use (and made again should it ever have been deleted).
CTrophiesWindow* GetTrophiesWindow();
