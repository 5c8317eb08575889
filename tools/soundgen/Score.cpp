/*
 * Renders a CScore by voicing every note, mixing it into a stereo buffer and into a mono reverb
 * send, then running one shared CReverb over the send. The mix is finished either as a loop or as
 * a one-shot. A single CRandom seeded from the settings is drawn in note order, so the same notes
 * and seed give the same audio.
 */
#include "Score.h"

#include <algorithm>

#include "Reverb.h"

namespace ZEP::soundgen {

CAudioBuffer CScore::Render(const RenderSettings& settings) const {
  const double lengthSeconds = LengthBeats * SecondsPerBeat();
  const int loopFrames = SecondsToFrames(lengthSeconds);
  const int frames = SecondsToFrames(lengthSeconds + settings.TailSeconds);
  CAudioBuffer mix(2, frames);
  std::vector<float> send(static_cast<size_t>(frames), 0.0f);
  CRandom random(settings.Seed);

  for (const ScoreNote& note : Notes) {
    double start = note.Beat * SecondsPerBeat();
    // Pads draw no jitter, which shifts the sequence of draws for every note after them.
    if (note.Voice != Instrument::Pad) start += random.Bipolar() * settings.TimingJitter;
    float velocity = std::clamp(static_cast<float>(note.Velocity * (1.0 + 0.05 * random.Bipolar())), 0.0f, 1.0f);
    std::vector<float> voice =
        RenderVoice(note.Voice, MidiToHz(note.Midi), note.Beats * SecondsPerBeat(), velocity, random);
    const int startFrame = SecondsToFrames(std::max(start, 0.0));
    mix.MixVoice(voice, startFrame, note.Gain, note.Pan);
    const float toRoom = note.Gain * note.Send;
    // The send is bounded by the buffer length, so any voice running past the tail is cut off
    // there.
    for (size_t i = 0; i < voice.size() && startFrame + i < send.size(); ++i) send[startFrame + i] += voice[i] * toRoom;
  }

  CReverb room(settings.RoomSize, settings.Damping, 0.02);
  room.Apply(send, mix, settings.Wet);
  if (settings.Looped) {
    mix.WrapTail(loopFrames);
  } else {
    // A one-shot loses its trailing samples below 0.05% of the peak, then gets a 0.5 s fade.
    mix.TrimSilence(mix.Peak() * 0.0005f);
    mix.FadeOut(SecondsToFrames(0.5));
  }
  if (settings.Peak > 0.0f) mix.Normalize(settings.Peak);
  return mix;
}

}  // namespace ZEP::soundgen
