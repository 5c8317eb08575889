#pragma once
#include <mutex>

namespace ZEP {

// Taken by the renderer around every mesh it adds and by the preloader's loader thread around
// its steps. Created first of all at process entry and never destroyed.
extern std::mutex* g_RenderMutex;

}  // namespace ZEP
