#pragma once
// A score: timed notes for the instruments, rendered into a stereo mix with a shared reverb.
#include <cstdint>
#include <vector>

#include "AudioBuffer.h"
#include "Instruments.h"

namespace ZEP::soundgen {

struct ScoreNote {
  double Beat = 0.0;      // start, in beats from the beginning
  double Beats = 1.0;     // written length
  double Midi = 60.0;     // pitch as a MIDI note number
  float Velocity = 0.8f;  // playing strength 0..1 (changes the timbre of some instruments)
  float Gain = 1.0f;      // mix level of the part
  float Pan = 0.0f;       // -1 left .. 1 right
  float Send = 0.3f;      // share sent to the reverb
  Instrument Voice = Instrument::Pluck;
};

struct RenderSettings {
  bool Looped = false;          // fold the tail onto the start for a seamless loop
  uint32_t Seed = 1;            // the small timing and strength variations of the players
  double RoomSize = 0.82;
  double Damping = 0.45;
  float Wet = 2.2f;
  double TailSeconds = 6.0;     // time given to the last notes and the room to die away
  double TimingJitter = 0.006;  // seconds, either way, for every voice but the pads
  float Peak = 0.8f;            // the loudest sample after rendering; 0 keeps the mixed levels
};

class CScore {
 public:
  explicit CScore(double beatsPerMinute) : Bpm(beatsPerMinute) {}

  void Add(const ScoreNote& note) { Notes.push_back(note); }
  double SecondsPerBeat() const { return 60.0 / Bpm; }
  // The length of the piece in beats: a looped piece starts again here.
  void SetLengthBeats(double beats) { LengthBeats = beats; }
  double GetLengthBeats() const { return LengthBeats; }
  const std::vector<ScoreNote>& GetNotes() const { return Notes; }

  CAudioBuffer Render(const RenderSettings& settings) const;

 private:
  double Bpm;
  double LengthBeats = 0.0;
  std::vector<ScoreNote> Notes;
};

}  // namespace ZEP::soundgen
