#include "platform/MessageQueue.h"

namespace ZEP::platform {

namespace {

// Only the newest of a run of moves matters, and a run of exposes asks for one picture.
bool RunIsTakenAsOne(WindowMessage::Kind type) {
  return type == WindowMessage::Kind::MouseMove || type == WindowMessage::Kind::Exposed;
}

}  // namespace

bool CMessageQueue::Take(WindowMessage& out) {
  if (Messages.empty()) return false;
  out = Messages.front();
  Messages.pop_front();
  if (RunIsTakenAsOne(out.Type)) {
    while (!Messages.empty() && Messages.front().Type == out.Type) {
      out = Messages.front();
      Messages.pop_front();
    }
  }
  return true;
}

}  // namespace ZEP::platform
