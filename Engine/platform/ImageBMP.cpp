#include "platform/ImageBMP.h"

#include <SDL.h>

#include <climits>
#include <cstring>
#include <new>

namespace ZEP::platform {

namespace {

// No device offers a larger texture; a header that declares more is refused outright.
constexpr int64_t LargestSide = 16384;

int64_t ReadLittle(const uint8_t* at, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | at[i];
  if (bytes == 2) return static_cast<int16_t>(value);
  return static_cast<int32_t>(value);
}

// Reads the declared size from the file and information headers without trusting the rest.
bool DeclaredSizeIsSane(const uint8_t* bytes, size_t size) {
  constexpr size_t FileHeader = 14;
  if (size < FileHeader + 4) return false;
  int64_t infoSize = ReadLittle(bytes + FileHeader, 4);
  int64_t width = 0, height = 0;
  if (infoSize == 12) {
    if (size < FileHeader + 12) return false;
    width = ReadLittle(bytes + 18, 2);
    height = ReadLittle(bytes + 20, 2);
  } else {
    if (infoSize < 16 || size < FileHeader + 16) return false;
    width = ReadLittle(bytes + 18, 4);
    height = ReadLittle(bytes + 22, 4);
  }
  // A negative height marks rows stored top-down.
  if (height < 0) height = -height;
  return width > 0 && height > 0 && width <= LargestSide && height <= LargestSide;
}

}  // namespace

bool IsBMP(const uint8_t* bytes, size_t size) { return bytes && size >= 2 && bytes[0] == 'B' && bytes[1] == 'M'; }

bool DecodeBMP(const uint8_t* bytes, size_t size, int& width, int& height, std::vector<uint8_t>& bgra) {
  width = height = 0;
  bgra.clear();
  if (!IsBMP(bytes, size) || size > INT_MAX || !DeclaredSizeIsSane(bytes, size)) return false;

  SDL_RWops* stream = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  if (!stream) return false;
  SDL_Surface* loaded = SDL_LoadBMP_RW(stream, 1);
  if (!loaded) return false;
  // ARGB8888 is B, G, R, A in memory on a little-endian machine, the texture's own layout.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!surface) return false;

  bool ok = surface->w > 0 && surface->h > 0;
  const size_t rowBytes = static_cast<size_t>(surface->w) * 4;
  if (ok) {
    try {
      bgra.resize(rowBytes * static_cast<size_t>(surface->h));
    } catch (const std::bad_alloc&) {
      ok = false;
    }
  }
  if (ok && SDL_LockSurface(surface) == 0) {
    const auto* source = static_cast<const uint8_t*>(surface->pixels);
    for (int row = 0; row < surface->h; ++row) {
      std::memcpy(bgra.data() + static_cast<size_t>(row) * rowBytes,
                  source + static_cast<size_t>(row) * static_cast<size_t>(surface->pitch), rowBytes);
    }
    SDL_UnlockSurface(surface);
    width = surface->w;
    height = surface->h;
  } else {
    ok = false;
    bgra.clear();
  }
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace ZEP::platform
