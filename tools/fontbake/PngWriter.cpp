/*
 * The size of the pixel buffer is checked first. Then the file is opened, libpng's write and info
 * structures are created, and the header, rows and end are written. PngFile frees the structures
 * and closes the file on whichever return is taken. Errors raised inside libpng jump back to the
 * setjmp point and come out as false with a message.
 */
#include "PngWriter.h"

#include <csetjmp>
#include <cstdio>
#include <png.h>

namespace ZEP::fontbake {

namespace {

// Closes the file and frees libpng's structures on every way out.
struct PngFile {
  std::FILE* File = nullptr;
  png_structp Png = nullptr;
  png_infop Info = nullptr;
  ~PngFile() {
    // png_destroy_write_struct accepts a null info pointer, so the write struct is still freed
    // when the info struct was never created.
    if (Png) png_destroy_write_struct(&Png, Info ? &Info : nullptr);
    if (File) std::fclose(File);
  }
};

}  // namespace

bool WriteRgbaPng(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels,
                  std::string* error) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height * 4) {
    *error = "no picture to write to " + path;
    return false;
  }
  PngFile out;
  out.File = std::fopen(path.c_str(), "wb");
  if (!out.File) {
    *error = "cannot write " + path;
    return false;
  }
  out.Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (out.Png) out.Info = png_create_info_struct(out.Png);
  if (!out.Png || !out.Info) {
    *error = "libpng could not start";
    return false;
  }
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
    rows[y] = const_cast<png_bytep>(pixels.data() + static_cast<size_t>(y) * width * 4);

  if (setjmp(png_jmpbuf(out.Png))) {
    *error = "libpng failed while writing " + path;
    return false;
  }
  png_init_io(out.Png, out.File);
  // Level 9 is zlib's strongest compression, which gives smaller files at the cost of slower
  // writing.
  png_set_compression_level(out.Png, 9);
  png_set_IHDR(out.Png, out.Info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
               8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(out.Png, out.Info);
  png_write_image(out.Png, rows.data());
  png_write_end(out.Png, nullptr);
  // Flushing here brings out buffered write errors while they can still be reported, because the
  // destructor's fclose reports nothing.
  if (std::fflush(out.File) != 0 || std::ferror(out.File)) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace ZEP::fontbake
