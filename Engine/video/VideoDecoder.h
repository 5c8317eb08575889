#pragma once
// The demuxing and decoding of one Ogg file: its first Theora stream into pictures, its first
// Vorbis stream (when it has one) into interleaved float samples. Not thread-safe: the clip
// calls it under its decoding lock.
#include <cstdint>
#include <string>
#include <vector>

#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <vorbis/codec.h>

namespace ZEP {

class TheoraDataSource;

class CVideoDecoder {
 public:
  // The largest picture side accepted; larger headers are refused rather than allocated.
  static constexpr int kMaxSide = 4096;

  explicit CVideoDecoder(TheoraDataSource& source) : Source(source) {}
  ~CVideoDecoder() { Close(); }
  CVideoDecoder(const CVideoDecoder&) = delete;
  CVideoDecoder& operator=(const CVideoDecoder&) = delete;

  // Reads the headers from the source's start. False, with the reason in `error`, when the file
  // holds no usable Theora stream.
  bool Open(std::string* error);
  void Close();
  bool IsOpen() const { return Decoder != nullptr; }

  // Decodes up to the next picture. True with a picture ready for ConvertPicture (its number in
  // `frameNumber`); false at the end of the stream, also when the rest of the file is damaged.
  // Sound met on the way is appended to the decoded samples.
  bool DecodeNextPicture(int64_t* frameNumber);
  // The current picture's visible region as red, green, blue into `rgb` (width x height x 3).
  void ConvertPicture(uint8_t* rgb) const;

  // Seconds from the number of the last picture of the file, found from its end; 0 when none.
  float ScanDuration();

  int GetWidth() const { return PictureWidth; }
  int GetHeight() const { return PictureHeight; }
  float GetFrameDuration() const { return FrameDuration; }
  bool HasAudio() const { return AudioReady; }
  int GetAudioChannels() const { return AudioReady ? AudioInfo.channels : 0; }
  int GetAudioRate() const { return AudioReady ? static_cast<int>(AudioInfo.rate) : 0; }
  // Interleaved samples decoded so far and not taken yet.
  std::vector<float>& GetDecodedSamples() { return Samples; }

 private:
  // Feeds more of the file into the sync layer; false at its end.
  bool ReadMore();
  // Hands a page to the stream it belongs to.
  void QueuePage(ogg_page* page);
  // Decodes every complete sound packet into samples.
  void DecodeAudio();

  TheoraDataSource& Source;
  ogg_sync_state Sync{};
  ogg_stream_state VideoStream{};
  ogg_stream_state AudioStream{};
  bool SyncReady = false;
  bool VideoStreamReady = false;
  bool AudioStreamReady = false;
  th_info Info{};
  th_comment Comment{};
  th_setup_info* Setup = nullptr;
  th_dec_ctx* Decoder = nullptr;
  th_ycbcr_buffer Picture{};
  bool HavePicture = false;
  vorbis_info AudioInfo{};
  vorbis_comment AudioComment{};
  vorbis_dsp_state AudioDsp{};
  vorbis_block AudioBlock{};
  bool HeadersReady = false;  // the header records of both codecs are initialised
  bool AudioReady = false;    // the synthesis state exists
  int PictureWidth = 0;
  int PictureHeight = 0;
  float FrameDuration = 1.0f / 30.0f;
  int BadPackets = 0;
  std::vector<float> Samples;
};

}  // namespace ZEP
