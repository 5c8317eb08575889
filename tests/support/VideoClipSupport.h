#pragma once
// Clips made in memory for the clip player's tests: painted or solid-colour pictures, optionally
// with sound, encoded with the project's own clip encoder, and opened over an in-memory source.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ClipEncoder.h"
#include "ZEP/VideoManager.h"
#include "ZEP/ui/TheoraMemoryDataSource.h"

namespace zeptest {

struct Rgb {
  uint8_t R, G, B;
};

// A clip of `pictures` pictures at 30 per second, encoded with `settings`: `paint` (picture
// number, Width x Height red, green, blue bytes) draws each. With sound in the settings it
// carries a quiet tone of `audioSeconds` (the pictures' length when 0).
template <typename Paint>
std::vector<uint8_t> MakeClip(const ZEP::tools::ClipSettings& settings, int pictures, Paint paint,
                              float audioSeconds = 0.0f) {
  ZEP::tools::CClipEncoder encoder(settings);
  if (!encoder.Start(nullptr)) return {};
  const int audioChannels = settings.AudioChannels;
  const int audioRate = settings.AudioRate;
  const float seconds = audioSeconds > 0.0f ? audioSeconds : static_cast<float>(pictures) / 30.0f;
  const int totalFrames = static_cast<int>(seconds * audioRate);
  const int perPicture = audioRate / 30;
  int given = 0;
  std::vector<float> tone;
  auto giveAudio = [&](int upTo) {
    if (audioChannels == 0 || upTo <= given) return;
    tone.assign(static_cast<size_t>(upTo - given) * audioChannels, 0.0f);
    for (int i = given; i < upTo; ++i)
      for (int c = 0; c < audioChannels; ++c) tone[static_cast<size_t>(i - given) * audioChannels + c] = (i % 100 < 50) ? 0.2f : -0.2f;
    encoder.AddAudio(tone.data(), upTo - given);
    given = upTo;
  };
  std::vector<uint8_t> rgb(static_cast<size_t>(settings.Width) * settings.Height * 3);
  for (int k = 0; k < pictures; ++k) {
    giveAudio(std::min(totalFrames, (k + 1) * perPicture));
    paint(k, rgb.data());
    encoder.AddFrame(rgb.data());
  }
  giveAudio(totalFrames);
  encoder.Finish();
  return encoder.GetBytes();
}

// A clip of one solid picture per colour at 30 per second, best quality. With `audioChannels` it
// carries a quiet tone of `audioSeconds` (the pictures' length when 0) at `audioRate`.
inline std::vector<uint8_t> MakeSolidClip(const std::vector<Rgb>& colours, int width, int height, int chroma = 420,
                                          int audioChannels = 0, int audioRate = 44100, float audioSeconds = 0.0f) {
  ZEP::tools::ClipSettings settings;
  settings.Width = width;
  settings.Height = height;
  settings.Quality = 63;
  settings.ChromaFormat = chroma;
  settings.AudioChannels = audioChannels;
  settings.AudioRate = audioRate;
  const size_t bytes = static_cast<size_t>(width) * height * 3;
  auto paint = [&](int k, uint8_t* rgb) {
    for (size_t p = 0; p < bytes; p += 3) {
      rgb[p] = colours[k].R;
      rgb[p + 1] = colours[k].G;
      rgb[p + 2] = colours[k].B;
    }
  };
  return MakeClip(settings, static_cast<int>(colours.size()), paint, audioSeconds);
}

inline std::unique_ptr<ZEP::TheoraDataSource> MemorySource(const std::vector<uint8_t>& bytes) {
  auto data = std::make_unique<unsigned char[]>(bytes.size());
  if (!bytes.empty()) std::memcpy(data.get(), bytes.data(), bytes.size());
  return std::make_unique<ZEP::veldra::ui::TheoraMemoryDataSource>(std::move(data), static_cast<int32_t>(bytes.size()));
}

// The centre pixel of a picture.
inline Rgb CentreOf(const ZEP::CVideoFrame& frame) {
  const uint8_t* p = frame.GetBuffer() + (static_cast<size_t>(frame.GetHeight() / 2) * frame.GetWidth() + frame.GetWidth() / 2) * 3;
  return Rgb{p[0], p[1], p[2]};
}

inline bool Near(const Rgb& a, const Rgb& b, int tolerance = 10) {
  return std::abs(a.R - b.R) <= tolerance && std::abs(a.G - b.G) <= tolerance && std::abs(a.B - b.B) <= tolerance;
}

}  // namespace zeptest
