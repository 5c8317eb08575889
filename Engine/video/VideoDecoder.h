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
  // After a page that took a key frame with it was lost, the next picture is the next key frame's.
  // Sound met on the way is appended to the decoded samples.
  bool DecodeNextPicture(int64_t* frameNumber);
  // The current picture's visible region as red, green, blue into `rgb` (width x height x 3).
  void ConvertPicture(uint8_t* rgb) const;

  // Seconds of the stream passed so far: to the end of the last picture decoded or, after a lost
  // page, skipped on the way to the next key frame.
  float GetTimeReached() const { return static_cast<float>(static_cast<double>(FramesReached) * FrameDuration); }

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
  // After a lost page the decoder takes its position from the stream again. When the page took a
  // key frame with it, the pictures up to the next key frame are skipped.
  bool AfterGap = false;
  bool Resynchronising = false;
  ogg_int64_t LastGranule = -1;  // the position of the last picture decoded
  int64_t FramesReached = 0;
  std::vector<float> Samples;
};

}  // namespace ZEP
