#pragma once
// The playing orders of frame and clip animations, as numbered in scripts and named in layouts.
#include <string>

namespace ZEP::veldra::ui {

enum AnimationType {
  AnimationType_ForwardOnce = 0,   // "forward_once"
  AnimationType_BackwardOnce = 1,  // "backward_once"
  AnimationType_ForwardLoop = 2,   // "forward_loop"
  AnimationType_BackwardLoop = 3,  // "backward_loop"
  AnimationType_PingPong = 4,      // "ping_pong"
};

// The order a layout names; `fallback` for any other text.
AnimationType ParseAnimationType(const std::string& name, AnimationType fallback);

// Whether the order starts at the end of its list.
inline bool IsBackwardType(int type) { return type == AnimationType_BackwardOnce || type == AnimationType_BackwardLoop; }

}  // namespace ZEP::veldra::ui
