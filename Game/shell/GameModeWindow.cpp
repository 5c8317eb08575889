#include "shell/GameModeWindow.h"

#include <utility>

#include "ZEP/Application.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "shell/WindowControls.h"

using namespace ZEP::veldra::ui;

CGameModeWindow* g_GameModeWindow = nullptr;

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
  Chosen = mode;
  Hide();
}

void CGameModeWindow::OnHidden() {
  if (CMahjongPlayer* player = CurrentGamePlayer()) player->SetMode(Chosen);
  if (ZEP::g_Application != nullptr) ZEP::g_Application->Players.SaveCurrentPlayer();
  Callback callback = std::move(AfterClose);
  AfterClose = nullptr;
  DetachFromParent();
  if (callback) callback();
}

CGameModeWindow* CreateGameModeWindow() {
  if (g_GameModeWindow == nullptr) g_GameModeWindow = CreateWidget<CGameModeWindow>();
  return g_GameModeWindow;
}
