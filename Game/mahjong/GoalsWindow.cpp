/*
 * Shared by both goals windows: InitFromLayout rebuilds the window and wires closing; OnShow fills
 * its title.
 */
#include "mahjong/GoalsWindow.h"

#include "mahjong/LevelWindows.h"
#include "shell/WindowControls.h"

void CGoalsWindow::OnShow() { ShowLevelTitle(*this); }

void CGoalsWindow::InitFromLayout(const char* layoutFile) {
  RemoveAllChildren();
  CWindowWidget::Init();
  SetPersistent(true);
  LoadFromXmlFile(layoutFile);
  OnClick(*this, kCloseTag, [this] { Hide(); });
}
