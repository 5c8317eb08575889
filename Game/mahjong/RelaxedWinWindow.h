#pragma once
// The end of a won relaxed level; it opens with the three-star sound.
//
// Layout "xml/screens/mahjong/relaxed_win.xml": 100 next, 101 again, 102 level selection, 450
// title.
#include "mahjong/WinWindow.h"

class CRelaxedWinWindow : public CWinWindow {
 public:
  static constexpr const char* kLayoutFile = "xml/screens/mahjong/relaxed_win.xml";
  static constexpr const char* kOpenSound = "level_3";

  void Init() override;
};

// The window's widget factory: built, initialised and registered; null when it cannot be made.
CRelaxedWinWindow* CreateRelaxedWinWindow();
// The game's one window of this kind, made on first use.
CRelaxedWinWindow* GetRelaxedWinWindow();
