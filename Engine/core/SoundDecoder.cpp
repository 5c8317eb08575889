// Ogg Vorbis decoding over memory: vorbisfile reads the file's bytes through our own read, seek,
// tell and close callbacks, so nothing touches the disk after the resource cache read the file.
#include "SoundDecoder.h"

#include <cstdio>
#include <cstring>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace ZEP {

namespace {

// The bytes and the read position that the callbacks work on.
struct MemoryStream {
  const unsigned char* Data = nullptr;
  size_t Size = 0;
  size_t Position = 0;
};

size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
  auto* stream = static_cast<MemoryStream*>(source);
  if (size == 0 || count == 0) return 0;
  size_t remaining = stream->Size - stream->Position;
  size_t items = count;
  if (items > remaining / size) items = remaining / size;
  size_t bytes = items * size;
  std::memcpy(out, stream->Data + stream->Position, bytes);
  stream->Position += bytes;
  return items;
}

// Moves to the start, the current position or the end plus the offset; a target outside the
// data is clamped to it and reported as a failure.
int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* stream = static_cast<MemoryStream*>(source);
  ogg_int64_t base = 0;
  switch (whence) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = static_cast<ogg_int64_t>(stream->Position); break;
    case SEEK_END: base = static_cast<ogg_int64_t>(stream->Size); break;
    default: return -1;
  }
  ogg_int64_t target = base + offset;
  const ogg_int64_t size = static_cast<ogg_int64_t>(stream->Size);
  bool clamped = false;
  if (target < 0) {
    target = 0;
    clamped = true;
  } else if (target > size) {
    target = size;
    clamped = true;
  }
  stream->Position = static_cast<size_t>(target);
  return clamped ? -1 : 0;
}

int CloseMemory(void*) { return 0; }

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->Position); }

}  // namespace

struct CSoundDecoder::State {
  MemoryStream Stream;
  OggVorbis_File File;
  bool Open = false;
  int Channels = 0;
  int Rate = 0;
};

CSoundDecoder::CSoundDecoder() : Impl(std::make_unique<State>()) {}

CSoundDecoder::~CSoundDecoder() {
  if (Impl->Open) ov_clear(&Impl->File);
}

void CSoundDecoder::Close() {
  if (!Impl->Open) return;
  ov_clear(&Impl->File);
  Impl->Open = false;
}

bool CSoundDecoder::Open(const unsigned char* data, size_t size) {
  Close();
  if (data == nullptr || size == 0) return false;
  Impl->Stream = MemoryStream{data, size, 0};
  ov_callbacks callbacks = {ReadMemory, SeekMemory, CloseMemory, TellMemory};
  if (ov_open_callbacks(&Impl->Stream, &Impl->File, nullptr, 0, callbacks) != 0) return false;
  Impl->Open = true;
  vorbis_info* info = ov_info(&Impl->File, -1);
  Impl->Channels = info ? info->channels : 0;
  Impl->Rate = info ? static_cast<int>(info->rate) : 0;
  return true;
}

int CSoundDecoder::GetChannels() const { return Impl->Channels; }

int CSoundDecoder::GetRate() const { return Impl->Rate; }

int64_t CSoundDecoder::GetTotalFrames() const {
  if (!Impl->Open) return 0;
  ogg_int64_t total = ov_pcm_total(&Impl->File, -1);
  return total > 0 ? static_cast<int64_t>(total) : 0;
}

CSoundDecoder::Result CSoundDecoder::Read(char* out, size_t bytes, size_t* written) {
  *written = 0;
  if (!Impl->Open) return Result::Error;
  while (*written < bytes) {
    size_t wanted = bytes - *written;
    // ov_read takes an int length; ask in pieces that fit.
    int piece = wanted > (1u << 20) ? (1 << 20) : static_cast<int>(wanted);
    int bitstream = 0;
    long got = ov_read(&Impl->File, out + *written, piece, 0 /* little-endian */, 2, 1, &bitstream);
    if (got == 0) return Result::End;
    if (got == OV_HOLE) continue;  // a gap in the data; decoding goes on after it
    if (got < 0) return Result::Error;
    *written += static_cast<size_t>(got);
  }
  return Result::Data;
}

bool CSoundDecoder::Rewind() {
  if (!Impl->Open) return false;
  return ov_pcm_seek(&Impl->File, 0) == 0;
}

}  // namespace ZEP
