/*
 * Loads the relaxed win window from its layout and sets its opening sound; factory and slot
 * accessor follow the other level windows.
 */
#include "mahjong/RelaxedWinWindow.h"

#include "ZEP/ui/WidgetRegistry.h"
#include "shell/WindowSlot.h"

using namespace ZEP::veldra::ui;

void CRelaxedWinWindow::Init() {
  InitFromLayout(kLayoutFile);
  SetOpenSound(kOpenSound);
}

CRelaxedWinWindow* CreateRelaxedWinWindow() { return CreateWidget<CRelaxedWinWindow>(); }

CRelaxedWinWindow* GetRelaxedWinWindow() { return GetWindowSlot(CreateRelaxedWinWindow); }
