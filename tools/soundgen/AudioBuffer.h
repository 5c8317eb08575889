#pragma once
// A block of 44100 Hz float samples, mono or stereo (interleaved), with the few operations the
// renders need: mixing a mono voice in at a time and pan, trimming, fading and normalising.
#include <cstddef>
#include <vector>

namespace ZEP::soundgen {

class CAudioBuffer {
 public:
  CAudioBuffer(int channels, int frames) : Channels(channels), Samples(static_cast<size_t>(channels) * frames, 0.0f) {}

  int GetChannels() const { return Channels; }
  int GetFrames() const { return static_cast<int>(Samples.size()) / Channels; }
  float* Frame(int frame) { return &Samples[static_cast<size_t>(frame) * Channels]; }
  const float* Frame(int frame) const { return &Samples[static_cast<size_t>(frame) * Channels]; }
  const std::vector<float>& GetSamples() const { return Samples; }

  // Adds a mono voice starting at the frame, scaled by gain and placed by pan (-1 left .. 1 right,
  // constant power); a mono buffer takes the voice unpanned. Frames outside the buffer are dropped.
  void MixVoice(const std::vector<float>& voice, int startFrame, float gain, float pan = 0.0f);
  // Adds another buffer with the same channel count, frame by frame from the start frame.
  void MixBuffer(const CAudioBuffer& other, int startFrame, float gain);

  // Keeps the first frames.
  void Truncate(int frames);
  // Folds everything after the loop length back onto the start, so that a looping player hears
  // the tails of the last notes over the first ones without a break, then truncates to the length.
  void WrapTail(int loopFrames);
  // Drops the trailing frames quieter than the threshold, keeping a short margin.
  void TrimSilence(float threshold);
  // Linear fades at the start and the end.
  void FadeIn(int frames);
  void FadeOut(int frames);

  float Peak() const;
  // Scales the whole buffer so that its largest magnitude is the given peak (nothing when silent).
  void Normalize(float peak);

 private:
  int Channels;
  std::vector<float> Samples;
};

}  // namespace ZEP::soundgen
