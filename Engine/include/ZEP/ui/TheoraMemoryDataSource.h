#pragma once
// A clip file held whole in memory, served to the clip player.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "ZEP/video/VideoInterfaces.h"

namespace ZEP::veldra::ui {

class TheoraMemoryDataSource : public TheoraDataSource {
 public:
  // Takes the bytes over.
  TheoraMemoryDataSource(std::unique_ptr<unsigned char[]> data, int32_t size)
      : Data(std::move(data)), Size(Data ? std::max<int32_t>(size, 0) : 0) {}

  // Copies min(count, size - position) bytes and advances; 0 at the end.
  int Read(void* destination, int count) override;
  std::string Repr() override { return std::string(); }
  // Positions past the end are held at the end.
  void Seek(uint64_t position) override;
  uint64_t GetSize() override { return static_cast<uint64_t>(Size); }
  uint64_t Tell() override { return static_cast<uint64_t>(Position); }

 private:
  std::unique_ptr<unsigned char[]> Data;
  int32_t Size;
  int32_t Position = 0;
};

}  // namespace ZEP::veldra::ui
