#pragma once
// The pages of a paged window (the pack, level and trophies windows): previous and next arrows
// (tags 101 and 102), page buttons 250, 251, ... and one page panel per button, 300, 301, ...
// Exactly one page is current: its panel is shown and takes the pointer (hidden panels would
// still take it), its button is disabled to mark it, and each arrow is enabled only while there
// is a page in its direction.
#include <vector>

#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/ButtonWidget.h"

class CWindowPages {
 public:
  static constexpr int kPreviousTag = 101;
  static constexpr int kNextTag = 102;
  static constexpr int kFirstPageButtonTag = 250;
  static constexpr int kFirstPagePanelTag = 300;

  // Finds the arrows and the page buttons (from 250 while the next tag exists) with their panels
  // (null where a page has none) in the window's subtree and wires their clicks; page 0 is
  // current, nothing shown yet.
  void Collect(ZEP::veldra::ui::CBaseWidget& window);
  // Makes a page current; a page outside the pages is brought to the nearest, so a window of
  // one page (or none) never goes past its pages.
  void ShowPage(int page);
  // The page that shows item `item` (from 0) of `count` items laid out evenly over the pages;
  // 0 when there are fewer items than pages or no pages, and never outside the pages.
  int PageOfItem(int item, int count) const;

  int GetPageCount() const { return static_cast<int>(Buttons.size()); }
  int GetCurrentPage() const { return Current; }
  ZEP::veldra::ui::CButtonWidget* GetPrevious() const { return Previous; }
  ZEP::veldra::ui::CButtonWidget* GetNext() const { return Next; }

 private:
  ZEP::veldra::ui::CButtonWidget* Previous = nullptr;
  ZEP::veldra::ui::CButtonWidget* Next = nullptr;
  std::vector<ZEP::veldra::ui::CButtonWidget*> Buttons;
  std::vector<ZEP::veldra::ui::CBaseWidget*> Panels;
  int Current = 0;
};
