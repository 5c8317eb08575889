/*
 * Serves reads and seeks from a byte buffer in memory through one position, which Read advances
 * and Seek moves, both kept within Size.
 */
#include "ZEP/ui/TheoraMemoryDataSource.h"

#include <algorithm>
#include <cstring>

namespace ZEP::veldra::ui {

int TheoraMemoryDataSource::Read(void* destination, int count) {
  // With Size 100 and Position 90, a count of 20 copies only 10 bytes, and a negative count copies
  // none.
  const int available = std::max(0, std::min(count, Size - Position));
  if (available > 0) std::memcpy(destination, Data.get() + Position, static_cast<size_t>(available));
  Position += available;
  return available;
}

void TheoraMemoryDataSource::Seek(uint64_t position) {
  // A position past the end lands on Size, so the next Read returns 0.
  Position = static_cast<int32_t>(std::min<uint64_t>(position, static_cast<uint64_t>(Size)));
}

}  // namespace ZEP::veldra::ui
