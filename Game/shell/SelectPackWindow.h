#pragma once
// The packs of levels in pages, each open or locked from the current player's progress, with the
// stars earned in it ("7/60"). A click on an open pack swaps at once to the level window for that
// pack; the close button closes both windows. Esc never closes it.
//
// Layout "xml/screens/common/select_pack.xml", per pack k besides the shared items (see
// CSelectionWindow): a second open look 1 + k, a second locked look 11 + k and the stars label
// 21 + k. No other widget of the layout may use the tags 1 to 30, 100 to 102 or 110 and up.
#include <vector>

#include "shell/SelectionWindow.h"

namespace ZEP::veldra::ui {
class CTextWidget;
}

class CSelectPackWindow : public CSelectionWindow {
 public:
  static constexpr const char* kLayoutFile = "xml/screens/common/select_pack.xml";
  static constexpr int kFirstSecondOpenLookTag = 1;
  static constexpr int kFirstSecondLockedLookTag = 11;
  static constexpr int kFirstStarsLabelTag = 21;

  // Repeatable: emptied, made a persistent window again from the layout, wired.
  void Init() override;
  // Packs open up to (last completed level + 1) / levels_in_pack; every pack shows its stars.
  // Page 0 unless the window comes back from the level window.
  void OnShow() override;
  // Unless it only swapped to the level window, both windows leave their parents.
  void OnHidden() override;

  // Whether a pack shows open for the current player (as the window shows it).
  static bool IsPackOpen(int pack);

 protected:
  void ShowEverythingOpen() override;
  void OnItemClick(int index) override;
  void OnClose() override;

 private:
  struct PackLooks {
    ZEP::veldra::ui::CBaseWidget* SecondOpen = nullptr;
    ZEP::veldra::ui::CBaseWidget* SecondLocked = nullptr;
    ZEP::veldra::ui::CTextWidget* Stars = nullptr;
  };
  void ShowPack(int pack, bool open);

  std::vector<PackLooks> Looks;
};

// The window's widget factory: built, initialised and registered; null when it cannot be made.
CSelectPackWindow* CreateSelectPackWindow();
// The game's one window of this kind, made on first use (and made again should it have been
// deleted).
CSelectPackWindow* GetSelectPackWindow();
