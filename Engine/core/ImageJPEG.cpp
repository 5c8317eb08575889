/*
 * Decodes JPEG data held in memory with libjpeg into B, G, R, A rows, or reads only its size. Both
 * entry points go through ReadJpeg. It checks the start-of-image marker and installs an error
 * handler that longjmps back to its recovery point with libjpeg's message. It then refuses sides
 * above maxSize once the header is read and decodes one row at a time. A warning that the data
 * ended early stops decoding and fails the call.
 */
#include "core/ImageJPEG.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <new>

#include <jpeglib.h>
#include <jerror.h>

namespace ZEP {

namespace {

// libjpeg's state with an error manager that jumps back instead of ending the process. It lives
// on the heap so that its fields keep their values across the jump.
struct JpegReader {
  jpeg_decompress_struct Info{};
  jpeg_error_mgr Errors{};
  // Set by ReadJpeg before any libjpeg call that can fail.
  std::jmp_buf Recovery;
  char Message[JMSG_LENGTH_MAX] = {};
  // Set by OnMessage on the end-of-data warning and checked by ReadJpeg's row loop.
  bool Truncated = false;
};

JpegReader* ReaderOf(j_common_ptr info) {
  // Info is the first member, so the decompressor's address is the reader's.
  return reinterpret_cast<JpegReader*>(info);
}

[[noreturn]] void OnError(j_common_ptr info) {
  JpegReader* reader = ReaderOf(info);
  // The message is formatted into the reader before the jump, because libjpeg's frames are
  // abandoned by it.
  info->err->format_message(info, reader->Message);
  std::longjmp(reader->Recovery, 1);
}

// Warnings are not printed; the one that says the data stopped early marks the picture as cut.
void OnMessage(j_common_ptr info, int level) {
  // Negative levels are warnings; zero and above are trace messages and are ignored.
  if (level >= 0) return;
  ++info->err->num_warnings;
  if (info->err->msg_code == JWRN_JPEG_EOF) ReaderOf(info)->Truncated = true;
}

bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

}  // namespace

bool IsJpeg(const uint8_t* bytes, size_t size) {
  // Example: FF D8 FF E0 passes, while fewer than three bytes or a null pointer fail.
  return bytes && size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

namespace {

bool ReadJpeg(const uint8_t* bytes, size_t size, int maxSize, int& width, int& height, std::vector<uint8_t>* bgra,
              std::string* error) {
  width = height = 0;
  if (bgra) bgra->clear();
  if (!IsJpeg(bytes, size)) return Fail(error, "not a JPEG picture");
  // jpeg_mem_src takes an unsigned long size, so a larger block is refused rather than cut short.
  if (size > static_cast<size_t>(static_cast<unsigned long>(-1))) return Fail(error, "the file is too large");

  auto reader = std::make_unique<JpegReader>();
  reader->Info.err = jpeg_std_error(&reader->Errors);
  reader->Errors.error_exit = OnError;
  reader->Errors.emit_message = OnMessage;

  // Any libjpeg error below lands here with Message filled; the decompressor is destroyed and
  // partial pixels are dropped.
  if (setjmp(reader->Recovery) != 0) {
    jpeg_destroy_decompress(&reader->Info);
    if (bgra) bgra->clear();
    return Fail(error, reader->Message);
  }
  jpeg_create_decompress(&reader->Info);
  jpeg_mem_src(&reader->Info, bytes, static_cast<unsigned long>(size));
  jpeg_read_header(&reader->Info, TRUE);
  // Checked right after the header, before any pixel memory exists; a maxSize of 0 or below
  // refuses every picture.
  if (reader->Info.image_width > static_cast<JDIMENSION>(maxSize) ||
      reader->Info.image_height > static_cast<JDIMENSION>(maxSize) || maxSize <= 0) {
    jpeg_destroy_decompress(&reader->Info);
    return Fail(error, "the picture is larger than the largest texture");
  }
  // A size-only read reports the header's sizes without starting decompression.
  if (!bgra) {
    width = static_cast<int>(reader->Info.image_width);
    height = static_cast<int>(reader->Info.image_height);
    jpeg_destroy_decompress(&reader->Info);
    return true;
  }
  // Four bytes per pixel in B, G, R, A order, so output_components is expected to be 4.
  reader->Info.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&reader->Info);

  // Example: a picture 640 wide gives 2560-byte rows, and 480 rows need 1,228,800 bytes.
  const size_t rowBytes = size_t{reader->Info.output_width} * 4;
  const size_t rows = reader->Info.output_height;
  bool allocated = true;
  try {
    bgra->resize(rowBytes * rows);
  } catch (const std::bad_alloc&) {
    allocated = false;
  }
  if (!allocated || reader->Info.output_components != 4) {
    jpeg_destroy_decompress(&reader->Info);
    if (bgra) bgra->clear();
    return Fail(error, allocated ? "an unexpected pixel layout" : "out of memory");
  }
  // Each call writes one scanline into its place, and the loop stops as soon as the end-of-data
  // warning is seen.
  while (reader->Info.output_scanline < reader->Info.output_height && !reader->Truncated) {
    JSAMPROW row = bgra->data() + size_t{reader->Info.output_scanline} * rowBytes;
    jpeg_read_scanlines(&reader->Info, &row, 1);
  }
  if (reader->Truncated) {
    jpeg_destroy_decompress(&reader->Info);
    if (bgra) bgra->clear();
    return Fail(error, "the data ends inside the picture");
  }
  // Finished only after every row has been read, with no truncation seen.
  jpeg_finish_decompress(&reader->Info);
  width = static_cast<int>(reader->Info.output_width);
  height = static_cast<int>(rows);
  jpeg_destroy_decompress(&reader->Info);
  return true;
}

}  // namespace

bool DecodeJpeg(const uint8_t* bytes, size_t size, int maxSize, int& width, int& height,
                std::vector<uint8_t>& bgra, std::string* error) {
  return ReadJpeg(bytes, size, maxSize, width, height, &bgra, error);
}

bool ReadJpegSize(const uint8_t* bytes, size_t size, int maxSize, int& width, int& height, std::string* error) {
  return ReadJpeg(bytes, size, maxSize, width, height, nullptr, error);
}

}  // namespace ZEP
