#pragma once

namespace ZEP {

// The clip player's manager. Filled in when the video player exists; until then it plays nothing.
class CVideoManager {
 public:
  // Stops the decoding worker; called before the process ends.
  void Shutdown() {}
};

}  // namespace ZEP
