#pragma once
// The memory of actions and of the action queues' lists, kept for reuse.
//
// Animations make and drop actions by the hundred (a board flying in is one move per tile): each
// block that is given back goes on a free list of its size class and serves the next request of
// that class, so once the lists are warm an animation starts without touching the heap. Blocks
// are rounded up to a power of two from 32 to 4096 bytes, a small header included; larger ones
// come from the heap and go back to it. Each class keeps at most 256 KiB of free blocks and gives
// the rest back to the heap.
//
// Any thread may allocate and release, as widgets and their animations may be made on any
// thread. In a build with the address sanitizer blocks are never reused, so
// that a use after free is still caught.
#include <cstddef>
#include <new>

namespace ZEP::veldra::helpers {

class CActionPool {
 public:
  // A block of at least size bytes, aligned as malloc aligns, or null when the heap is exhausted.
  static void* Allocate(std::size_t size) noexcept;
  // Gives a block from Allocate back; null is ignored.
  static void Release(void* block) noexcept;

  // Whether released blocks serve later requests (false in a sanitized build).
  static bool IsRecycling() noexcept;
  // The free blocks held for reuse, over all size classes.
  static std::size_t GetFreeBlockCount() noexcept;
};

// A standard allocator drawing from the pool, for containers that are filled and emptied over
// and over (a queue's lists of actions).
template <typename T>
class CActionPoolAllocator {
 public:
  using value_type = T;

  CActionPoolAllocator() noexcept = default;
  template <typename U>
  CActionPoolAllocator(const CActionPoolAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    void* block = CActionPool::Allocate(count * sizeof(T));
    if (block == nullptr) throw std::bad_alloc();
    return static_cast<T*>(block);
  }
  void deallocate(T* block, std::size_t) noexcept { CActionPool::Release(block); }

  template <typename U>
  bool operator==(const CActionPoolAllocator<U>&) const noexcept {
    return true;
  }
  template <typename U>
  bool operator!=(const CActionPoolAllocator<U>&) const noexcept {
    return false;
  }
};

}  // namespace ZEP::veldra::helpers
