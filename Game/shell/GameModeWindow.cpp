/*
 * The mode choice window. Init builds it from its layout and turns Esc off. Each button records a
 * mode and hides the window. OnHidden writes the mode into the current player, saves, detaches and
 * runs the title's callback once.
 */
#include "shell/GameModeWindow.h"

#include <utility>

#include "ZEP/Application.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "shell/WindowControls.h"
#include "shell/WindowSlot.h"

using namespace ZEP::veldra::ui;

void CGameModeWindow::Init() {
  RemoveAllChildren();
  CWindowWidget::Init();
  SetPersistent(true);
  LoadFromXmlFile(kLayoutFile);
  // After the layout, so that it cannot turn Esc on: only a choice closes the window.
  SetCloseByEsc(false);
  OnClick(*this, kNormalTag, [this] { Choose(GameMode_Normal); });
  OnClick(*this, kRelaxedTag, [this] { Choose(GameMode_Relaxed); });
  AfterClose = nullptr;
}

void CGameModeWindow::Choose(GameMode mode) {
  // Stored before Hide, since OnHidden reads it once the close has finished.
  Chosen = mode;
  Hide();
}

void CGameModeWindow::OnHidden() {
  // Without a current game player the mode is not stored, but the save is still attempted.
  if (CMahjongPlayer* player = CurrentGamePlayer()) player->SetMode(Chosen);
  if (ZEP::g_Application != nullptr) ZEP::g_Application->Players.SaveCurrentPlayer();
  // Moved out before detaching and calling, so a callback that sets a new one keeps it.
  Callback callback = std::move(AfterClose);
  AfterClose = nullptr;
  DetachFromParent();
  if (callback) callback();
}

CGameModeWindow* CreateGameModeWindow() { return CreateWidget<CGameModeWindow>(); }

CGameModeWindow* GetGameModeWindow() { return GetWindowSlot(CreateGameModeWindow); }
