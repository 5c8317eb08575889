/*
 * Builds an Ogg file in memory in Bytes, holding a Theora video stream and, when audio channels
 * are set, a Vorbis stream. Start checks the picture size, creates the encoders and writes both
 * streams' headers; until it succeeds, AddFrame and Finish do nothing, and AddAudio does nothing
 * without its Vorbis setup. AddFrame turns RGB pixels into Y'CbCr planes and keeps the frame
 * pending, so it is encoded only when the next frame arrives or at Finish, which can then mark it
 * as the last. Each time a frame is encoded, the audio pages are written before the video pages.
 * WriteBytes saves the buffer to a file.
 */
#include "ClipEncoder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <vorbis/vorbisenc.h>

namespace ZEP::tools {

namespace {
// Serial numbers of the two logical streams; each page carries its stream's serial, so the two
// must differ.
constexpr int kVideoSerial = 0x5A455001;
constexpr int kAudioSerial = 0x5A455002;

// Rounds to the nearest integer, then clamps: 235.4 gives 235, 256.7 gives 255, and -3 gives 0.
uint8_t ToByte(double value) { return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }
}  // namespace

// Encoder is non-null only once the video stream is about to be set up, and HaveAudio is set only
// after every Vorbis part is initialised, so only what Start built gets freed.
CClipEncoder::~CClipEncoder() {
  if (Encoder != nullptr) {
    th_encode_free(Encoder);
    ogg_stream_clear(&VideoStream);
  }
  if (HaveAudio) {
    vorbis_block_clear(&AudioBlock);
    vorbis_dsp_clear(&AudioDsp);
    vorbis_comment_clear(&AudioComment);
    vorbis_info_clear(&AudioInfo);
    ogg_stream_clear(&AudioStream);
  }
}

// With flush, every queued packet is forced out, even onto a part-filled page; without it, only
// full pages are taken. Each page is appended as its header followed by its body.
void CClipEncoder::WritePages(ogg_stream_state* stream, bool flush) {
  ogg_page page;
  while (flush ? ogg_stream_flush(stream, &page) > 0 : ogg_stream_pageout(stream, &page) > 0) {
    Bytes.insert(Bytes.end(), page.header, page.header + page.header_len);
    Bytes.insert(Bytes.end(), page.body, page.body + page.body_len);
  }
}

bool CClipEncoder::Start(std::string* error) {
  if (Settings.Width <= 0 || Settings.Height <= 0 || Settings.Width > 4096 || Settings.Height > 4096) {
    if (error) *error = "picture size out of range";
    return false;
  }
  // Theora codes whole 16-pixel blocks, so the frame is rounded up: a width of 1366 gives 1376,
  // while pic_width keeps 1366.
  FrameWidth = (Settings.Width + 15) & ~15;
  FrameHeight = (Settings.Height + 15) & ~15;
  th_info info;
  th_info_init(&info);
  info.frame_width = FrameWidth;
  info.frame_height = FrameHeight;
  info.pic_width = Settings.Width;
  info.pic_height = Settings.Height;
  info.pic_x = 0;
  info.pic_y = 0;
  info.fps_numerator = Settings.FpsNumerator;
  info.fps_denominator = Settings.FpsDenominator;
  info.aspect_numerator = 1;
  info.aspect_denominator = 1;
  info.colorspace = TH_CS_ITU_REC_470BG;
  // Any chroma format other than 444 or 422 is coded as 4:2:0.
  info.pixel_fmt = Settings.ChromaFormat == 444 ? TH_PF_444 : Settings.ChromaFormat == 422 ? TH_PF_422 : TH_PF_420;
  info.quality = Settings.Quality;
  info.target_bitrate = 0;
  info.keyframe_granule_shift = 6;
  Encoder = th_encode_alloc(&info);
  th_info_clear(&info);
  if (Encoder == nullptr) {
    if (error) *error = "the Theora encoder refuses the settings";
    return false;
  }
  // Set before the headers are written, so that the granule shift grows to hold the distance.
  if (Settings.KeyFrameInterval > 0) {
    ogg_uint32_t interval = static_cast<ogg_uint32_t>(Settings.KeyFrameInterval);
    th_encode_ctl(Encoder, TH_ENCCTL_SET_KEYFRAME_FREQUENCY_FORCE, &interval, sizeof interval);
  }
  ogg_stream_init(&VideoStream, kVideoSerial);
  // The chroma planes are halved in width for 4:2:2 and 4:2:0, and halved in height only for
  // 4:2:0. Luma starts at 16 (black) and chroma at 128 (no colour).
  const int xShift = Settings.ChromaFormat == 444 ? 0 : 1;
  const int yShift = Settings.ChromaFormat == 420 ? 1 : 0;
  Planes[0].assign(static_cast<size_t>(FrameWidth) * FrameHeight, 16);
  for (int k = 1; k < 3; ++k) Planes[k].assign(static_cast<size_t>(FrameWidth >> xShift) * (FrameHeight >> yShift), 128);

  if (Settings.AudioChannels > 0) {
    vorbis_info_init(&AudioInfo);
    if (vorbis_encode_init_vbr(&AudioInfo, Settings.AudioChannels, Settings.AudioRate, Settings.AudioQuality) != 0) {
      vorbis_info_clear(&AudioInfo);
      if (error) *error = "the Vorbis encoder refuses the settings";
      return false;
    }
    vorbis_comment_init(&AudioComment);
    vorbis_analysis_init(&AudioDsp, &AudioInfo);
    vorbis_block_init(&AudioDsp, &AudioBlock);
    ogg_stream_init(&AudioStream, kAudioSerial);
    HaveAudio = true;
  }

  // Each stream's first header alone on its first page, the Theora one first; then the others.
  th_comment comment;
  th_comment_init(&comment);
  ogg_packet packet;
  bool first = true;
  while (th_encode_flushheader(Encoder, &comment, &packet) > 0) {
    ogg_stream_packetin(&VideoStream, &packet);
    if (first) WritePages(&VideoStream, true);
    first = false;
  }
  th_comment_clear(&comment);
  if (HaveAudio) {
    ogg_packet id, comments, code;
    vorbis_analysis_headerout(&AudioDsp, &AudioComment, &id, &comments, &code);
    ogg_stream_packetin(&AudioStream, &id);
    WritePages(&AudioStream, true);
    ogg_stream_packetin(&AudioStream, &comments);
    ogg_stream_packetin(&AudioStream, &code);
    WritePages(&AudioStream, true);
  }
  // The later Theora headers have been queued since the first flush; they go out only now, after
  // both streams' first pages.
  WritePages(&VideoStream, true);
  return true;
}

void CClipEncoder::DrainAudio() {
  ogg_packet packet;
  // Each full block is analysed, and the bitrate manager may then give zero or more packets, all
  // of which go into the audio stream.
  while (vorbis_analysis_blockout(&AudioDsp, &AudioBlock) == 1) {
    vorbis_analysis(&AudioBlock, nullptr);
    vorbis_bitrate_addblock(&AudioBlock);
    while (vorbis_bitrate_flushpacket(&AudioDsp, &packet) == 1) ogg_stream_packetin(&AudioStream, &packet);
  }
}

// The samples are interleaved, with `frames` counted per channel; in stereo, frame i is at
// samples[2i] and samples[2i+1].
void CClipEncoder::AddAudio(const float* samples, int frames) {
  if (!HaveAudio || frames <= 0) return;
  float** buffer = vorbis_analysis_buffer(&AudioDsp, frames);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < Settings.AudioChannels; ++c) buffer[c][i] = samples[i * Settings.AudioChannels + c];
  vorbis_analysis_wrote(&AudioDsp, frames);
  DrainAudio();
}

// When last is set, the packet is marked as the end of the video stream.
void CClipEncoder::EncodePending(bool last) {
  const int xShift = Settings.ChromaFormat == 444 ? 0 : 1;
  const int yShift = Settings.ChromaFormat == 420 ? 1 : 0;
  th_ycbcr_buffer buffer;
  buffer[0] = {FrameWidth, FrameHeight, FrameWidth, Planes[0].data()};
  for (int k = 1; k < 3; ++k)
    buffer[k] = {FrameWidth >> xShift, FrameHeight >> yShift, FrameWidth >> xShift, Planes[k].data()};
  th_encode_ycbcr_in(Encoder, buffer);
  ogg_packet packet;
  while (th_encode_packetout(Encoder, last ? 1 : 0, &packet) > 0) ogg_stream_packetin(&VideoStream, &packet);
  // The sound up to this picture goes first, then the picture.
  if (HaveAudio) WritePages(&AudioStream, true);
  WritePages(&VideoStream, true);
}

void CClipEncoder::AddFrame(const uint8_t* rgb) {
  if (Encoder == nullptr || Finished) return;
  // The previous frame must be encoded now, because the loops below overwrite Planes.
  if (HavePending) EncodePending(false);
  const int xShift = Settings.ChromaFormat == 444 ? 0 : 1;
  const int yShift = Settings.ChromaFormat == 420 ? 1 : 0;
  const int chromaWidth = FrameWidth >> xShift;
  const int chromaHeight = FrameHeight >> yShift;
  // Studio-range BT.601; the coded frame's margin repeats the picture's last row and column.
  auto pixel = [&](int x, int y) {
    x = std::min(x, Settings.Width - 1);
    y = std::min(y, Settings.Height - 1);
    return rgb + (static_cast<size_t>(y) * Settings.Width + x) * 3;
  };
  for (int y = 0; y < FrameHeight; ++y)
    for (int x = 0; x < FrameWidth; ++x) {
      const uint8_t* p = pixel(x, y);
      // For white, 16 + 219.859 × 255 / 256 gives 235, the top of the studio range; black gives
      // 16.
      Planes[0][static_cast<size_t>(y) * FrameWidth + x] = ToByte(16.0 + (65.738 * p[0] + 129.057 * p[1] + 25.064 * p[2]) / 256.0);
    }
  for (int y = 0; y < chromaHeight; ++y)
    for (int x = 0; x < chromaWidth; ++x) {
      double r = 0, g = 0, b = 0;
      int count = 0;
      // Each chroma sample averages 2 × 2 pixels for 4:2:0, 2 × 1 for 4:2:2 and a single pixel for
      // 4:4:4.
      for (int dy = 0; dy <= yShift; ++dy)
        for (int dx = 0; dx <= xShift; ++dx) {
          const uint8_t* p = pixel((x << xShift) + dx, (y << yShift) + dy);
          r += p[0];
          g += p[1];
          b += p[2];
          ++count;
        }
      r /= count;
      g /= count;
      b /= count;
      const size_t at = static_cast<size_t>(y) * chromaWidth + x;
      Planes[1][at] = ToByte(128.0 + (-37.945 * r - 74.494 * g + 112.439 * b) / 256.0);
      Planes[2][at] = ToByte(128.0 + (112.439 * r - 94.154 * g - 18.285 * b) / 256.0);
    }
  HavePending = true;
}

// Writing zero frames tells Vorbis the sound has ended. Any remaining audio is drained before the
// pending frame is encoded as the last one. Finished then stops any further frames.
void CClipEncoder::Finish() {
  if (Encoder == nullptr || Finished) return;
  if (HaveAudio) {
    vorbis_analysis_wrote(&AudioDsp, 0);
    DrainAudio();
  }
  if (HavePending) EncodePending(true);
  if (HaveAudio) WritePages(&AudioStream, true);
  WritePages(&VideoStream, true);
  Finished = true;
}

// Returns false if the file cannot be opened, if fewer bytes are written than asked, or if closing
// fails; the file is closed even after a short write.
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace ZEP::tools
