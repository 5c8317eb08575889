#pragma once
// What both goals windows share: a persistent window made from its layout, a close button (100)
// and the level title (450) filled each time it opens. Closing it leads nowhere.
#include "ZEP/ui/WindowWidget.h"

class CGoalsWindow : public ZEP::veldra::ui::CWindowWidget {
 public:
  static constexpr int kCloseTag = 100;

  // The level title from the current mahjong scene.
  void OnShow() override;

 protected:
  // Emptied, made a persistent window again from the layout, the close button wired.
  void InitFromLayout(const char* layoutFile);
};
