// The waiting action.
#include "ZEP/helpers/SleepAction.h"

namespace ZEP::veldra::helpers {

CSleepAction::CSleepAction(float duration) : CBaseAction(duration, duration) {}

}  // namespace ZEP::veldra::helpers
