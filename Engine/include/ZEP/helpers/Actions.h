#pragma once
// Every action class and the action queue, for callers that build animations.
#include "ZEP/helpers/ActionQueue.h"
#include "ZEP/helpers/AlphaActions.h"
#include "ZEP/helpers/BaseAction.h"
#include "ZEP/helpers/CallbackAction.h"
#include "ZEP/helpers/Easing.h"
#include "ZEP/helpers/MoveActions.h"
#include "ZEP/helpers/PlaySoundAction.h"
#include "ZEP/helpers/RotateToAction.h"
#include "ZEP/helpers/ScaleActions.h"
#include "ZEP/helpers/SleepAction.h"
#include "ZEP/helpers/TweenAction.h"
#include "ZEP/ui/WidgetRegistry.h"

namespace ZEP::veldra::helpers {
// The factory of actions lives with the widget factory; callers of the action family reach it here.
using ui::CreateAction;
}  // namespace ZEP::veldra::helpers
