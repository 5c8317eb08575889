/*
 * Finds a paged window's arrows, page buttons and page panels by tag and switches the current
 * page. Collect must run before ShowPage, because ShowPage indexes the vectors Collect fills.
 * Clicks call ShowPage with the current page plus or minus one, or with the button's own index.
 */
#include "shell/WindowPages.h"

#include <algorithm>

#include "shell/WindowControls.h"

using namespace ZEP::veldra::ui;

void CWindowPages::Collect(CBaseWidget& window) {
  Previous = dynamic_cast<CButtonWidget*>(window.GetChildByTag(kPreviousTag));
  Next = dynamic_cast<CButtonWidget*>(window.GetChildByTag(kNextTag));
  // The lambdas capture this, so this object has to outlive the buttons' callbacks.
  OnClick(Previous, [this] { ShowPage(Current - 1); });
  OnClick(Next, [this] { ShowPage(Current + 1); });
  Buttons.clear();
  Panels.clear();
  // Stops at the first missing button tag: buttons 250, 251 and 253 give two pages.
  for (int page = 0;; ++page) {
    auto* button = dynamic_cast<CButtonWidget*>(window.GetChildByTag(kFirstPageButtonTag + page));
    if (button == nullptr) break;
    Buttons.push_back(button);
    Panels.push_back(window.GetChildByTag(kFirstPagePanelTag + page));
    OnClick(button, [this, page] { ShowPage(page); });
  }
  Current = 0;
}

void CWindowPages::ShowPage(int page) {
  const int count = GetPageCount();
  // With 3 pages, page 5 becomes 2 and -1 becomes 0; with no pages, the range is 0 to 0.
  Current = std::clamp(page, 0, std::max(0, count - 1));
  for (int k = 0; k < count; ++k) {
    const bool current = k == Current;
    Buttons[k]->SetDisabled(current);
    if (CBaseWidget* panel = Panels[k]) {
      panel->SetVisible(current);
      panel->SetCatchTouch(current);
    }
  }
  if (Previous) Previous->SetDisabled(Current <= 0);
  // With no pages, count - 1 is -1, so Next stays disabled.
  if (Next) Next->SetDisabled(Current >= count - 1);
}

int CWindowPages::PageOfItem(int item, int count) const {
  const int pages = GetPageCount();
  // For example, 30 items over 3 pages gives 10 per page, so item 25 is on page 2; 2 items over 3
  // pages gives 0 per page, so page 0.
  const int perPage = pages > 0 ? count / pages : 0;
  if (perPage <= 0) return 0;
  return std::clamp(item / perPage, 0, pages - 1);
}
