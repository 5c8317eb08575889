// Free lists of blocks by size class, for actions and the queues' lists of actions.
#include "ZEP/helpers/ActionPool.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#define ZEP_ACTION_POOL_RECYCLES 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEP_ACTION_POOL_RECYCLES 0
#endif
#endif
#ifndef ZEP_ACTION_POOL_RECYCLES
#define ZEP_ACTION_POOL_RECYCLES 1
#endif

namespace ZEP::veldra::helpers {

namespace {

constexpr int kClassCount = 8;                    // 32, 64, ... 4096 bytes
constexpr std::size_t kSmallestBlock = 32;
constexpr std::size_t kFreeBytesPerClass = 256 * 1024;
constexpr std::uint32_t kFromHeap = 0xFFFFFFFFu;  // a block above the largest class

// Before every block, keeping the caller's part aligned as malloc aligns it.
struct alignas(alignof(std::max_align_t)) BlockHeader {
  std::uint32_t SizeClass;
};
constexpr std::size_t kHeader = sizeof(BlockHeader);

// A free block's caller part holds the link to the next free block of its class.
struct FreeBlock {
  FreeBlock* Next;
};

std::size_t ClassBytes(int sizeClass) { return kSmallestBlock << sizeClass; }

// The smallest class that holds the request with its header, or -1.
int ClassOf(std::size_t size) {
  if (size > ClassBytes(kClassCount - 1) - kHeader) return -1;
  int sizeClass = 0;
  while (ClassBytes(sizeClass) < size + kHeader) ++sizeClass;
  return sizeClass;
}

struct FreeLists {
  std::mutex Lock;
  FreeBlock* Head[kClassCount] = {};
  std::size_t Count[kClassCount] = {};
};

// Made on first use and never destroyed: actions may still be deleted while the program exits.
FreeLists& Lists() {
  static FreeLists* lists = new FreeLists();
  return *lists;
}

void* CallerPart(BlockHeader* header) { return reinterpret_cast<unsigned char*>(header) + kHeader; }
BlockHeader* HeaderOf(void* block) {
  return reinterpret_cast<BlockHeader*>(static_cast<unsigned char*>(block) - kHeader);
}

}  // namespace

void* CActionPool::Allocate(std::size_t size) noexcept {
  const int sizeClass = ClassOf(size);
  if (sizeClass < 0) {
    if (size > static_cast<std::size_t>(-1) - kHeader) return nullptr;
    auto* header = static_cast<BlockHeader*>(std::malloc(size + kHeader));
    if (header == nullptr) return nullptr;
    header->SizeClass = kFromHeap;
    return CallerPart(header);
  }
  if (ZEP_ACTION_POOL_RECYCLES) {
    FreeLists& lists = Lists();
    std::lock_guard<std::mutex> guard(lists.Lock);
    if (FreeBlock* block = lists.Head[sizeClass]) {
      lists.Head[sizeClass] = block->Next;
      --lists.Count[sizeClass];
      return block;
    }
  }
  auto* header = static_cast<BlockHeader*>(std::malloc(ClassBytes(sizeClass)));
  if (header == nullptr) return nullptr;
  header->SizeClass = static_cast<std::uint32_t>(sizeClass);
  return CallerPart(header);
}

void CActionPool::Release(void* block) noexcept {
  if (block == nullptr) return;
  BlockHeader* header = HeaderOf(block);
  const std::uint32_t sizeClass = header->SizeClass;
  if (ZEP_ACTION_POOL_RECYCLES && sizeClass != kFromHeap) {
    FreeLists& lists = Lists();
    std::lock_guard<std::mutex> guard(lists.Lock);
    if (lists.Count[sizeClass] * ClassBytes(static_cast<int>(sizeClass)) < kFreeBytesPerClass) {
      lists.Head[sizeClass] = new (block) FreeBlock{lists.Head[sizeClass]};
      ++lists.Count[sizeClass];
      return;
    }
  }
  std::free(header);
}

bool CActionPool::IsRecycling() noexcept { return ZEP_ACTION_POOL_RECYCLES != 0; }

std::size_t CActionPool::GetFreeBlockCount() noexcept {
  FreeLists& lists = Lists();
  std::lock_guard<std::mutex> guard(lists.Lock);
  std::size_t count = 0;
  for (std::size_t classCount : lists.Count) count += classCount;
  return count;
}

}  // namespace ZEP::veldra::helpers
