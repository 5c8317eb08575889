// The action pool: blocks of every size are usable, a released block serves the next request of
// its size class (so actions made again reuse the memory of the ones before), and a class keeps
// only a bounded amount of free memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "ZEP/helpers/ActionPool.h"
#include "ZEP/helpers/SleepAction.h"
#include "support/Skips.h"

using namespace ZEP::veldra::helpers;

namespace {

TEST(ActionPoolTest, BlocksOfEverySizeAreWritableAndAligned) {
  // Class edges (a 16-byte header sits before each block) and sizes beyond the largest class.
  for (std::size_t size : {0u, 1u, 16u, 17u, 48u, 49u, 100u, 496u, 497u, 4080u, 4081u, 100000u}) {
    SCOPED_TRACE(size);
    void* block = CActionPool::Allocate(size);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
    std::memset(block, 0xAB, size);
    CActionPool::Release(block);
  }
  CActionPool::Release(nullptr);
}

TEST(ActionPoolTest, AReleasedBlockServesTheNextRequestOfItsClass) {
  if (!CActionPool::IsRecycling()) ZEP_SKIP_BY_DESIGN("blocks are not reused in a sanitized build");
  void* block = CActionPool::Allocate(100);
  CActionPool::Release(block);
  EXPECT_EQ(CActionPool::Allocate(90), block);  // the same 128-byte class
  CActionPool::Release(block);

  CBaseAction* sleep = new CSleepAction(1.0f);
  void* memory = sleep;
  delete sleep;
  sleep = new (std::nothrow) CSleepAction(2.0f);
  EXPECT_EQ(static_cast<void*>(sleep), memory);
  EXPECT_EQ(sleep->GetDelay(), 2.0f);
  delete sleep;

  // A block above the largest class goes back to the heap.
  const std::size_t held = CActionPool::GetFreeBlockCount();
  CActionPool::Release(CActionPool::Allocate(5000));
  EXPECT_EQ(CActionPool::GetFreeBlockCount(), held);
}

TEST(ActionPoolTest, AClassKeepsAtMostAQuarterMegabyteFree) {
  if (!CActionPool::IsRecycling()) ZEP_SKIP_BY_DESIGN("blocks are not reused in a sanitized build");
  // 4096-byte blocks: 64 of them make the class's limit.
  const std::size_t before = CActionPool::GetFreeBlockCount();
  std::vector<void*> blocks;
  for (int i = 0; i < 200; ++i) blocks.push_back(CActionPool::Allocate(4000));
  for (void* block : blocks) CActionPool::Release(block);
  EXPECT_LE(CActionPool::GetFreeBlockCount(), before + 64);
}

}  // namespace
