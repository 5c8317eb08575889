#include <mutex>

#include "ZEP/RenderMutex.h"
#include "ZEP/SingleInstance.h"
#include "shell/GameMain.h"

// The process entry: the render mutex first, then the single-instance guard. A second start
// asks the running game to raise its window and ends with 0; a normal run ends with 0 too,
// and with 1 when the game could not start: no display, a configuration it cannot run with, or
// no window or drawing.
int main() {
  ZEP::g_RenderMutex = new std::mutex();
  if (!ZEP::AcquireSingleInstance("ZEP_MAHJONG_GAME")) return 0;
  return GameMain() ? 0 : 1;
}
