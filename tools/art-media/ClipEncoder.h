#pragma once
// Encodes pictures and sound into an Ogg file with one Theora stream and, optionally, one Vorbis
// stream, in memory. The same input always gives the same bytes on the same library versions
// (fixed stream serial numbers, no time stamps).
#include <cstdint>
#include <string>
#include <vector>

#include <ogg/ogg.h>
#include <theora/theoraenc.h>
#include <vorbis/codec.h>

namespace ZEP::tools {

struct ClipSettings {
  int Width = 64;   // the picture; the coded frame is rounded up to whole 16-pixel blocks
  int Height = 64;
  int FpsNumerator = 30;
  int FpsDenominator = 1;
  int Quality = 48;         // Theora quality 0-63
  int ChromaFormat = 420;   // 420, 422 or 444
  int KeyFrameInterval = 0;  // the longest distance between key frames; 0: the library's own (64)
  int AudioChannels = 0;    // 0: no sound; 1 or 2
  int AudioRate = 44100;
  float AudioQuality = 0.3f;  // Vorbis quality -0.1 to 1
};

class CClipEncoder {
 public:
  explicit CClipEncoder(const ClipSettings& settings) : Settings(settings) {}
  ~CClipEncoder();
  CClipEncoder(const CClipEncoder&) = delete;
  CClipEncoder& operator=(const CClipEncoder&) = delete;

  // Writes the headers; false with the reason when the settings are refused.
  bool Start(std::string* error);
  // Sound to be heard from the end of the sound given so far: `frames` interleaved frames.
  void AddAudio(const float* samples, int frames);
  // One picture of Width x Height red, green, blue bytes, rows top-down. Give each picture's
  // sound before it, so that sound and pictures stay near each other in the file.
  void AddFrame(const uint8_t* rgb);
  // Ends both streams; the file is then complete.
  void Finish();

  const std::vector<uint8_t>& GetBytes() const { return Bytes; }

 private:
  void EncodePending(bool last);
  void DrainAudio();
  void WritePages(ogg_stream_state* stream, bool flush);

  ClipSettings Settings;
  std::vector<uint8_t> Bytes;
  th_enc_ctx* Encoder = nullptr;
  ogg_stream_state VideoStream{};
  ogg_stream_state AudioStream{};
  bool HaveAudio = false;
  vorbis_info AudioInfo{};
  vorbis_comment AudioComment{};
  vorbis_dsp_state AudioDsp{};
  vorbis_block AudioBlock{};
  int FrameWidth = 0;
  int FrameHeight = 0;
  std::vector<uint8_t> Planes[3];
  bool HavePending = false;
  bool Finished = false;
};

// The bytes into a file; false when it cannot be written whole.
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace ZEP::tools
