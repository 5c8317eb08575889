#pragma once
// The player profiles, one row per slot: a click on a row makes that player current (saved, its
// cursor applied at once); add, rename and delete (after a question) change the profiles. Its
// volumes and full screen take effect when the window closes. While no slot is in use the
// window cannot be closed and the add-player window asks for a first player.
//
// Layout "xml/screens/title/players.xml": close 100, add 101, rename 102, delete 103, and a row
// 400 + i per slot i, whose direct child with tag 0 is a text showing the name.
#include "ZEP/ui/WindowWidget.h"

class CPlayersWindow : public ZEP::veldra::ui::CWindowWidget {
 public:
  static constexpr const char* kLayoutFile = "xml/screens/title/players.xml";
  static constexpr int kCloseTag = 100;
  static constexpr int kAddTag = 101;
  static constexpr int kRenameTag = 102;
  static constexpr int kDeleteTag = 103;
  static constexpr int kFirstRowTag = 400;
  static constexpr int kRowNameTag = 0;
  static constexpr float kCurrentRowAlpha = 255.0f;
  static constexpr float kOtherRowAlpha = 150.0f;

  // Repeatable: emptied, made a persistent window again from the layout, wired, filled.
  void Init() override;
  // The current player's volumes and cursor are applied, and its full-screen choice when the
  // window is not in that mode already.
  void OnHide() override;
  // Leaves its parent.
  void OnHidden() override;

  // Rows, add button, the title's name label, the cursor and the way out, from the profiles.
  // With no slot in use the add-player window opens over the title; before the title exists the
  // request waits for OpenPendingAdd.
  void RefreshList();
  // Opens the add-player window that RefreshList asked for before there was a title to show it on.
  void OpenPendingAdd();
  bool IsAddPending() const { return AddPending; }

 private:
  ZEP::veldra::ui::ReturnCodes OnRowEvent(ZEP::veldra::ui::CBaseWidget* row,
                                          ZEP::veldra::ui::CBaseWidget_EventType type);
  // The add-player window over the title, refreshing this list when a name was taken.
  void OpenAddPlayer(bool edit);
  void AskDelete();

  bool AddPending = false;
};

// The window's widget factory: built, initialised and registered; null when it cannot be made.
CPlayersWindow* CreatePlayersWindow();
// The game's one window of this kind, made on first use (and made again should it have been
// deleted).
CPlayersWindow* GetPlayersWindow();
