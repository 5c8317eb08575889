#pragma once

namespace ZEP::platform {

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
// The resident size of this process in bytes, or 0 when the kernel does not tell it.
unsigned long long GetWorkingSetBytes();

// Makes the C library give every large block (a decoded picture, a texture's storage, a sound's
// samples: 128 KiB and more) its own mapping that goes back to the system when it is freed. Left
// alone, the library raises that limit after the first large block is freed and serves the next
// ones from its heap, which then holds freed pictures as resident memory, level after level.
void KeepLargeBlocksOutOfTheHeap();

}  // namespace ZEP::platform
