// The script class of the sound manager and the global g_SoundManager.
#include "ZEP/Application.h"
#include "ZEP/SoundManager.h"
#include "ZEP/script/Binder.h"
#include "ZEP/script/ScriptManager.h"

namespace ZEP {

namespace {
// The application's own manager, or null without an application. Scripts never get a manager of
// their own: a second one would share the sound device with the first.
CSoundManager* ApplicationSounds() { return g_Application != nullptr ? &g_Application->SoundManager : nullptr; }
}  // namespace

void CScriptManager::RegisterSound() {
  lua_State* L = State;
  binder::Class<CSoundManager>(L, "CSoundManager")
      .Factory(&ApplicationSounds)
      .Method("Play", &CSoundManager::Play)
      .Names("Play", "sound name")
      .Method("IsPlaying", &CSoundManager::IsPlaying)
      .Names("IsPlaying", "sound name")
      .Method("Stop", &CSoundManager::Stop)
      .Names("Stop", "sound name");
  binder::PublishGlobal(L, "g_SoundManager", ApplicationSounds(), "the application's CSoundManager");
}

}  // namespace ZEP
