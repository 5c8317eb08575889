#pragma once
// Counts the heap allocations of the whole program, for benchmarks whose measured loop must not
// allocate. It replaces the global operators new and delete, so it is included by one source
// file of a benchmark program only.
#include <atomic>
#include <cstdlib>
#include <new>

namespace zepbench {

// Allocations made since the program started; read it before and after the measured loop.
inline std::atomic<long long> g_Allocations{0};

}  // namespace zepbench

// The replacements below pair malloc with free themselves; the compiler cannot see that through
// the operators it inlines.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  zepbench::g_Allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  zepbench::g_Allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
