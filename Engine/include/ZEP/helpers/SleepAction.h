#pragma once
// Holds the queue back for its duration (its delay) and does nothing else.
#include "ZEP/helpers/BaseAction.h"

namespace ZEP::veldra::helpers {

class CSleepAction : public CBaseAction {
 public:
  explicit CSleepAction(float duration);
};

}  // namespace ZEP::veldra::helpers
