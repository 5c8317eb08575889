// The action that calls a function object.
#include "ZEP/helpers/CallbackAction.h"

#include <utility>

namespace ZEP::veldra::helpers {

CCallbackAction::CCallbackAction(Callback callback) : Function(std::move(callback)) {}

CCallbackAction::CCallbackAction(PointerCallback callback, void* pointer)
    : FunctionWithPointer(std::move(callback)), Pointer(pointer) {}

void CCallbackAction::Start() {
  CBaseAction::Start();
  // Start makes the call once, and Finish makes it again. A callback started and then finished by
  // a stop or skip therefore calls twice.
  Call();
}

void CCallbackAction::Finish() { Call(); }

void CCallbackAction::Call() {
  // Function wins when both are set, and nothing is called when neither is set.
  if (Function) {
    Function();
  } else if (FunctionWithPointer) {
    FunctionWithPointer(Pointer);
  }
}

}  // namespace ZEP::veldra::helpers
