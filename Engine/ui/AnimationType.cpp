/*
 * Maps an animation type name to the enum value at its position in a name list, or returns the
 * caller's fallback.
 */
#include "ZEP/ui/AnimationType.h"

namespace ZEP::veldra::ui {

AnimationType ParseAnimationType(const std::string& name, AnimationType fallback) {
  static const char* const kNames[] = {"forward_once", "backward_once", "forward_loop", "backward_loop", "ping_pong"};
  for (int type = 0; type < 5; ++type) {
    if (name == kNames[type]) return static_cast<AnimationType>(type);
  }
  return fallback;
}

}  // namespace ZEP::veldra::ui
