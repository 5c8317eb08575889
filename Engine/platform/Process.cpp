/*
 * ReadResidentMemory scans /proc/self/status line by line for four keys. It stores each value,
 * given in kilobytes, as bytes into the field named by that key's member pointer.
 * GetWorkingSetBytes keeps only the total.
 */
#include "platform/Process.h"

#include <malloc.h>

#include <cstdio>
#include <cstring>

namespace ZEP::platform {

bool ReadResidentMemory(ResidentMemory& memory) {
  memory = ResidentMemory();
  std::FILE* file = std::fopen("/proc/self/status", "r");
  if (file == nullptr) return false;
  // Lines such as "RssAnon:\t   12345 kB".
  const struct {
    const char* Key;
    unsigned long long ResidentMemory::*Field;
  } keys[] = {{"VmRSS:", &ResidentMemory::Total},
              {"RssAnon:", &ResidentMemory::Anonymous},
              {"RssFile:", &ResidentMemory::File},
              {"RssShmem:", &ResidentMemory::Shared}};
  char line[256];
  bool found = false;
  while (std::fgets(line, sizeof line, file) != nullptr) {
    for (const auto& key : keys) {
      const size_t length = std::strlen(key.Key);
      unsigned long long kilobytes = 0;
      // A line matches a key only at its start, and %llu skips the spaces or tabs before the
      // number.
      if (std::strncmp(line, key.Key, length) == 0 && std::sscanf(line + length, "%llu", &kilobytes) == 1) {
        memory.*key.Field = kilobytes * 1024;
        found = true;
      }
    }
  }
  std::fclose(file);
  return found;
}

unsigned long long GetWorkingSetBytes() {
  ResidentMemory memory;
  return ReadResidentMemory(memory) ? memory.Total : 0;
}

void KeepLargeBlocksOutOfTheHeap() {
  // A fixed limit also keeps the library from adjusting it (and the trim threshold) later.
  constexpr int kLargeBlockBytes = 128 * 1024;
  mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
  // With an equal trim threshold, free memory at the top of the heap goes back to the system once
  // it passes 128 KiB.
  mallopt(M_TRIM_THRESHOLD, kLargeBlockBytes);
}

}  // namespace ZEP::platform
