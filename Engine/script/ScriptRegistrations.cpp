#include "ZEP/script/Binder.h"
#include "ZEP/script/ScriptManager.h"
#include "ZEP/ui/BaseWidget.h"

namespace ZEP {

// The engine's classes and globals are bound here, one family after the other: value types,
// widgets, actions with their number globals, the sound manager, the cast helper.
void CScriptManager::RegisterClasses() {
  // The widget base comes first: the scenes manager publishes every scene as one ("g_Scene").
  binder::Class<veldra::ui::CBaseWidget>(GetState(), "CBaseWidget")
      .Method("GetTag", &veldra::ui::CBaseWidget::GetTag);
}

}  // namespace ZEP
