#pragma once

namespace ZEP::platform {

// The resident size of this process in bytes (resident pages times the page size), or 0 when the
// kernel does not tell it.
unsigned long long GetWorkingSetBytes();

// The resident set split by what backs it, in bytes, as the kernel reports it in
// /proc/self/status: anonymous memory (heap, large allocations, driver buffers), pages of mapped
// files (code of the program and its libraries) and shared memory.
struct ResidentMemory {
  unsigned long long Total = 0;
  unsigned long long Anonymous = 0;
  unsigned long long File = 0;
  unsigned long long Shared = 0;
};
// False (and all zero) when the kernel does not tell it.
bool ReadResidentMemory(ResidentMemory& memory);

}  // namespace ZEP::platform
