#pragma once
// Asks for a player's name, to add a player or to rename the current one. The name is taken
// without the blanks at its ends. An empty name (or one of blanks only) and a name another player
// in use already has (letters A to Z in either case) are refused with a dialog, and the window
// stays open with the typed name. A good name changes the profiles, runs the after-close callback
// and closes the window; cancel or Esc close it without a change.
//
// Layout "xml/screens/title/window_add_player.xml": title 400, name input 401, OK 100, cancel 101.
#include <functional>

#include "ZEP/ui/ButtonWidget.h"
#include "ZEP/ui/InputTextWidget.h"
#include "ZEP/ui/TextWidget.h"
#include "ZEP/ui/WindowWidget.h"

class CAddPlayerWindow : public ZEP::veldra::ui::CWindowWidget {
 public:
  using Callback = std::function<void()>;

  static constexpr const char* kLayoutFile = "xml/screens/title/window_add_player.xml";
  static constexpr int kTitleTag = 400;
  static constexpr int kInputTag = 401;
  static constexpr int kOkTag = 100;
  static constexpr int kCancelTag = 101;

  // Repeatable: emptied, made a persistent window again from the layout, wired; adding, no
  // callback. Missing controls are reported and left out.
  void Init() override;
  // The name field emptied, its caret at the start, with the keyboard focus.
  void OnShow() override;
  // Leaves its parent.
  void OnHidden() override;

  virtual void ShowWindow() { Show(); }
  virtual void HideWindow() { Hide(); }

  // Opens the window to add a player: empty name, the adding title.
  void ShowAdd();
  // Opens the window to rename the current player: its name, the caret after it.
  void ShowEdit();
  // Runs after a good name has been taken, before the window closes.
  void SetCallback(Callback callback) { AfterClose = std::move(callback); }

  bool IsEditMode() const { return EditMode; }
  ZEP::veldra::ui::CInputTextWidget* GetNameInput() const { return NameInput; }
  ZEP::veldra::ui::CTextWidget* GetTitleLabel() const { return TitleLabel; }

 private:
  void OnButton(ZEP::veldra::ui::CBaseWidget* sender, ZEP::veldra::ui::CButtonWidget_EventType type);
  // OK: the name checked, then the player added or renamed.
  void Accept();
  void ShowTitle(const char* key);
  // A message over this window; it stays open.
  void Refuse(const char* titleKey, const char* textKey);

  bool EditMode = false;
  Callback AfterClose;
  ZEP::veldra::ui::CInputTextWidget* NameInput = nullptr;
  ZEP::veldra::ui::CTextWidget* TitleLabel = nullptr;
};

// The window's widget factory: built, initialised and registered; null when it cannot be made.
CAddPlayerWindow* CreateAddPlayerWindow();
// The game's one window of this kind, made on first use (and made again should it have been
// deleted).
CAddPlayerWindow* GetAddPlayerWindow();
