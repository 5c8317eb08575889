#pragma once
#include <cstdint>
#include <vector>

#include "ZEP/Render.h"

namespace ZEP {

// One decoded picture of a clip: Width x Height pixels of red, green, blue, tightly packed, rows
// top-down. Its buffer is made once when the clip opens and reused for every later picture.
class CVideoFrame {
 public:
  CVideoFrame(int width, int height)
      : Width(width), Height(height), Pixels(static_cast<size_t>(width) * height * 3) {}

  const uint8_t* GetBuffer() const { return Pixels.data(); }
  uint8_t* GetBuffer() { return Pixels.data(); }
  size_t GetBufferSize() const { return Pixels.size(); }
  int GetWidth() const { return Width; }
  int GetHeight() const { return Height; }
  // The picture as the renderer uploads it.
  FramePixels GetPixels() const {
    FramePixels pixels;
    pixels.Data = Pixels.data();
    pixels.Size = Pixels.size();
    pixels.Width = Width;
    pixels.Height = Height;
    pixels.Stride = Width * 3;
    pixels.BytesPerPixel = 3;
    return pixels;
  }
  // The picture's number in the clip (0 first) and the time it is due, in seconds.
  int64_t GetFrameNumber() const { return FrameNumber; }
  float GetTime() const { return Time; }

  int64_t FrameNumber = 0;
  float Time = 0.0f;
  // Which run through the clip the picture belongs to; every restart starts a new one.
  int Iteration = 0;

 private:
  int Width;
  int Height;
  std::vector<uint8_t> Pixels;
};

}  // namespace ZEP
