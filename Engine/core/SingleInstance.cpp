/*
 * Returns true when the named lock is taken; otherwise it asks the running instance to activate
 * and returns false.
 */
#include "ZEP/SingleInstance.h"

#include "platform/SingleInstance.h"

namespace ZEP {

bool AcquireSingleInstance(const std::string& name) {
  if (platform::AcquireInstanceLock(name)) return true;
  platform::SendActivationRequest(name);
  return false;
}

}  // namespace ZEP
