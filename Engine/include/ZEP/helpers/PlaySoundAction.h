#pragma once
// Plays a sound by its name in the sound list when it starts and when it is finished. A name
// the sound manager does not know plays nothing. Duration and delay 0.
#include <string>

#include "ZEP/helpers/BaseAction.h"

namespace ZEP::veldra::helpers {

class CPlaySoundAction : public CBaseAction {
 public:
  explicit CPlaySoundAction(const std::string& soundName);

  void Start() override;
  void Finish() override;

  const std::string& GetSoundName() const { return SoundName; }

 private:
  void Play();

  std::string SoundName;
};

}  // namespace ZEP::veldra::helpers
