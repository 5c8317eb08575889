/*
 * Synthesises one mono 44100 Hz voice per note from a few shared pieces. AddPartials sums
 * exponentially decaying sines with an optional pitch bend, and AddNoiseBurst adds filtered noise
 * for attacks. ApplyAttack ramps the start, and ApplyDamper decays everything after the note's end
 * and fades the last 10 ms to zero. Each instrument function sizes its buffer, layers partials and
 * noise, and then shapes it; Flute, Pad, Bass and Shaker also multiply in a per-sample envelope of
 * their own. RenderVoice dispatches by instrument, and every random value comes from the CRandom
 * passed in.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>

namespace ZEP::soundgen {

namespace {

// One sine component of a voice: frequency ratio to the note, starting amplitude and the time
// constant of its exponential decay in seconds.
struct Partial {
  double Ratio;
  double Amplitude;
  double Decay;
};

// A decay time so long that the partial keeps its level over any voice, used for sustained tones
// whose envelope is applied separately.
constexpr double kNoDecay = 1.0e9;
// Partials above this frequency are skipped entirely, keeping the upper harmonics of high notes
// well below the 22050 Hz Nyquist limit.
constexpr double kHighestPartialHz = 16000.0;

// Adds decaying sines to the voice. Each sine is a rotating phasor, its rotation updated every
// few frames from bend(t), a frequency factor (1 = at pitch) for scoops, bends and vibrato.
template <class Bend>
void AddPartials(std::vector<float>& voice, double hz, const std::vector<Partial>& partials, double gain, Bend bend) {
  // The bend is read once per 32-frame block, so pitch changes move in steps of about 0.73 ms.
  constexpr int kBlock = 32;
  const int frames = static_cast<int>(voice.size());
  for (const Partial& partial : partials) {
    double frequency = hz * partial.Ratio;
    if (frequency > kHighestPartialHz || partial.Amplitude <= 0.0) continue;
    double c = 1.0, s = 0.0;
    double level = partial.Amplitude * gain;
    // This is the per-frame multiplier for an exponential with time constant Decay. With Decay at
    // 0.22 s, the level falls to 1/e after 9702 frames.
    const double decay = std::exp(-1.0 / (partial.Decay * kSampleRate));
    // A partial stops once its level drops below 1e-6, which saves work on long voices.
    for (int start = 0; start < frames && level > 1.0e-6; start += kBlock) {
      double w = kTwoPi * frequency * bend(static_cast<double>(start) / kSampleRate) / kSampleRate;
      double cw = std::cos(w), sw = std::sin(w);
      int end = std::min(start + kBlock, frames);
      for (int i = start; i < end; ++i) {
        // Rotating (c, s) by w each frame gives the sine of the accumulated phase without a sin
        // call per sample. Because the phase carries across blocks, bends change pitch without
        // jumps.
        double nc = c * cw - s * sw;
        s = c * sw + s * cw;
        c = nc;
        voice[i] += static_cast<float>(level * s);
        level *= decay;
      }
      // Rounding lets the phasor's length drift away from 1, so renormalising once per block keeps
      // the amplitude steady.
      double norm = 1.0 / std::sqrt(c * c + s * s);
      c *= norm;
      s *= norm;
    }
  }
}

void AddPartials(std::vector<float>& voice, double hz, const std::vector<Partial>& partials, double gain) {
  AddPartials(voice, hz, partials, gain, [](double) { return 1.0; });
}

std::vector<float> MakeVoice(double seconds) {
  // At least one frame is allocated, so a zero or negative length still gives a usable buffer.
  return std::vector<float>(static_cast<size_t>(std::max(1, SecondsToFrames(seconds))), 0.0f);
}

// A linear rise over the first frames, so that no voice starts with a click.
void ApplyAttack(std::vector<float>& voice, double seconds) {
  int frames = std::min(static_cast<int>(voice.size()), std::max(1, SecondsToFrames(seconds)));
  for (int i = 0; i < frames; ++i) voice[i] *= static_cast<float>(i) / frames;
}

// After the note's end the sound dies away with the given time constant; the last frames fade
// to zero so that the voice ends silently.
void ApplyDamper(std::vector<float>& voice, double noteEnd, double timeConstant) {
  // Frames from the note end onward are scaled by exp(−(i − start)/(tc × 44100)). With tc = 0.05
  // s, the level is 1/e after 2205 frames.
  const int start = SecondsToFrames(noteEnd);
  for (int i = std::max(start, 0); i < static_cast<int>(voice.size()); ++i) {
    voice[i] *= static_cast<float>(std::exp(-(i - start) / (timeConstant * kSampleRate)));
  }
  // The last 441 frames ramp down, and the very last sample is multiplied by 0.
  int fade = std::min(static_cast<int>(voice.size()), SecondsToFrames(0.01));
  for (int i = 0; i < fade; ++i) voice[voice.size() - 1 - i] *= static_cast<float>(i) / fade;
}

// Adds a burst of band-passed noise with an exponential decay (the attack of a pluck or mallet).
void AddNoiseBurst(std::vector<float>& voice, double centreHz, double q, double decay, double gain, CRandom& random) {
  CBiquad filter;
  filter.SetBandPass(centreHz, q);
  // The burst lasts eight time constants, by which point the envelope is below 0.0004.
  int frames = std::min(static_cast<int>(voice.size()), SecondsToFrames(decay * 8.0));
  for (int i = 0; i < frames; ++i) {
    double envelope = std::exp(-i / (decay * kSampleRate));
    voice[i] += static_cast<float>(filter.Process(random.Bipolar()) * envelope * gain);
  }
}

double Clamp(double value, double low, double high) { return std::max(low, std::min(high, value)); }

std::vector<float> Pluck(double hz, double seconds, float velocity, CRandom& random) {
  // Low notes ring longer. The ring is 1.1 s at 220 Hz and about 0.68 s at 880 Hz, kept between
  // 0.35 and 1.6.
  const double ring = Clamp(1.1 * std::pow(220.0 / hz, 0.35), 0.35, 1.6);
  // Even very short notes sound for at least 0.12 s, and the buffer adds 0.9 s for the tail.
  const double noteEnd = std::max(seconds, 0.12);
  std::vector<float> voice = MakeVoice(noteEnd + 0.9);
  std::vector<Partial> partials;
  double total = 0.0;
  for (int n = 1; n <= 14; ++n) {
    // Plucked near one end: the pick position shapes the overtones.
    double amplitude = std::fabs(std::sin(kPi * n * 0.18)) / n;
    // Higher partials are stretched slightly sharp; the 10th sits at 10 × sqrt(1.012), about 10.06
    // times the pitch.
    double stretch = n * std::sqrt(1.0 + 0.00012 * n * n);
    // Higher partials die faster. The decay time is ring divided by 1 + 0.55(n − 1)^1.3, so the
    // 2nd partial lasts ring/1.55.
    partials.push_back({stretch, amplitude, ring / (1.0 + 0.55 * std::pow(n - 1.0, 1.3))});
    total += amplitude;
  }
  // The string starts a little sharp and settles as the pluck's tension eases.
  AddPartials(voice, hz, partials, 2.5 * velocity / total, [](double t) { return 1.0 + 0.006 * std::exp(-t / 0.04); });
  // The noise is centred at three times the pitch, capped at 6000 Hz, so at 440 Hz it centres on
  // 1320 Hz.
  AddNoiseBurst(voice, std::min(hz * 3.0, 6000.0), 1.2, 0.004, 0.5 * velocity, random);
  ApplyAttack(voice, 0.0015);
  ApplyDamper(voice, noteEnd, 0.18);
  return voice;
}

std::vector<float> Marimba(double hz, double seconds, float velocity, CRandom& random) {
  // The ring is 0.7 s at 262 Hz and shrinks for higher bars, to 0.35 s at 1048 Hz. The buffer is
  // six ring times long but at most 2.5 s, whatever the note length.
  const double ring = Clamp(0.7 * std::sqrt(262.0 / hz), 0.12, 1.2);
  std::vector<float> voice = MakeVoice(std::min(ring * 6.0, 2.5));
  // The gain divides by 1.36, the sum of the three amplitudes. The partials at 3.93 and 9.2 die
  // much faster than the fundamental.
  AddPartials(voice, hz, {{1.0, 1.0, ring}, {3.93, 0.28, ring * 0.18}, {9.2, 0.08, ring * 0.06}}, velocity / 1.36);
  AddNoiseBurst(voice, 1500.0, 0.7, 0.003, 0.2 * velocity, random);
  ApplyAttack(voice, 0.0008);
  // A bar let ring past its note is damped softly, as by a resting mallet.
  ApplyDamper(voice, std::max(seconds, 0.1), 0.12);
  return voice;
}

std::vector<float> Bell(double hz, double seconds, float velocity, CRandom&) {
  const double ring = Clamp(1.2 * std::pow(880.0 / hz, 0.3), 0.4, 2.0);
  // Bell notes ring at least 0.4 s past their written length and never less than 0.6 s. The buffer
  // ends at the earlier of noteEnd + 1 s and five ring times.
  const double noteEnd = std::max(seconds + 0.4, 0.6);
  std::vector<float> voice = MakeVoice(std::min(noteEnd + 1.0, ring * 5.0));
  // Two copies of the fundamental a hair apart beat slowly, which makes the ring shimmer.
  AddPartials(voice, hz,
              {{1.0, 0.6, ring},
               {1.0012, 0.4, ring},
               {2.0, 0.22, ring * 0.55},
               {2.76, 0.30, ring * 0.45},
               {5.40, 0.14, ring * 0.22},
               {8.93, 0.06, ring * 0.12}},
              velocity / 1.72);
  ApplyAttack(voice, 0.001);
  ApplyDamper(voice, noteEnd, 0.3);
  return voice;
}

std::vector<float> Flute(double hz, double seconds, float velocity, CRandom& random) {
  const double noteEnd = std::max(seconds, 0.1);
  const double release = 0.18;
  std::vector<float> voice = MakeVoice(noteEnd + release * 4.0);
  // A random vibrato phase per note means successive notes do not share the same wobble.
  const double vibratoPhase = random.Uniform() * kTwoPi;
  // A scoop from about 20 cents below up to pitch, then a vibrato that grows in after a moment.
  auto bend = [&](double t) {
    // The scoop starts about 21 cents flat and is mostly gone after 0.1 s. The 5 Hz vibrato depth
    // grows from 0 at 0.25 s to 0.004 at 0.6 s.
    double scoop = -0.012 * std::exp(-t / 0.035);
    double depth = 0.004 * SmoothStep((t - 0.25) / 0.35);
    return (1.0 + scoop) * (1.0 + depth * std::sin(kTwoPi * 5.0 * t + vibratoPhase));
  };
  // Softer notes have weaker upper harmonics; at velocity 0.5, brightness is 0.8.
  double brightness = 0.6 + 0.4 * velocity;
  AddPartials(voice, hz,
              {{1.0, 1.0, kNoDecay}, {2.0, 0.18 * brightness, kNoDecay}, {3.0, 0.07 * brightness, kNoDecay},
               {4.0, 0.025 * brightness, kNoDecay}},
              1.0 / 1.28, bend);
  // Breath: a little noise around the upper harmonics all along, and a chiff at the start.
  CBiquad breath;
  breath.SetBandPass(std::min(hz * 2.0, 8000.0), 2.0);
  CBiquad chiff;
  chiff.SetBandPass(std::min(hz * 3.0, 9000.0), 1.5);
  // The attack takes 0.08 s, or a third of a shorter note.
  const double attack = std::min(0.08, noteEnd / 3.0);
  for (size_t i = 0; i < voice.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    // The envelope rises smoothly over the attack, holds until noteEnd, then releases
    // exponentially with a 0.18 s time constant. It scales the breath noise too, and velocity then
    // scales the whole voice.
    double envelope = t < noteEnd ? SmoothStep(t / attack) : std::exp(-(t - noteEnd) / release);
    double noise = random.Bipolar();
    double air = breath.Process(noise) * 0.12 + chiff.Process(noise) * 0.35 * std::exp(-t / 0.03);
    voice[i] = static_cast<float>((voice[i] + air) * envelope * velocity);
  }
  // At the buffer's end the release has only reached exp(−4), about 0.018, so a short damper from
  // 0.05 s before the end takes it to silence.
  ApplyDamper(voice, voice.size() / double(kSampleRate) - 0.05, 0.05);
  return voice;
}

// One cycle of the pad's wave: a soft sawtooth-like series with weak highs, read with linear
// interpolation (cheaper than summing the sines of every pad voice).
const std::vector<float>& PadWave() {
  // The table is built once on first use and shared by every pad voice. It holds kSize + 1
  // entries, with the last equal to the first, so interpolation can always read index + 1.
  static const std::vector<float> wave = [] {
    constexpr int kSize = 4096;
    std::vector<float> table(kSize + 1);
    double total = 0.0;
    // Dividing by the sum of the amplitudes 1/n^1.8 keeps the wave within [−1, 1].
    for (int n = 1; n <= 12; ++n) total += 1.0 / std::pow(n, 1.8);
    for (int i = 0; i <= kSize; ++i) {
      double sum = 0.0;
      for (int n = 1; n <= 12; ++n) sum += std::sin(kTwoPi * n * i / kSize) / std::pow(n, 1.8);
      table[i] = static_cast<float>(sum / total);
    }
    return table;
  }();
  return wave;
}

std::vector<float> Pad(double hz, double seconds, float velocity, CRandom& random) {
  const double noteEnd = std::max(seconds, 0.5);
  const double release = 2.5;
  std::vector<float> voice = MakeVoice(noteEnd + release);
  const std::vector<float>& wave = PadWave();
  const double size = static_cast<double>(wave.size() - 1);
  // Three copies detuned by a few cents beat gently against each other.
  const double detunes[] = {0.9955, 1.0, 1.0045};
  double phases[] = {random.Uniform(), random.Uniform(), random.Uniform()};
  // The attack takes 1 s, or 40% of a shorter note, so a 0.5 s note rises over 0.2 s.
  const double attack = std::min(1.0, noteEnd * 0.4);
  const double tremoloPhase = random.Uniform() * kTwoPi;
  COnePole soften;
  soften.SetCutoff(2200.0);
  for (size_t i = 0; i < voice.size(); ++i) {
    double sum = 0.0;
    for (int v = 0; v < 3; ++v) {
      // Each phase stays in [0, 1) after the floor subtraction, so index is at most 4095 and index
      // + 1 stays inside the table.
      double position = phases[v] * size;
      int index = static_cast<int>(position);
      double fraction = position - index;
      sum += wave[index] + (wave[index + 1] - wave[index]) * fraction;
      phases[v] += hz * detunes[v] / kSampleRate;
      phases[v] -= std::floor(phases[v]);
    }
    double t = static_cast<double>(i) / kSampleRate;
    // After noteEnd the level falls smoothly to exactly zero over the 2.5 s release. The buffer
    // ends precisely there, so no damper is applied.
    double envelope = t < noteEnd ? SmoothStep(t / attack) : SmoothStep(1.0 - (t - noteEnd) / release);
    double tremolo = 1.0 + 0.06 * std::sin(kTwoPi * 0.25 * t + tremoloPhase);
    // The three copies are averaged, raised by 1.6, low-passed at 2200 Hz, then given the
    // envelope, the ±6% 0.25 Hz tremolo and the velocity.
    voice[i] = static_cast<float>(soften.Process(sum / 3.0 * 1.6) * envelope * tremolo * velocity);
  }
  return voice;
}

std::vector<float> Bass(double hz, double seconds, float velocity, CRandom& random) {
  const double noteEnd = std::max(seconds, 0.1);
  std::vector<float> voice = MakeVoice(noteEnd + 0.3);
  // The fundamental holds while the 2nd and 3rd harmonics fade over 0.3 s and 0.15 s, so the tone
  // darkens after the attack.
  AddPartials(voice, hz, {{1.0, 1.0, kNoDecay}, {2.0, 0.3, 0.3}, {3.0, 0.12, 0.15}}, 1.0 / 1.42);
  for (size_t i = 0; i < voice.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    // The level starts at 1 and settles toward 0.6 with a 0.25 s time constant.
    double envelope = 0.6 + 0.4 * std::exp(-t / 0.25);
    voice[i] *= static_cast<float>(envelope * velocity);
  }
  AddNoiseBurst(voice, 700.0, 1.0, 0.003, 0.05 * velocity, random);
  ApplyAttack(voice, 0.006);
  ApplyDamper(voice, noteEnd, 0.05);
  return voice;
}

std::vector<float> Kick(float velocity, CRandom& random) {
  std::vector<float> voice = MakeVoice(0.6);
  // A 50 Hz sine that starts 2.2 times higher, at 110 Hz, and drops with a 0.03 s time constant.
  AddPartials(voice, 50.0, {{1.0, 1.0, 0.22}}, velocity, [](double t) { return 1.0 + 1.2 * std::exp(-t / 0.03); });
  COnePole click;
  click.SetCutoff(3000.0);
  // A 20 ms click of 882 frames, made of noise low-passed at 3 kHz with a 4 ms decay.
  for (int i = 0; i < SecondsToFrames(0.02); ++i) {
    voice[i] += static_cast<float>(click.Process(random.Bipolar()) * std::exp(-i / (0.004 * kSampleRate)) * 0.15 * velocity);
  }
  ApplyAttack(voice, 0.002);
  // The kick ignores note length; damping always starts at 0.45 s of a 0.6 s buffer.
  ApplyDamper(voice, 0.45, 0.05);
  return voice;
}

// tuning is the fundamental in Hz. The pitch starts 35% high and falls with a 15 ms time constant,
// and the length is fixed whatever the note length.
std::vector<float> HandDrum(double tuning, float velocity, CRandom& random) {
  std::vector<float> voice = MakeVoice(0.7);
  AddPartials(voice, tuning, {{1.0, 1.0, 0.22}, {1.59, 0.35, 0.10}, {2.14, 0.15, 0.06}}, velocity / 1.5,
              [](double t) { return 1.0 + 0.35 * std::exp(-t / 0.015); });
  AddNoiseBurst(voice, 900.0, 0.8, 0.015, 0.5 * velocity, random);
  ApplyAttack(voice, 0.001);
  ApplyDamper(voice, 0.55, 0.05);
  return voice;
}

std::vector<float> Shaker(float velocity, CRandom& random) {
  std::vector<float> voice = MakeVoice(0.16);
  CBiquad high;
  high.SetHighPass(6000.0, 0.7);
  for (size_t i = 0; i < voice.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    // The shaker rises over 12 ms, then decays with a 35 ms time constant, on noise high-passed at
    // 6 kHz.
    double envelope = t < 0.012 ? SmoothStep(t / 0.012) : std::exp(-(t - 0.012) / 0.035);
    voice[i] = static_cast<float>(high.Process(random.Bipolar()) * envelope * velocity);
  }
  ApplyDamper(voice, 0.14, 0.01);
  return voice;
}

// A fixed 0.22 s voice whose partials decay within tens of milliseconds.
std::vector<float> WoodBlock(double hz, float velocity, CRandom& random) {
  std::vector<float> voice = MakeVoice(0.22);
  AddPartials(voice, hz, {{1.0, 1.0, 0.035}, {2.42, 0.35, 0.018}}, velocity / 1.35);
  AddNoiseBurst(voice, 3000.0, 1.0, 0.001, 0.2 * velocity, random);
  ApplyAttack(voice, 0.0005);
  ApplyDamper(voice, 0.2, 0.01);
  return voice;
}

std::vector<float> Chime(double hz, float velocity, CRandom&) {
  std::vector<float> voice = MakeVoice(4.0);
  // The two fundamentals 0.3% apart beat at 0.003 times the pitch. At MIDI 84, about 1047 Hz, that
  // is roughly three beats per second.
  AddPartials(voice, hz, {{1.0, 0.6, 1.6}, {1.003, 0.5, 1.6}, {2.76, 0.4, 0.9}, {5.40, 0.2, 0.4}}, velocity / 1.7);
  ApplyAttack(voice, 0.002);
  ApplyDamper(voice, 3.5, 0.15);
  return voice;
}

}  // namespace

// Drum voices ignore seconds, and every drum but the wood block ignores hz. An instrument value
// outside the cases returns an empty vector.
std::vector<float> RenderVoice(Instrument instrument, double hz, double seconds, float velocity, CRandom& random) {
  switch (instrument) {
    case Instrument::Pluck: return Pluck(hz, seconds, velocity, random);
    case Instrument::Marimba: return Marimba(hz, seconds, velocity, random);
    case Instrument::Bell: return Bell(hz, seconds, velocity, random);
    case Instrument::Flute: return Flute(hz, seconds, velocity, random);
    case Instrument::Pad: return Pad(hz, seconds, velocity, random);
    case Instrument::Bass: return Bass(hz, seconds, velocity, random);
    case Instrument::Kick: return Kick(velocity, random);
    case Instrument::DrumLow: return HandDrum(95.0, velocity, random);
    case Instrument::DrumHigh: return HandDrum(165.0, velocity, random);
    case Instrument::Shaker: return Shaker(velocity, random);
    case Instrument::WoodBlock: return WoodBlock(hz, velocity, random);
    case Instrument::Chime: return Chime(hz, velocity, random);
  }
  return {};
}

std::vector<float> RenderWhoosh(double seconds, double fromHz, double toHz, double q, float velocity, CRandom& random) {
  std::vector<float> voice = MakeVoice(seconds);
  CBiquad band;
  COnePole soften;
  soften.SetCutoff(6000.0);
  const int frames = static_cast<int>(voice.size());
  for (int i = 0; i < frames; ++i) {
    double x = static_cast<double>(i) / frames;
    // The band centre sweeps exponentially from fromHz to toHz and is recomputed every 16 frames.
    // The biquad keeps its state across these changes.
    if (i % 16 == 0) band.SetBandPass(fromHz * std::pow(toHz / fromHz, x), q);
    // sin(πx)^1.5 is zero at both ends and peaks at the midpoint.
    double envelope = std::pow(std::sin(kPi * x), 1.5);
    voice[i] = static_cast<float>(soften.Process(band.Process(random.Bipolar())) * envelope * velocity);
  }
  return voice;
}

std::vector<float> RenderClack(double pitch, float velocity, CRandom& random) {
  std::vector<float> voice = MakeVoice(0.12);
  // A bright surface ring over a duller body, and the contact noise.
  AddPartials(voice, 2700.0 * pitch, {{1.0, 0.5, 0.010}, {1.47, 0.25, 0.006}}, velocity);
  AddPartials(voice, 1050.0 * pitch, {{1.0, 0.6, 0.018}, {0.57, 0.25, 0.030}}, velocity);
  AddNoiseBurst(voice, 4000.0 * pitch, 0.9, 0.0015, 0.5 * velocity, random);
  ApplyAttack(voice, 0.0004);
  ApplyDamper(voice, 0.1, 0.008);
  return voice;
}

}  // namespace ZEP::soundgen
