#include "ZEP/RenderMutex.h"

namespace ZEP {

std::mutex* g_RenderMutex = nullptr;

}  // namespace ZEP
