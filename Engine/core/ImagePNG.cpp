#include "core/ImagePNG.h"

#include <png.h>

#include <cstring>
#include <new>

namespace ZEP {

namespace {

constexpr size_t SignatureSize = 8;

// What the libpng callbacks work on. It lives on the heap so that its fields keep their values
// when an error jumps back to DecodePng.
struct ReadState {
  const uint8_t* Bytes = nullptr;
  size_t Size = 0;
  size_t Position = SignatureSize;
  std::string Message;
  std::unique_ptr<uint8_t[]> Pixels;
  std::unique_ptr<png_bytep[]> Rows;
};

ReadState* StateOf(png_structp png) { return static_cast<ReadState*>(png_get_io_ptr(png)); }

// Copies the next bytes of the block; asking for more than is left is a libpng error.
void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  ReadState* state = StateOf(png);
  if (count > state->Size - state->Position) png_error(png, "the data ends inside the picture");
  std::memcpy(out, state->Bytes + state->Position, count);
  state->Position += count;
}

// Keeps the message and returns to DecodePng's recovery point; libpng prints nothing.
void OnError(png_structp png, png_const_charp message) {
  if (auto* state = static_cast<ReadState*>(png_get_error_ptr(png))) state->Message = message;
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Everything between the recovery point and the end; any libpng error jumps out of it.
PngResult ReadPicture(png_structp png, png_infop info, ReadState& state, PngPicture& picture, bool headerOnly) {
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, color = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &color, nullptr, nullptr, nullptr);

  if (depth == 16) png_set_strip_16(png);
  if (color == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (color == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  // Every grey picture becomes RGB, so that each result has three or four channels.
  if (color == PNG_COLOR_TYPE_GRAY || color == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  png_get_IHDR(png, info, &width, &height, &depth, &color, nullptr, nullptr, nullptr);

  picture.Width = width;
  picture.Height = height;
  picture.BitDepth = depth;
  picture.ColorType = color;
  picture.RowBytes = png_get_rowbytes(png, info);
  if (depth == 8 && color == PNG_COLOR_TYPE_RGB) return PngResult::NoAlpha;
  if (depth != 8 || color != PNG_COLOR_TYPE_RGB_ALPHA || picture.RowBytes != size_t{width} * 4) {
    state.Message = "an unexpected pixel layout after conversion";
    return PngResult::Failed;
  }
  if (headerOnly) return PngResult::Decoded;

  // The sides are bounded by the caller's limit, so the block size cannot overflow a size_t.
  state.Pixels.reset(new (std::nothrow) uint8_t[picture.RowBytes * height]);
  state.Rows.reset(new (std::nothrow) png_bytep[height]);
  if (!state.Pixels || !state.Rows) {
    state.Message = "out of memory";
    return PngResult::Failed;
  }
  for (png_uint_32 row = 0; row < height; ++row) state.Rows[row] = state.Pixels.get() + row * picture.RowBytes;
  png_read_image(png, state.Rows.get());
  return PngResult::Decoded;
}

PngResult Read(const uint8_t* bytes, size_t size, int maxSize, PngPicture& picture, std::string* error,
               bool headerOnly) {
  picture = PngPicture();
  auto fail = [error](const char* why) {
    if (error) *error = why;
    return PngResult::Failed;
  };
  if (!bytes || size < SignatureSize || png_sig_cmp(bytes, 0, SignatureSize) != 0) return fail("not a PNG picture");
  if (maxSize <= 0) return fail("no texture size is possible");

  auto state = std::make_unique<ReadState>();
  state->Bytes = bytes;
  state->Size = size;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, state.get(), OnError, OnWarning);
  if (!png) return fail("libpng could not start");
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return fail("libpng could not start");
  }

  PngResult result = PngResult::Failed;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_read_fn(png, state.get(), ReadFromMemory);
    png_set_sig_bytes(png, static_cast<int>(SignatureSize));
    // Larger pictures are refused while the header is read, before anything is allocated.
    png_set_user_limits(png, static_cast<png_uint_32>(maxSize), static_cast<png_uint_32>(maxSize));
    result = ReadPicture(png, info, *state, picture, headerOnly);
  } else {
    result = PngResult::Failed;
  }
  png_destroy_read_struct(&png, &info, nullptr);

  if (result == PngResult::Decoded) {
    picture.Pixels = std::move(state->Pixels);
    return result;
  }
  picture.Pixels.reset();
  if (result == PngResult::Failed && error) *error = state->Message.empty() ? "damaged data" : state->Message;
  return result;
}

}  // namespace

PngResult DecodePng(const uint8_t* bytes, size_t size, int maxSize, PngPicture& picture, std::string* error) {
  return Read(bytes, size, maxSize, picture, error, false);
}

PngResult ReadPngHeader(const uint8_t* bytes, size_t size, int maxSize, PngPicture& picture, std::string* error) {
  return Read(bytes, size, maxSize, picture, error, true);
}

}  // namespace ZEP
