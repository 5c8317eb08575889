#pragma once
// What both win windows share: a persistent window made from its layout that Esc does not close,
// with next (100), again (101) and the level selection (102). The choice is kept and acted on
// once the close animation has ended: next level (1) or the same level again (2) on the current
// mahjong scene; any other choice leads nowhere.
#include "ZEP/ui/WindowWidget.h"

class CWinWindow : public ZEP::veldra::ui::CWindowWidget {
 public:
  static constexpr int kNextTag = 100;
  static constexpr int kAgainTag = 101;
  static constexpr int kLevelsTag = 102;

  enum Choice { Choice_None = 0, Choice_Next = 1, Choice_Again = 2 };

  // No choice yet, the selection windows brought into the scene, the level title filled.
  void OnShow() override;
  // The choice reaches the current mahjong scene.
  void OnHidden() override;

  int GetChoice() const { return Chosen; }
  void SetChoice(int choice) { Chosen = choice; }

  // The level selection opens over the game on the pack and level being played (the first pack
  // for a level outside the packs); the window that asked stays as it is.
  static void ShowLevelSelection();

 protected:
  // Emptied, made a persistent window again from the layout, Esc off, the buttons wired.
  void InitFromLayout(const char* layoutFile);

 private:
  void Choose(int choice);

  int Chosen = Choice_None;
};
