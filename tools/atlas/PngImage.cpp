/*
 * Reads PNG files into 8-bit RGBA buffers and writes such buffers back with libpng. libpng reports
 * fatal errors through OnError. OnError stores the message in a heap PngErrors reached through
 * libpng's error pointer, then longjmps to the setjmp point in ReadPng or WritePng. Those
 * functions destroy the libpng structs and return the message. A unique_ptr owns the FILE and
 * closes it on every return.
 */
#include "PngImage.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

namespace ZEP::atlas {

namespace {

// Far above any page; keeps a damaged header from asking for gigabytes.
constexpr int kLargestSide = 16384;

// Error state that survives the jump back out of libpng.
struct PngErrors {
  std::string Message;
};

// libpng's error callback must not return; it leaves through png_longjmp to the active setjmp.
void OnError(png_structp png, png_const_charp message) {
  static_cast<PngErrors*>(png_get_error_ptr(png))->Message = message;
  png_longjmp(png, 1);
}

// Warnings are discarded, so reading and writing go on quietly.
void OnWarning(png_structp, png_const_charp) {}

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

}  // namespace

bool ReadPng(const std::string& path, RgbaImage& image, std::string& error) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    error = "cannot open " + path;
    return false;
  }
  uint8_t signature[8] = {};
  if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
    error = path + " is not a PNG picture";
    return false;
  }
  // The unique_ptr itself is not changed after setjmp, so it still holds the same pointer after a
  // jump, while OnError fills the message it points to.
  auto errors = std::make_unique<PngErrors>();
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, errors.get(), OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "libpng could not start";
    return false;
  }
  auto rows = std::make_unique<std::vector<png_bytep>>();
  // Returns 0 when first set; a later libpng error resumes here with 1, and by then image may
  // already hold the new width and height.
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = path + ": " + errors->Message;
    return false;
  }
  png_init_io(png, file.get());
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);
  // Palettes, grey below 8 bits and tRNS transparency are expanded, 16-bit channels are cut to 8,
  // grey is copied to R, G and B, and alpha 255 is added where the file has none.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  // Makes png_read_image run the Adam7 passes itself, so interlaced files fill the rows like plain
  // ones.
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  image.Width = static_cast<int>(png_get_image_width(png, info));
  image.Height = static_cast<int>(png_get_image_height(png, info));
  // png_error does not return; it jumps to the setjmp branch with this text as the message.
  if (image.Width > kLargestSide || image.Height > kLargestSide) png_error(png, "the picture is too large");
  // Confirms that the transforms really give four bytes per pixel before any row is pointed into
  // Pixels.
  if (png_get_rowbytes(png, info) != static_cast<size_t>(image.Width) * 4) png_error(png, "unexpected pixel layout");
  image.Pixels.assign(static_cast<size_t>(image.Width) * image.Height * 4, 0);
  rows->resize(static_cast<size_t>(image.Height));
  // Each row pointer aims into the single Pixels buffer, so libpng decodes straight into the
  // image.
  for (int y = 0; y < image.Height; ++y) (*rows)[y] = image.Pixels.data() + static_cast<size_t>(y) * image.Width * 4;
  png_read_image(png, rows->data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

bool WritePng(const std::string& path, const RgbaImage& image, std::string& error) {
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = "cannot create " + path;
    return false;
  }
  auto errors = std::make_unique<PngErrors>();
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, errors.get(), OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    error = "libpng could not start";
    return false;
  }
  auto rows = std::make_unique<std::vector<png_const_bytep>>(static_cast<size_t>(image.Height));
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    error = path + ": " + errors->Message;
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width), static_cast<png_uint_32>(image.Height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.Height; ++y) (*rows)[y] = image.Pixels.data() + static_cast<size_t>(y) * image.Width * 4;
  png_write_image(png, const_cast<png_bytepp>(rows->data()));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The flush pushes buffered bytes out, so an error such as a full disk shows up before true is
  // returned; closing happens when file leaves scope.
  if (std::fflush(file.get()) != 0) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace ZEP::atlas
