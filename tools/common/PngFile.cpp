/*
 * Reads any PNG into 8-bit RGBA and writes RGBA pixels as PNG through libpng. ReadPng and WritePng
 * own the file, the libpng structs, the PngErrors in their frame and the row vector. The libpng
 * calls that can fail run inside ReadPixels and WritePixels, each with its own setjmp point, so an
 * error raised through OnError makes them return false. The outer function then destroys the
 * structs and builds the message. Reading fills a separate image that replaces the caller's only
 * on success; a failed write removes its file.
 */
#include "PngFile.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace ZEP::tools {

namespace {

// Far above any picture the tools make; keeps a damaged header from asking for gigabytes.
constexpr int kLargestSide = 16384;

// What libpng reported before it jumped back out; it lives outside the frame that jumps.
struct PngErrors {
  std::string Message;
};

void OnError(png_structp png, png_const_charp message) {
  // libpng may pass a null message; the fixed text keeps the string assignment well defined.
  static_cast<PngErrors*>(png_get_error_ptr(png))->Message = message != nullptr ? message : "libpng failed";
  // Jumps to the setjmp in ReadPixels or WritePixels; an error callback must not return.
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string Reason() { return std::strerror(errno); }

// The libpng part of reading, past the signature. Everything a jump back must find intact belongs
// to the caller; nothing here is used after a jump.
bool ReadPixels(png_structp png, png_infop info, std::FILE* file, RgbaImage& out, std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_init_io(png, file);
  png_set_sig_bytes(png, 8);
  // With these limits libpng itself rejects a larger header during png_read_info, through OnError.
  png_set_user_limits(png, kLargestSide, kLargestSide);
  png_read_info(png, info);
  // Palettes, grey levels below 8 bits and transparency chunks become 8-bit RGBA.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  out.Width = static_cast<int>(png_get_image_width(png, info));
  out.Height = static_cast<int>(png_get_image_height(png, info));
  // Confirms that the transforms give four bytes per pixel before any row is pointed into Pixels.
  if (png_get_rowbytes(png, info) != static_cast<size_t>(out.Width) * 4) png_error(png, "unexpected pixel layout");
  bool allocated = true;
  // assign and resize may throw bad_alloc; the throw is caught here and raised as png_error only
  // after the try block, so no C++ exception passes through libpng and the jump starts outside the
  // try.
  try {
    out.Pixels.assign(static_cast<size_t>(out.Width) * out.Height * 4, 0);
    rows.resize(static_cast<size_t>(out.Height));
  } catch (const std::bad_alloc&) {
    allocated = false;
  }
  if (!allocated) png_error(png, "not enough memory for the picture");
  // Each row pointer aims into the single Pixels buffer, so libpng decodes straight into it.
  for (int y = 0; y < out.Height; ++y) rows[y] = out.Pixels.data() + static_cast<size_t>(y) * out.Width * 4;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  return true;
}

// The libpng part of writing, with the same rule as ReadPixels for what survives a jump.
bool WritePixels(png_structp png, png_infop info, std::FILE* file, const RgbaImage& image,
                 std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_init_io(png, file);
  // Level 9 gives the smallest output; only the header and the image data are written, so equal
  // pixels give equal bytes.
  png_set_compression_level(png, 9);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width), static_cast<png_uint_32>(image.Height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool ReadPng(const std::string& path, RgbaImage& image, std::string& error) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    error = "cannot open " + path + ": " + Reason();
    return false;
  }
  uint8_t signature[8] = {};
  if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
    error = path + " is not a PNG picture";
    return false;
  }
  PngErrors errors;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &errors, OnError, OnWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "libpng could not start reading " + path;
    return false;
  }
  RgbaImage read;
  std::vector<png_bytep> rows;
  const bool ok = ReadPixels(png, info, file.get(), read, rows);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) {
    error = path + ": " + errors.Message;
    return false;
  }
  // The caller's image changes only here, after a complete read.
  image = std::move(read);
  return true;
}

bool WritePng(const std::string& path, const RgbaImage& image, std::string& error) {
  // Checked before the file opens, so a bad picture never truncates an existing file.
  if (image.Width <= 0 || image.Height <= 0) {
    error = "no picture to write to " + path;
    return false;
  }
  if (image.Pixels.size() != static_cast<size_t>(image.Width) * image.Height * 4) {
    error = "the pixels for " + path + " do not make a picture of " + std::to_string(image.Width) + " x " +
            std::to_string(image.Height);
    return false;
  }
  // The pointers are built before anything is opened; png_write_image takes non-const rows but
  // only reads them.
  std::vector<png_bytep> rows(static_cast<size_t>(image.Height));
  for (int y = 0; y < image.Height; ++y) {
    rows[y] = const_cast<png_bytep>(image.Pixels.data() + static_cast<size_t>(y) * image.Width * 4);
  }

  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    error = "cannot create " + path + ": " + Reason();
    return false;
  }
  PngErrors errors;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &errors, OnError, OnWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  if (info == nullptr) {
    errors.Message = "libpng could not start";
  } else {
    ok = WritePixels(png, info, file, image, rows);
  }
  // When the info struct was never made, only the png struct is destroyed.
  png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
  // Closing flushes what the stream still holds: a full disk shows up here.
  const bool closed = std::fclose(file) == 0;
  // A close failure after a clean libpng run becomes the error; when libpng already failed, its
  // message is kept.
  if (ok && !closed) errors.Message = "cannot finish writing: " + Reason();
  if (!ok || !closed) {
    // The partial file is deleted, so after a failure the path holds nothing written by this call.
    std::remove(path.c_str());
    error = path + ": " + errors.Message;
    return false;
  }
  return true;
}

}  // namespace ZEP::tools
