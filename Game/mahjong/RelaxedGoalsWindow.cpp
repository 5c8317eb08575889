/*
 * Ties the relaxed goals window to its layout file; the factory builds it and the slot accessor
 * reuses one instance.
 */
#include "mahjong/RelaxedGoalsWindow.h"

#include "ZEP/ui/WidgetRegistry.h"
#include "shell/WindowSlot.h"

using namespace ZEP::veldra::ui;

void CRelaxedGoalsWindow::Init() { InitFromLayout(kLayoutFile); }

CRelaxedGoalsWindow* CreateRelaxedGoalsWindow() { return CreateWidget<CRelaxedGoalsWindow>(); }

CRelaxedGoalsWindow* GetRelaxedGoalsWindow() { return GetWindowSlot(CreateRelaxedGoalsWindow); }
