/*
 * Builds the pause window from its layout, wires each button to a choice or a dialog, and hands
 * the choice to the current mahjong scene once the window has hidden. Leave and restart buttons go
 * through the shared confirm dialog, whose yes callback calls a member of this window through a
 * member pointer. The choice is kept in Chosen, which goes back to continue on each show, so only
 * a confirmed restart or title exit reaches the scene as anything other than a resume.
 */
#include "mahjong/PauseWindow.h"

#include "ZEP/ui/WidgetRegistry.h"
#include "mahjong/LevelWindows.h"
#include "mahjong/SceneMahjong.h"
#include "mahjong/WinWindow.h"
#include "shell/ConfirmWindow.h"
#include "shell/OptionsWindow.h"
#include "shell/WindowControls.h"
#include "shell/WindowSlot.h"

using namespace ZEP::veldra::ui;

void CPauseWindow::Init() {
  // Children are removed first so that a repeated Init does not load a second copy of the layout
  // beside the first.
  RemoveAllChildren();
  CWindowWidget::Init();
  SetPersistent(true);
  LoadFromXmlFile(kLayoutFile);
  OnClick(*this, kContinueTag, [this] { Choose(Choice_Continue); });
  OnClick(*this, kOptionsTag, [this] { ShowOptions(); });
  OnClick(*this, kLeaveLevelTag,
          [this] { Ask("dialog_leave_level_title", "dialog_leave_level_text", &CPauseWindow::ShowLevelSelection); });
  OnClick(*this, kLeaveMenuTag,
          [this] { Ask("dialog_leave_menu_title", "dialog_leave_menu_text", &CPauseWindow::ChooseTitle); });
  OnClick(*this, kRestartTag,
          [this] { Ask("dialog_restart_level_title", "dialog_restart_level_text", &CPauseWindow::ChooseRestart); });
  Chosen = Choice_Continue;
}

void CPauseWindow::Choose(int choice) {
  Chosen = choice;
  Hide();
}

void CPauseWindow::ShowOptions() {
  COptionsWindow* options = GetOptionsWindow();
  if (options == nullptr) return;
  AddChild(options);
  options->Show();
}

void CPauseWindow::Ask(const char* titleKey, const char* textKey, void (CPauseWindow::*yes)()) {
  CConfirmWindow* dialog = GetConfirmWindow();
  if (dialog == nullptr) return;
  // The lambda captures this and the member pointer, so yes runs ChooseRestart, ChooseTitle or
  // ShowLevelSelection on this window.
  dialog->Setup(ConfirmWindowMode_YesNo, [this, yes] { (this->*yes)(); }, nullptr);
  dialog->SetLocalizedTexts(titleKey, textKey);
  AddChild(dialog);
  dialog->Show();
}

void CPauseWindow::ShowLevelSelection() {
  CWinWindow::ShowLevelSelection();
  Choose(Choice_Continue);
}

void CPauseWindow::OnShow() {
  // The window persists between pauses; without this reset a restart chosen last time would act
  // again on the next close.
  Chosen = Choice_Continue;
  AttachSelectionWindows();
}

void CPauseWindow::OnHidden() {
  CSceneMahjong* scene = CSceneMahjong::GetCurrent();
  if (scene == nullptr) return;
  // Any value other than restart or title, including the continue set by ShowLevelSelection,
  // resumes play through OnPauseClosed.
  if (Chosen == Choice_Restart) {
    scene->RestartLevel();
  } else if (Chosen == Choice_LeaveToTitle) {
    scene->LeaveToTitle();
  } else {
    scene->OnPauseClosed();
  }
}

CPauseWindow* CreatePauseWindow() { return CreateWidget<CPauseWindow>(); }

CPauseWindow* GetPauseWindow() { return GetWindowSlot(CreatePauseWindow); }
