#pragma once

namespace ZEP::platform {

// The resident size of this process in bytes (resident pages times the page size), or 0 when the
// kernel does not tell it.
unsigned long long GetWorkingSetBytes();

}  // namespace ZEP::platform
