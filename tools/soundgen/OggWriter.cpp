/*
 * Encodes a whole buffer into an in-memory Ogg Vorbis stream with libvorbis and libogg, then
 * writes it to disk in one go. WriteOggVorbis sets up the encoder state in order (info, comment,
 * dsp, block, stream), puts the three header packets on pages of their own, feeds the audio in
 * chunks and drains finished blocks through DrainEncoder after each chunk. It then clears the
 * state in reverse order. The file is opened only after encoding has finished.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>

#include "Dsp.h"

namespace ZEP::soundgen {

namespace {

void AppendPage(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
  out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

// Moves every finished block through the encoder into pages.
void DrainEncoder(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, std::string& out) {
  ogg_packet packet;
  ogg_page page;
  // The nested loops empty each stage fully, blocks into packets and packets into pages, so
  // nothing stays queued between calls.
  while (vorbis_analysis_blockout(&dsp, &block) == 1) {
    vorbis_analysis(&block, nullptr);
    vorbis_bitrate_addblock(&block);
    while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
      ogg_stream_packetin(&stream, &packet);
      while (ogg_stream_pageout(&stream, &page) != 0) AppendPage(out, page);
    }
  }
}

}  // namespace

bool WriteOggVorbis(const std::string& path, const CAudioBuffer& audio, float quality, uint32_t serial,
                    std::string* error) {
  const int channels = audio.GetChannels();
  vorbis_info info;
  vorbis_info_init(&info);
  // The channel count comes from the buffer, so mono interface sounds and stereo music both go
  // through here.
  if (vorbis_encode_init_vbr(&info, channels, kSampleRate, quality) != 0) {
    vorbis_info_clear(&info);
    if (error) *error = "the encoder does not accept " + std::to_string(channels) + " channels at this quality";
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  // Masking to 31 bits keeps the serial a non-negative int.
  ogg_stream_init(&stream, static_cast<int>(serial & 0x7FFFFFFF));

  std::string out;
  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  ogg_page page;
  // The audio starts on a fresh page, as players expect.
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

  constexpr int kChunk = 1024;
  const int frames = audio.GetFrames();
  for (int start = 0; start < frames; start += kChunk) {
    // With 2500 frames the chunks are 1024, 1024 and 452.
    int count = std::min(kChunk, frames - start);
    float** buffer = vorbis_analysis_buffer(&dsp, count);
    for (int i = 0; i < count; ++i) {
      const float* frame = audio.Frame(start + i);
      // The buffer stores the channels of each frame together, while the encoder takes one array
      // per channel, so samples are split out here.
      for (int c = 0; c < channels; ++c) buffer[c][i] = frame[c];
    }
    vorbis_analysis_wrote(&dsp, count);
    DrainEncoder(dsp, block, stream, out);
  }
  // Writing zero frames marks the end of the stream, so the encoder releases its last blocks.
  vorbis_analysis_wrote(&dsp, 0);
  DrainEncoder(dsp, block, stream, out);
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);

  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  file.close();
  // close() flushes first, so this check covers failures to open, write or flush.
  if (!file) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace ZEP::soundgen
