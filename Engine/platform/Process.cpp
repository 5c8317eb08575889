#include "platform/Process.h"

#include <unistd.h>

#include <cstdio>

namespace ZEP::platform {

unsigned long long GetWorkingSetBytes() {
  // /proc/self/statm: total program size, then the resident set, both in pages.
  std::FILE* file = std::fopen("/proc/self/statm", "r");
  if (file == nullptr) return 0;
  unsigned long long size = 0, resident = 0;
  const int read = std::fscanf(file, "%llu %llu", &size, &resident);
  std::fclose(file);
  const long page = sysconf(_SC_PAGESIZE);
  if (read != 2 || page <= 0) return 0;
  return resident * static_cast<unsigned long long>(page);
}

}  // namespace ZEP::platform
