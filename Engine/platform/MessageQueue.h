#pragma once
#include <deque>

#include "platform/WindowMessage.h"

namespace ZEP::platform {

// Window messages waiting for the loop. Taking a mouse move skips to the newest move of an
// unbroken run of moves, so a backlog of motion never builds up; a run ends at any other message.
class CMessageQueue {
 public:
  void Push(const WindowMessage& message) { Messages.push_back(message); }
  // The oldest message (or the newest of a leading run of moves); false when empty.
  bool Take(WindowMessage& out);
  bool Empty() const { return Messages.empty(); }
  void Clear() { Messages.clear(); }

 private:
  std::deque<WindowMessage> Messages;
};

}  // namespace ZEP::platform
