/*
 * Implements the buffer operations on the interleaved sample vector, where channel c of frame f
 * sits at index f times the channel count plus c. Mixing adds into the existing samples and
 * silently drops whatever falls outside the buffer, so a voice may start before frame 0 or run
 * past the end. WrapTail and TrimSilence finish through Truncate, which only ever shortens the
 * buffer. The fades and Normalize scale the samples in place.
 */
#include "AudioBuffer.h"

#include <algorithm>
#include <cmath>

#include "Dsp.h"

namespace ZEP::soundgen {

void CAudioBuffer::MixVoice(const std::vector<float>& voice, int startFrame, float gain, float pan) {
  const int frames = GetFrames();
  float left = gain, right = gain;
  if (Channels == 2) {
    // This is a constant-power pan: pan -1..1 maps to an angle of 0..π/2. Pan 0 gives about 0.707
    // of the gain on each side, and pan -1 puts the full gain on the left.
    double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kPi / 4.0;
    left = static_cast<float>(gain * std::cos(angle));
    right = static_cast<float>(gain * std::sin(angle));
  }
  for (size_t i = 0; i < voice.size(); ++i) {
    // The sum is computed in long, so a start frame near the int limit plus the offset is
    // bounds-checked without overflowing.
    long frame = static_cast<long>(startFrame) + static_cast<long>(i);
    if (frame < 0) continue;
    if (frame >= frames) break;
    float* out = Frame(static_cast<int>(frame));
    if (Channels == 2) {
      out[0] += voice[i] * left;
      out[1] += voice[i] * right;
    } else {
      out[0] += voice[i] * gain;
    }
  }
}

void CAudioBuffer::MixBuffer(const CAudioBuffer& other, int startFrame, float gain) {
  // A buffer with a different channel count is skipped without any report.
  if (other.Channels != Channels) return;
  const int frames = GetFrames();
  for (int i = 0; i < other.GetFrames(); ++i) {
    int frame = startFrame + i;
    if (frame < 0) continue;
    if (frame >= frames) break;
    for (int c = 0; c < Channels; ++c) Frame(frame)[c] += other.Frame(i)[c] * gain;
  }
}

void CAudioBuffer::Truncate(int frames) {
  if (frames < GetFrames()) Samples.resize(static_cast<size_t>(std::max(frames, 0)) * Channels);
}

// An example with a 100-frame loop over 250 frames: frames 130 and 230 are both added onto frame
// 30, and then the buffer is cut to 100 frames.
void CAudioBuffer::WrapTail(int loopFrames) {
  if (loopFrames <= 0) return;
  const int frames = GetFrames();
  for (int frame = loopFrames; frame < frames; ++frame) {
    float* target = Frame(frame % loopFrames);
    const float* source = Frame(frame);
    for (int c = 0; c < Channels; ++c) target[c] += source[c];
  }
  Truncate(loopFrames);
}

void CAudioBuffer::TrimSilence(float threshold) {
  // last starts at 0, so a buffer with nothing above the threshold keeps only its first frame plus
  // the 0.01 s margin of 441 frames.
  int last = 0;
  for (int frame = 0; frame < GetFrames(); ++frame) {
    for (int c = 0; c < Channels; ++c) {
      if (std::fabs(Frame(frame)[c]) > threshold) last = frame;
    }
  }
  Truncate(last + 1 + SecondsToFrames(0.01));
}

void CAudioBuffer::FadeIn(int frames) {
  frames = std::min(frames, GetFrames());
  for (int frame = 0; frame < frames; ++frame) {
    // The gain runs from 0 up to (frames − 1)/frames, so the first frame is fully silenced.
    float gain = static_cast<float>(frame) / frames;
    for (int c = 0; c < Channels; ++c) Frame(frame)[c] *= gain;
  }
}

void CAudioBuffer::FadeOut(int frames) {
  const int total = GetFrames();
  frames = std::min(frames, total);
  for (int i = 0; i < frames; ++i) {
    int frame = total - frames + i;
    // The gain reaches 0 on the last frame. With 4 fade frames the gains are 0.75, 0.5, 0.25 and
    // 0.
    float gain = static_cast<float>(frames - 1 - i) / frames;
    for (int c = 0; c < Channels; ++c) Frame(frame)[c] *= gain;
  }
}

float CAudioBuffer::Peak() const {
  float peak = 0.0f;
  for (float sample : Samples) peak = std::max(peak, std::fabs(sample));
  return peak;
}

void CAudioBuffer::Normalize(float peak) {
  float current = Peak();
  // A silent buffer is left unchanged, which avoids dividing by a zero peak.
  if (current <= 0.0f) return;
  float gain = peak / current;
  for (float& sample : Samples) sample *= gain;
}

}  // namespace ZEP::soundgen
