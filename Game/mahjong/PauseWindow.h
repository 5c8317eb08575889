#pragma once
// The pause over a level: continue (101), restart (102), options (103), leave for the level
// selection (100) and leave to the title (104). Leaving and restarting are asked first through
// the confirm dialog; no keeps the pause open. Esc continues. Once the close animation has
// ended, the choice reaches the current mahjong scene: a restart (1), the title (3), or else the
// continuation after a pause.
//
// Layout "xml/screens/mahjong/pause.xml".
#include "ZEP/ui/WindowWidget.h"

class CPauseWindow : public ZEP::veldra::ui::CWindowWidget {
 public:
  static constexpr const char* kLayoutFile = "xml/screens/mahjong/pause.xml";
  static constexpr int kLeaveLevelTag = 100;
  static constexpr int kContinueTag = 101;
  static constexpr int kRestartTag = 102;
  static constexpr int kOptionsTag = 103;
  static constexpr int kLeaveMenuTag = 104;

  enum Choice { Choice_Continue = 0, Choice_Restart = 1, Choice_LeaveToTitle = 3 };

  // Repeatable: emptied, made a persistent window again from the layout, wired.
  void Init() override;
  // Continue until something else is chosen; the selection windows brought into the scene.
  void OnShow() override;
  void OnHidden() override;

  int GetChoice() const { return Chosen; }
  void SetChoice(int choice) { Chosen = choice; }

  // The level selection opens over the game and the pause closes to continue.
  void ShowLevelSelection();

 private:
  // The confirm dialog asks with those texts as a child of this window; yes runs `yes`.
  void Ask(const char* titleKey, const char* textKey, void (CPauseWindow::*yes)());
  void Choose(int choice);
  void ChooseRestart() { Choose(Choice_Restart); }
  void ChooseTitle() { Choose(Choice_LeaveToTitle); }
  void ShowOptions();

  int Chosen = Choice_Continue;
};

// The window's widget factory: built, initialised and registered; null when it cannot be made.
CPauseWindow* CreatePauseWindow();
// The game's one window of this kind, made on first use.
CPauseWindow* GetPauseWindow();
