#include "ZEP/FrameChanges.h"

#include "ZEP/Application.h"

namespace ZEP {

thread_local int CFrameChanges::QuietDepth = 0;

void MarkFrameChanged() {
  if (g_Application != nullptr) g_Application->FrameChanges.Mark();
}

}  // namespace ZEP
