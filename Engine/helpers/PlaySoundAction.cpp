// The action that plays a named sound.
#include "ZEP/helpers/PlaySoundAction.h"

#include "ZEP/Application.h"

namespace ZEP::veldra::helpers {

CPlaySoundAction::CPlaySoundAction(const std::string& soundName) : SoundName(soundName) {}

void CPlaySoundAction::Start() {
  CBaseAction::Start();
  Play();
}

void CPlaySoundAction::Finish() { Play(); }

void CPlaySoundAction::Play() {
  // The manager looks the name up in its sound list; an unknown name plays nothing.
  if (g_Application != nullptr) g_Application->SoundManager.Play(SoundName);
}

}  // namespace ZEP::veldra::helpers
