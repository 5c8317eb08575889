/*
 * The window shown after a level is won, offering the next level, playing it again, or the level
 * selection. The next and again buttons store the choice and hide the window. OnHidden then acts
 * on the stored choice through the current scene, after the window has gone. The levels button
 * opens the selection window and leaves this window and its choice untouched.
 */
#include "mahjong/WinWindow.h"

#include <algorithm>

#include "mahjong/LevelWindows.h"
#include "mahjong/SceneMahjong.h"
#include "shell/SelectLevelWindow.h"
#include "shell/WindowControls.h"

void CWinWindow::InitFromLayout(const char* layoutFile) {
  // Children are removed first, so a second call builds the layout once rather than on top of the
  // old one.
  RemoveAllChildren();
  CWindowWidget::Init();
  SetPersistent(true);
  LoadFromXmlFile(layoutFile);
  // After the layout, so that it cannot turn Esc on: only a choice closes the window.
  SetCloseByEsc(false);
  OnClick(*this, kNextTag, [this] { Choose(Choice_Next); });
  OnClick(*this, kAgainTag, [this] { Choose(Choice_Again); });
  // Sets no choice and does not hide, so a later OnHidden does nothing for this button.
  OnClick(*this, kLevelsTag, [] { ShowLevelSelection(); });
  Chosen = Choice_None;
}

void CWinWindow::Choose(int choice) {
  Chosen = choice;
  Hide();
}

void CWinWindow::OnShow() {
  // Reset on every show, so a choice from an earlier win is not acted on again.
  Chosen = Choice_None;
  AttachSelectionWindows();
  ShowLevelTitle(*this);
}

void CWinWindow::OnHidden() {
  CSceneMahjong* scene = CSceneMahjong::GetCurrent();
  if (scene == nullptr) return;
  if (Chosen == Choice_Next) {
    scene->NextLevel();
  } else if (Chosen == Choice_Again) {
    scene->RestartLevel();
  }
}

void CWinWindow::ShowLevelSelection() {
  CSelectLevelWindow* levels = GetSelectLevelWindow();
  CSceneMahjong* scene = CSceneMahjong::GetCurrent();
  if (levels == nullptr || scene == nullptr) return;
  // A level outside the packs (the editor's, pack -1) opens the first pack.
  const bool inPacks = scene->GetPack() >= 1;
  levels->SetPack(inPacks ? scene->GetPack() - 1 : 0);
  levels->SetCurrentLevel(inPacks ? std::max(1, scene->GetLevel()) : 1);
  levels->SetInstantOpen(false);
  levels->SetInGame(true);
  levels->BringToFront();
  levels->Show();
}
