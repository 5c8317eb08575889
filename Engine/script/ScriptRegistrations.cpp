#include "ZEP/helpers/BaseAction.h"
#include "ZEP/script/Binder.h"
#include "ZEP/script/ScriptManager.h"
#include "ZEP/script/binder/Handles.h"
#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "script/ScriptActionOwners.h"

namespace ZEP {

namespace {
// Scripts may hold widgets and actions the engine deletes; their handles go dead then.
void OnWidgetDeleted(const veldra::ui::CBaseWidget* widget) { binder::MarkDeleted(widget); }
void OnActionDeleted(const veldra::helpers::CBaseAction* action) {
  script::ForgetAction(action);
  binder::MarkDeleted(action);
}
}  // namespace

// The engine's classes and globals, one family after the other: value types, widgets, actions
// with their number globals, the sound manager, the cast helper.
void CScriptManager::RegisterClasses() {
  veldra::ui::CWidgetRegistry::Get().SetDestructionNotice(&OnWidgetDeleted);
  veldra::helpers::CBaseAction::SetDestructionNotice(&OnActionDeleted);
  RegisterValueTypes();
  RegisterWidgets();
  RegisterActions();
  RegisterSound();
  RegisterCastHelper();
  // Published by the scenes manager at every scene switch; listed here for the reference.
  binder::Manager::Connect(State)->NoteGlobal("g_Scene", "the current scene (CBaseWidget), set at every scene switch");
}

std::string CScriptManager::DescribeInterface() const {
  if (State == nullptr) return "";
  return binder::Manager::Connect(State)->Describe();
}

}  // namespace ZEP
