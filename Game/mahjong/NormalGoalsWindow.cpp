/*
 * Fills the goals window. Init loads the layout and caches the three goal text widgets by tag, and
 * SetGoals writes the numbers into them, so Init must run first.
 */
#include "mahjong/NormalGoalsWindow.h"

#include "ZEP/ui/WidgetRegistry.h"
#include "mahjong/LevelWindows.h"
#include "shell/WindowSlot.h"

using namespace ZEP::veldra::ui;

void CNormalGoalsWindow::Init() {
  InitFromLayout(kLayoutFile);
  GoldLabel = dynamic_cast<CTextWidget*>(GetChildByTag(kGoldTag));
  TwoStarsLabel = dynamic_cast<CTextWidget*>(GetChildByTag(kTwoStarsTag));
  ThreeStarsLabel = dynamic_cast<CTextWidget*>(GetChildByTag(kThreeStarsTag));
}

void CNormalGoalsWindow::SetGoals(int goldTotal, int minStepTask, int maxStepTask) {
  FillLabel(GoldLabel, goldTotal);
  // The two-star line takes the larger step limit and the three-star line the smaller one.
  FillLabel(TwoStarsLabel, maxStepTask);
  FillLabel(ThreeStarsLabel, minStepTask);
}

CNormalGoalsWindow* CreateNormalGoalsWindow() { return CreateWidget<CNormalGoalsWindow>(); }

CNormalGoalsWindow* GetNormalGoalsWindow() { return GetWindowSlot(CreateNormalGoalsWindow); }
