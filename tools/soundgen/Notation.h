#pragma once
// The text notation the pieces are written in.
//   pitch:   a letter A-G, an optional # or b and an octave ("F#5", "Bb3"; C4 is MIDI 60)
//   melody:  "pitch:beats" tokens, "r:beats" for a rest; a missing ":beats" repeats the last
//            length; "|" marks bars for the reader and is skipped
//   chords:  "symbol:beats" tokens, the symbol a root and a quality ("D", "Bm7", "Asus4", "Gadd9")
#include <string>
#include <vector>

namespace ZEP::soundgen {

struct MelodyNote {
  double Beat;   // start within the line
  double Beats;  // length
  int Midi;      // -1 for a rest
};

struct Chord {
  double Beat;
  double Beats;
  int Root;                    // pitch class 0..11
  std::vector<int> Intervals;  // semitones above the root, the root (0) first
};

// Each returns false and says why when the text has an error.
bool ParsePitch(const std::string& text, int& midi, std::string* error);
bool ParseMelody(const std::string& text, std::vector<MelodyNote>& notes, double& totalBeats, std::string* error);
bool ParseChords(const std::string& text, std::vector<Chord>& chords, double& totalBeats, std::string* error);

}  // namespace ZEP::soundgen
