#pragma once
#include <string>

namespace ZEP {

// All sound output. Filled in when the sound manager exists; until then it is silent.
class CSoundManager {
 public:
  void Init() {}
  bool LoadSounds(const std::string& path) { return false; }
  void Update() {}
  void PauseAll() {}
  void ResumeAll() {}
  // Stops the watcher, closes the device and forgets the sounds.
  void Shutdown() {}
};

}  // namespace ZEP
