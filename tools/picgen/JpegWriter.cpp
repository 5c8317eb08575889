// Writes premultiplied ARGB32 rows as an opaque baseline JPEG, flattened over a background
// colour. Fixed quality, exact integer DCT and optimised tables: the same bytes every time.
#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <vector>

#include "CairoSupport.h"
#include "ZEP/Diagnostics.h"

namespace ZEP::picgen::detail {

namespace {

// Manager comes first so that the pointer libjpeg hands back as info->err can be cast to the whole
// trap in OnJpegError.
struct ErrorTrap {
  jpeg_error_mgr Manager;
  jmp_buf Jump;
};

void OnJpegError(j_common_ptr info) {
  char message[JMSG_LENGTH_MAX];
  (*info->err->format_message)(info, message);
  PrintError("picgen: JPEG writer: %s", message);
  // Control jumps back to the setjmp in WriteJpegFile and never returns to libjpeg.
  longjmp(reinterpret_cast<ErrorTrap*>(info->err)->Jump, 1);
}

// A premultiplied channel over an opaque background channel (0 to 255).
inline JSAMPLE Flatten(uint32_t channel, uint32_t alpha, uint32_t background) {
  // A premultiplied channel already holds its share, so only the background's share is added:
  // channel 100, alpha 128 and background 255 give 100 + 32512 / 255 = 100 + 127 = 227.
  uint32_t value = channel + ((255 - alpha) * background + 127) / 255;
  return static_cast<JSAMPLE>(value > 255 ? 255 : value);
}

uint32_t Byte(float unit) {
  float clamped = unit < 0 ? 0 : (unit > 1 ? 1 : unit);
  // Clamped to 0 to 1 and rounded; 0.5 becomes 128.
  return static_cast<uint32_t>(clamped * 255.0f + 0.5f);
}

}  // namespace

bool WriteJpegFile(const std::string& path, const unsigned char* data, int width, int height, int stride,
                   int quality, const Color& background) {
  // Quality is checked before the file is opened, so a bad value leaves no file behind.
  if (quality < 1 || quality > 100) {
    PrintError("picgen: JPEG quality %d is outside 1 to 100", quality);
    return false;
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    PrintError("picgen: cannot write \"%s\"", path.c_str());
    return false;
  }
  const uint32_t backR = Byte(background.R), backG = Byte(background.G), backB = Byte(background.B);
  jpeg_compress_struct info;
  ErrorTrap trap;
  info.err = jpeg_std_error(&trap.Manager);
  trap.Manager.error_exit = OnJpegError;
  std::vector<JSAMPLE> row(static_cast<size_t>(width) * 3);
  // Volatile so its value can be relied on after a longjmp back to the setjmp.
  volatile bool ok = false;
  // setjmp returns 0 on the first pass; after an error it returns 1, the block is skipped and ok
  // stays false.
  if (setjmp(trap.Jump) == 0) {
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.dct_method = JDCT_ISLOW;
    info.optimize_coding = TRUE;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
      // next_scanline advances with each written row and picks the source row; stride is the byte
      // distance between rows, which may exceed width * 4.
      const uint32_t* pixels = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(info.next_scanline) * stride);
      for (int x = 0; x < width; ++x) {
        uint32_t p = pixels[x];
        // Each pixel is a native 32-bit word: alpha in the top byte, then red, green and blue.
        uint32_t a = p >> 24;
        row[x * 3 + 0] = Flatten((p >> 16) & 0xFF, a, backR);
        row[x * 3 + 1] = Flatten((p >> 8) & 0xFF, a, backG);
        row[x * 3 + 2] = Flatten(p & 0xFF, a, backB);
      }
      JSAMPROW rows[1] = {row.data()};
      jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    ok = true;
  }
  // Reached on both the normal and the error path, so libjpeg's memory is always released.
  jpeg_destroy_compress(&info);
  if (std::fclose(file) != 0) ok = false;
  if (!ok) {
    // A failed write removes the partly written file.
    std::remove(path.c_str());
    PrintError("picgen: writing \"%s\" failed", path.c_str());
  }
  return ok;
}

}  // namespace ZEP::picgen::detail
