#include "ZEP/script/ScriptManager.h"

namespace ZEP {

// The engine's classes and globals are bound here, one family after the other: value types,
// widgets, actions with their number globals, the sound manager, the cast helper.
void CScriptManager::RegisterClasses() {}

}  // namespace ZEP
