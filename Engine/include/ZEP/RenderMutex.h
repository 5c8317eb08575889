#pragma once
#include <mutex>

namespace ZEP {

// Taken by the renderer around every mesh it adds, so that work on another thread can hold the
// drawing back while it changes the scene (the game's preloader needs none: it runs its steps on
// the main thread between frames). Created first of all at process entry and never destroyed.
extern std::mutex* g_RenderMutex;

}  // namespace ZEP
