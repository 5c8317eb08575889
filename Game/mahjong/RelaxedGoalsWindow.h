#pragma once
// The goal of a relaxed level, shown when it starts: clear the board.
//
// Layout "xml/screens/mahjong/relaxed_goals.xml": 100 close, 450 title.
#include "mahjong/GoalsWindow.h"

class CRelaxedGoalsWindow : public CGoalsWindow {
 public:
  static constexpr const char* kLayoutFile = "xml/screens/mahjong/relaxed_goals.xml";

  void Init() override;
};

// The window's widget factory: built, initialised and registered; null when it cannot be made.
CRelaxedGoalsWindow* CreateRelaxedGoalsWindow();
// The game's one window of this kind, made on first use.
CRelaxedGoalsWindow* GetRelaxedGoalsWindow();
