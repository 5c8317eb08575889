/*
 * Decodes an Ogg file carrying a Theora picture stream and optionally a Vorbis sound stream, using
 * libogg, libtheora and libvorbis. Open reads the stream starts and all header packets, checks the
 * picture size and sets up the decoders. DecodeNextPicture then feeds pages from the source into
 * both streams until a picture comes out, decoding any sound on the way into Samples as
 * interleaved floats. ConvertPicture turns the last picture into RGB, and ScanDuration reads the
 * end of the file for the last picture's position. Close frees whatever the Ready flags mark as
 * set up and runs first in Open, so the decoder can be reopened after the source is rewound.
 */
#include "video/VideoDecoder.h"

#include <algorithm>

#include "ZEP/video/VideoInterfaces.h"
#include "video/YCbCr.h"

namespace ZEP {

namespace {
// Bytes asked of the source for each refill of the sync layer.
constexpr int kReadChunk = 16384;
// A stream that gives this many undecodable picture packets in a row is taken as ended.
constexpr int kMaxBadPackets = 32;
}  // namespace

// Returns false when the sync layer gives no buffer or the source yields no bytes.
bool CVideoDecoder::ReadMore() {
  char* buffer = ogg_sync_buffer(&Sync, kReadChunk);
  if (buffer == nullptr) return false;
  const int count = Source.Read(buffer, kReadChunk);
  if (count <= 0) return false;
  ogg_sync_wrote(&Sync, count);
  return true;
}

// ogg_stream_pagein refuses pages of another serial number, so each stream keeps only its own
// pages.
void CVideoDecoder::QueuePage(ogg_page* page) {
  if (VideoStreamReady) ogg_stream_pagein(&VideoStream, page);
  if (AudioStreamReady) ogg_stream_pagein(&AudioStream, page);
}

bool CVideoDecoder::Open(std::string* error) {
  Close();
  ogg_sync_init(&Sync);
  SyncReady = true;
  th_info_init(&Info);
  th_comment_init(&Comment);
  vorbis_info_init(&AudioInfo);
  vorbis_comment_init(&AudioComment);
  // Set before any parsing, so that Close clears the info and comment structures even when Open
  // fails.
  HeadersReady = true;
  int videoHeaders = 0;
  int audioHeaders = 0;
  ogg_page page;
  ogg_packet packet;

  // The first pages of a file start its streams; keep the first Theora and the first Vorbis one.
  bool started = false;
  while (!started) {
    if (ogg_sync_pageout(&Sync, &page) <= 0) {
      if (!ReadMore()) break;
      continue;
    }
    // The first page that starts no stream holds data or later headers of a stream already found.
    // It is queued and the search ends.
    if (!ogg_page_bos(&page)) {
      QueuePage(&page);
      started = true;
      break;
    }
    ogg_stream_state probe;
    ogg_stream_init(&probe, ogg_page_serialno(&page));
    ogg_stream_pagein(&probe, &page);
    if (ogg_stream_packetout(&probe, &packet) != 1) {
      ogg_stream_clear(&probe);
      continue;
    }
    // th_decode_headerin returns a positive value for a Theora header, and
    // vorbis_synthesis_headerin returns 0 for a Vorbis one. Streams of other kinds, and second
    // streams of either kind, are cleared.
    if (videoHeaders == 0 && th_decode_headerin(&Info, &Comment, &Setup, &packet) > 0) {
      // The probe's state now belongs to the member, so the probe itself is not cleared.
      VideoStream = probe;
      VideoStreamReady = true;
      videoHeaders = 1;
    } else if (audioHeaders == 0 && vorbis_synthesis_headerin(&AudioInfo, &AudioComment, &packet) == 0) {
      AudioStream = probe;
      AudioStreamReady = true;
      audioHeaders = 1;
    } else {
      ogg_stream_clear(&probe);
    }
  }
  if (videoHeaders == 0) {
    if (error) *error = "no Theora stream";
    Close();
    return false;
  }

  // The remaining headers: three packets for each stream.
  while (videoHeaders < 3 || (audioHeaders > 0 && audioHeaders < 3)) {
    bool progress = false;
    while (videoHeaders < 3) {
      const int result = ogg_stream_packetout(&VideoStream, &packet);
      if (result == 0) break;
      if (result < 0 || th_decode_headerin(&Info, &Comment, &Setup, &packet) <= 0) {
        if (error) *error = "damaged Theora headers";
        Close();
        return false;
      }
      ++videoHeaders;
      progress = true;
    }
    while (audioHeaders > 0 && audioHeaders < 3) {
      const int result = ogg_stream_packetout(&AudioStream, &packet);
      if (result == 0) break;
      if (result < 0 || vorbis_synthesis_headerin(&AudioInfo, &AudioComment, &packet) != 0) {
        // A broken sound track leaves the pictures playable, silent.
        ogg_stream_clear(&AudioStream);
        AudioStreamReady = false;
        audioHeaders = 0;
        break;
      }
      ++audioHeaders;
      progress = true;
    }
    // Another page is taken only when neither stream gives a packet, and more bytes are read only
    // when no page is buffered.
    if (progress) continue;
    if (ogg_sync_pageout(&Sync, &page) > 0) {
      QueuePage(&page);
    } else if (!ReadMore()) {
      if (videoHeaders < 3) {
        if (error) *error = "the file ends inside its headers";
        Close();
        return false;
      }
      // The file ended after all picture headers but before all sound headers, so the sound is
      // given up.
      ogg_stream_clear(&AudioStream);
      AudioStreamReady = false;
      audioHeaders = 0;
    }
  }

  // Rejects empty pictures, pictures larger than kMaxSide, and any visible region that does not
  // fit in the coded frame, which ConvertPicture reads from at pic_x and pic_y. The coded frame
  // may be up to 16 larger on each side.
  if (Info.pic_width == 0 || Info.pic_height == 0 || Info.pic_width > kMaxSide || Info.pic_height > kMaxSide ||
      Info.frame_width > kMaxSide + 16 || Info.frame_height > kMaxSide + 16 ||
      Info.pic_x + Info.pic_width > Info.frame_width || Info.pic_y + Info.pic_height > Info.frame_height) {
    if (error) *error = "unsupported picture size";
    Close();
    return false;
  }
  Decoder = th_decode_alloc(&Info, Setup);
  if (Decoder == nullptr) {
    if (error) *error = "the Theora decoder cannot start";
    Close();
    return false;
  }
  PictureWidth = static_cast<int>(Info.pic_width);
  PictureHeight = static_cast<int>(Info.pic_height);
  // Seconds per frame is the denominator over the numerator: 30000/1001 fps gives about 0.0334 s.
  // A missing rate falls back to 1/30 s.
  FrameDuration = (Info.fps_numerator > 0 && Info.fps_denominator > 0)
                      ? static_cast<float>(static_cast<double>(Info.fps_denominator) / Info.fps_numerator)
                      : 1.0f / 30.0f;
  // Sound is used only when all three headers came, it has one or two channels and a positive
  // rate, and its decoder starts. Otherwise its stream is dropped and the pictures play silent.
  if (audioHeaders == 3 && AudioInfo.channels > 0 && AudioInfo.channels <= 2 && AudioInfo.rate > 0 &&
      vorbis_synthesis_init(&AudioDsp, &AudioInfo) == 0) {
    vorbis_block_init(&AudioDsp, &AudioBlock);
    AudioReady = true;
  } else if (AudioStreamReady) {
    ogg_stream_clear(&AudioStream);
    AudioStreamReady = false;
  }
  return true;
}

// Each resource is freed only when its flag or pointer marks it as set up, so Close may run on a
// decoder that was never opened or is already closed. It also resets the gap and resync state.
void CVideoDecoder::Close() {
  if (Decoder != nullptr) th_decode_free(Decoder);
  Decoder = nullptr;
  if (Setup != nullptr) th_setup_free(Setup);
  Setup = nullptr;
  if (AudioReady) {
    vorbis_block_clear(&AudioBlock);
    vorbis_dsp_clear(&AudioDsp);
  }
  AudioReady = false;
  if (HeadersReady) {
    vorbis_comment_clear(&AudioComment);
    vorbis_info_clear(&AudioInfo);
    th_comment_clear(&Comment);
    th_info_clear(&Info);
  }
  HeadersReady = false;
  if (VideoStreamReady) ogg_stream_clear(&VideoStream);
  if (AudioStreamReady) ogg_stream_clear(&AudioStream);
  VideoStreamReady = AudioStreamReady = false;
  if (SyncReady) ogg_sync_clear(&Sync);
  SyncReady = false;
  HavePicture = false;
  BadPackets = 0;
  AfterGap = false;
  Resynchronising = false;
  LastGranule = -1;
  FramesReached = 0;
  Samples.clear();
}

// Appends output interleaved: for stereo, the left then the right value of sample 0, then of
// sample 1. vorbis_synthesis_read tells the library how many samples were taken.
void CVideoDecoder::DecodeAudio() {
  if (!AudioReady) return;
  ogg_packet packet;
  while (ogg_stream_packetout(&AudioStream, &packet) > 0) {
    if (vorbis_synthesis(&AudioBlock, &packet) == 0) vorbis_synthesis_blockin(&AudioDsp, &AudioBlock);
    float** pcm = nullptr;
    int count;
    while ((count = vorbis_synthesis_pcmout(&AudioDsp, &pcm)) > 0) {
      const int channels = AudioInfo.channels;
      const size_t start = Samples.size();
      Samples.resize(start + static_cast<size_t>(count) * channels);
      float* out = Samples.data() + start;
      for (int i = 0; i < count; ++i)
        for (int c = 0; c < channels; ++c) *out++ = pcm[c][i];
      vorbis_synthesis_read(&AudioDsp, count);
    }
  }
}

// Returns true with the new picture's frame number. Returns false at the end of the data or after
// kMaxBadPackets failing packets in a row. Sound is decoded on every turn, so the sound pages
// queued while searching for a picture are emptied as they arrive.
bool CVideoDecoder::DecodeNextPicture(int64_t* frameNumber) {
  if (Decoder == nullptr) return false;
  ogg_packet packet;
  ogg_page page;
  for (;;) {
    DecodeAudio();
    const int got = ogg_stream_packetout(&VideoStream, &packet);
    if (got < 0) {
      // A page went missing, and with it the decoder's count of pictures fell behind the stream.
      AfterGap = true;
      continue;
    }
    if (got > 0) {
      if (AfterGap && th_packet_iskeyframe(&packet) != 1) {
        // Pictures after the gap are skipped until one tells where it lies.
        if (packet.granulepos < 0) continue;
        // FramesReached follows the stream's position even for skipped pictures.
        FramesReached = th_granule_frame(Decoder, packet.granulepos) + 1;
        // One that leans on a key frame other than the last decoded: that key frame was lost, the
        // pictures up to the next one would be drawn on nothing, and the last good one stays.
        const int shift = Info.keyframe_granule_shift;
        // A Theora granule position keeps its key frame's number above keyframe_granule_shift
        // bits, so equal upper parts mean the same key frame.
        if (LastGranule < 0 || (packet.granulepos >> shift) != (LastGranule >> shift)) continue;
      }
      if (AfterGap) {
        AfterGap = false;
        Resynchronising = true;
      }
      // The decoder counts on from the first position the stream gives after the gap.
      if (Resynchronising && packet.granulepos >= 0) {
        th_decode_ctl(Decoder, TH_DECCTL_SET_GRANPOS, &packet.granulepos, sizeof packet.granulepos);
        Resynchronising = false;
      }
      ogg_int64_t granule = -1;
      const int result = th_decode_packetin(Decoder, &packet, &granule);
      // TH_DUPFRAME repeats the previous picture, which Picture still holds, and is accepted only
      // once a picture exists.
      if (result == 0 || (result == TH_DUPFRAME && HavePicture)) {
        BadPackets = 0;
        if (result == 0) th_decode_ycbcr_out(Decoder, Picture);
        HavePicture = true;
        LastGranule = granule;
        *frameNumber = granule >= 0 ? th_granule_frame(Decoder, granule) : 0;
        FramesReached = *frameNumber + 1;
        return true;
      }
      // A duplicate before any picture is skipped without counting against BadPackets.
      if (result < 0 && ++BadPackets >= kMaxBadPackets) return false;
      continue;
    }
    // Bytes that are no page (a damaged stretch) are skipped by the sync layer.
    const int found = ogg_sync_pageout(&Sync, &page);
    if (found > 0) {
      QueuePage(&page);
    } else if (found == 0 && !ReadMore()) {
      DecodeAudio();
      return false;
    }
  }
}

// Chroma is halved horizontally for 4:2:0 and 4:2:2 and vertically only for 4:2:0; a shift of 1
// means each chroma sample covers two pixels.
void CVideoDecoder::ConvertPicture(uint8_t* rgb) const {
  if (!HavePicture) return;
  const int xShift = Info.pixel_fmt == TH_PF_444 ? 0 : 1;
  const int yShift = Info.pixel_fmt == TH_PF_420 ? 1 : 0;
  ConvertYCbCrToRgb(Picture, static_cast<int>(Info.pic_x), static_cast<int>(Info.pic_y), PictureWidth, PictureHeight,
                    xShift, yShift, rgb);
}

// Reads the last 64 KiB, then 256 KiB, 1 MiB and so on, until a page of the picture stream with a
// position turns up or the whole file has been read, then restores the read position. A last frame
// of 299 at 1/30 s gives 10.0 s. Returns 0 when no position is found.
float CVideoDecoder::ScanDuration() {
  if (Decoder == nullptr) return 0.0f;
  const uint64_t resume = Source.Tell();
  const uint64_t size = Source.GetSize();
  const int serial = VideoStream.serialno;
  int64_t lastGranule = -1;
  // Pages near the end first, a longer stretch each time none of the stretch names a picture.
  std::vector<char> bytes;
  for (uint64_t stretch = 65536; lastGranule < 0; stretch *= 4) {
    const uint64_t start = size > stretch ? size - stretch : 0;
    Source.Seek(start);
    bytes.resize(static_cast<size_t>(size - start));
    int got = 0;
    while (got < static_cast<int>(bytes.size())) {
      const int count = Source.Read(bytes.data() + got, static_cast<int>(bytes.size()) - got);
      if (count <= 0) break;
      got += count;
    }
    ogg_sync_state scan;
    ogg_sync_init(&scan);
    char* buffer = ogg_sync_buffer(&scan, got);
    if (buffer != nullptr && got > 0) {
      std::copy(bytes.begin(), bytes.begin() + got, buffer);
      ogg_sync_wrote(&scan, got);
    }
    ogg_page page;
    int result;
    // A negative result marks skipped bytes and is passed over; the loop ends when no full page
    // remains.
    while ((result = ogg_sync_pageout(&scan, &page)) != 0) {
      if (result < 0) continue;
      // The page latest in the file wins.
      if (ogg_page_serialno(&page) == serial && ogg_page_granulepos(&page) >= 0)
        lastGranule = ogg_page_granulepos(&page);
    }
    ogg_sync_clear(&scan);
    if (start == 0) break;
  }
  Source.Seek(resume);
  if (lastGranule < 0) return 0.0f;
  const int64_t frames = th_granule_frame(Decoder, lastGranule) + 1;
  return static_cast<float>(static_cast<double>(frames) * FrameDuration);
}

}  // namespace ZEP
