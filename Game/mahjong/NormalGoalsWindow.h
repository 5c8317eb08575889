#pragma once
// The goals of a normal level, shown when it starts: the gold tiles to take (400) and the most
// steps for two stars (401) and for three (402), each its layout text with "%s" filled.
//
// Layout "xml/screens/mahjong/normal_goals.xml": 100 close, 450 title, 400-402 goal lines.
#include "ZEP/ui/TextWidget.h"
#include "mahjong/GoalsWindow.h"

class CNormalGoalsWindow : public CGoalsWindow {
 public:
  static constexpr const char* kLayoutFile = "xml/screens/mahjong/normal_goals.xml";
  static constexpr int kGoldTag = 400;
  static constexpr int kTwoStarsTag = 401;
  static constexpr int kThreeStarsTag = 402;

  // Repeatable (a scene reload reads the layout again).
  void Init() override;
  // The level's gold tiles and step tasks into the goal lines.
  void SetGoals(int goldTotal, int minStepTask, int maxStepTask);

 private:
  ZEP::veldra::ui::CTextWidget* GoldLabel = nullptr;
  ZEP::veldra::ui::CTextWidget* TwoStarsLabel = nullptr;
  ZEP::veldra::ui::CTextWidget* ThreeStarsLabel = nullptr;
};

// The window's widget factory: built, initialised and registered; null when it cannot be made.
CNormalGoalsWindow* CreateNormalGoalsWindow();
// The game's one window of this kind, made on first use.
CNormalGoalsWindow* GetNormalGoalsWindow();
