#pragma once
// An Ogg Vorbis stream decoded from bytes in memory, as signed 16-bit little-endian samples.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace ZEP {

class CSoundDecoder {
 public:
  // How a Read ended.
  enum class Result { Data, End, Error };

  CSoundDecoder();
  ~CSoundDecoder();
  CSoundDecoder(const CSoundDecoder&) = delete;
  CSoundDecoder& operator=(const CSoundDecoder&) = delete;

  // Opens the stream over bytes that must outlive the decoder. False when they are not Ogg Vorbis.
  bool Open(const unsigned char* data, size_t size);
  int GetChannels() const;
  int GetRate() const;
  // Sample frames in the whole stream; 0 when unknown.
  int64_t GetTotalFrames() const;
  // Decodes into `out` until `bytes` bytes are written or the stream ends. A hole in the data is
  // skipped; any other decoding failure ends the read with Error. `written` receives the count.
  Result Read(char* out, size_t bytes, size_t* written);
  // Back to the first sample; false when the stream cannot seek.
  bool Rewind();
  // Lets go of the bytes and the decoding state; Open starts again.
  void Close();

 private:
  struct State;
  std::unique_ptr<State> Impl;
};

}  // namespace ZEP
