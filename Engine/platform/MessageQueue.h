#pragma once
#include <deque>

#include "platform/WindowMessage.h"

namespace ZEP::platform {

// Window messages waiting for the loop, which takes one per turn. Taking a mouse move skips to the
// newest move of an unbroken run of moves, so a backlog of motion never builds up; taking an
// expose takes the whole run of exposes behind it, so a window that is inactive (and takes a
// message only every 100 ms) gets its picture back at the first one. A run ends at any other
// message.
class CMessageQueue {
 public:
  void Push(const WindowMessage& message) { Messages.push_back(message); }
  // The oldest message (or the newest of a leading run of moves or exposes); false when empty.
  bool Take(WindowMessage& out);
  bool Empty() const { return Messages.empty(); }
  void Clear() { Messages.clear(); }

 private:
  std::deque<WindowMessage> Messages;
};

}  // namespace ZEP::platform
