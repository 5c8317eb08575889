#pragma once
// The game's scenes manager made anew for a test: the one before it deleted, a root, and an empty
// scene current to attach windows to.
#include "ZEP/ui/ScenesManager.h"
#include "ZEP/ui/WidgetRegistry.h"

namespace zeptest {

inline ZEP::veldra::managers::CScenesManager* StartScenesManager() {
  delete ZEP::veldra::managers::g_ScenesManager;
  auto* manager = new ZEP::veldra::managers::CScenesManager();
  ZEP::veldra::managers::g_ScenesManager = manager;
  manager->CreateRoot();
  manager->SetScene(ZEP::veldra::ui::CreateWidget<ZEP::veldra::ui::CBaseWidget>());
  manager->EndFrame();
  return manager;
}

}  // namespace zeptest
