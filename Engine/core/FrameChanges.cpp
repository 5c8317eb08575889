/*
 * Lets any code flag the current frame as changed; without an application it does nothing.
 */
#include "ZEP/FrameChanges.h"

#include "ZEP/Application.h"

namespace ZEP {

void MarkFrameChanged() {
  if (g_Application != nullptr) g_Application->FrameChanges.Mark();
}

}  // namespace ZEP
