// Writes premultiplied ARGB32 rows as an 8-bit RGBA PNG with straight alpha. Always an alpha
// channel (the game refuses PNGs without one), no time or text chunks, fixed compression.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include "CairoSupport.h"
#include "ZEP/Diagnostics.h"

namespace ZEP::picgen::detail {

namespace {

// Straight 8-bit channel from a premultiplied one, rounded to the nearest value.
inline png_byte Unpremultiply(uint32_t channel, uint32_t alpha) {
  uint32_t value = (channel * 255 + alpha / 2) / alpha;
  return static_cast<png_byte>(value > 255 ? 255 : value);
}

void ConvertRow(const unsigned char* source, int width, png_byte* out) {
  const uint32_t* pixels = reinterpret_cast<const uint32_t*>(source);
  for (int x = 0; x < width; ++x) {
    uint32_t p = pixels[x];
    uint32_t a = p >> 24;
    png_byte* o = out + x * 4;
    if (a == 0) {
      o[0] = o[1] = o[2] = o[3] = 0;
      continue;
    }
    o[0] = Unpremultiply((p >> 16) & 0xFF, a);
    o[1] = Unpremultiply((p >> 8) & 0xFF, a);
    o[2] = Unpremultiply(p & 0xFF, a);
    o[3] = static_cast<png_byte>(a);
  }
}

void OnPngError(png_structp png, png_const_charp message) {
  PrintError("picgen: PNG writer: %s", message);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

}  // namespace

bool WritePngFile(const std::string& path, const unsigned char* data, int width, int height, int stride) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    PrintError("picgen: cannot write \"%s\"", path.c_str());
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    std::fclose(file);
    PrintError("picgen: cannot start the PNG writer for \"%s\"", path.c_str());
    return false;
  }
  // Declared before setjmp so that a jump back finds them intact.
  std::vector<png_byte> row(static_cast<size_t>(width) * 4);
  volatile bool ok = false;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
      ConvertRow(data + static_cast<size_t>(y) * stride, width, row.data());
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  if (std::fclose(file) != 0) ok = false;
  if (!ok) {
    std::remove(path.c_str());
    PrintError("picgen: writing \"%s\" failed", path.c_str());
  }
  return ok;
}

}  // namespace ZEP::picgen::detail
