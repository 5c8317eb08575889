#pragma once
// Asks, every time play is pressed on the title, whether to play in normal or relaxed mode. The
// choice goes into the current player's record and is saved once the window has closed; then the
// callback the title gave runs, once. Only its two buttons close it (never Esc).
//
// Layout "xml/screens/title/game_mode.xml": button 100 normal, button 101 relaxed.
#include <functional>

#include "ZEP/ui/WindowWidget.h"
#include "shell/MahjongPlayer.h"

class CGameModeWindow : public ZEP::veldra::ui::CWindowWidget {
 public:
  using Callback = std::function<void()>;

  static constexpr const char* kLayoutFile = "xml/screens/title/game_mode.xml";
  static constexpr int kNormalTag = 100;
  static constexpr int kRelaxedTag = 101;

  // Repeatable: emptied, made a persistent window again from the layout, wired; Esc off; no
  // callback.
  void Init() override;
  // The chosen mode into the current player, saved; the window leaves its parent, then the
  // callback runs and is forgotten.
  void OnHidden() override;

  virtual Callback GetCallback() const { return AfterClose; }
  virtual void SetCallback(Callback callback) { AfterClose = std::move(callback); }

  GameMode GetChosenMode() const { return Chosen; }

 private:
  void Choose(GameMode mode);

  Callback AfterClose;
  GameMode Chosen = GameMode_Normal;
};

// The window's widget factory: built, initialised and registered; null when it cannot be made.
CGameModeWindow* CreateGameModeWindow();
// The game's one window of this kind, made on first use (and made again should it have been
// deleted).
CGameModeWindow* GetGameModeWindow();
