#pragma once
// Calls a function when it starts and when it is finished (the queue's Stop and SkipAction).
// Duration and delay 0: the actions after it run in the same step, and the queue removes it at
// the next step that reaches it.
#include <functional>

#include "ZEP/helpers/BaseAction.h"

namespace ZEP::veldra::helpers {

class CCallbackAction : public CBaseAction {
 public:
  using Callback = std::function<void()>;
  using PointerCallback = std::function<void(void*)>;

  explicit CCallbackAction(Callback callback);
  // The function is called with the pointer.
  CCallbackAction(PointerCallback callback, void* pointer);

  void Start() override;
  void Finish() override;

 private:
  // The function of no arguments when set, otherwise the one taking the pointer, otherwise none.
  void Call();

  Callback Function;
  PointerCallback FunctionWithPointer;
  void* Pointer = nullptr;
};

}  // namespace ZEP::veldra::helpers
