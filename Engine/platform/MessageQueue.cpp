#include "platform/MessageQueue.h"

namespace ZEP::platform {

bool CMessageQueue::Take(WindowMessage& out) {
  if (Messages.empty()) return false;
  out = Messages.front();
  Messages.pop_front();
  if (out.Type == WindowMessage::Kind::MouseMove) {
    while (!Messages.empty() && Messages.front().Type == WindowMessage::Kind::MouseMove) {
      out = Messages.front();
      Messages.pop_front();
    }
  }
  return true;
}

}  // namespace ZEP::platform
