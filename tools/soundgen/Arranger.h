#pragma once
// Turns a song written as sections (chords, a melody, and bar patterns for the accompaniment)
// into a score. Patterns are bars separated by "|", cycled over the section; each bar has a
// number of equal steps (eight gives quavers, sixteen semiquavers) and "." is a silent step.
//   arpeggio: a digit is a chord tone counted upwards from the song's arpeggio floor
//             (0 the lowest, then 1, 2 ...; past the last tone the next octave begins)
//   bass:     R root, r soft root, 5 fifth, 3 third, 8 root an octave up; a note lasts until
//             the next one or the end of the bar
//   drums:    X accent, x normal, o soft
#include <string>
#include <utility>
#include <vector>

#include "Instruments.h"
#include "Score.h"

namespace ZEP::soundgen {

struct Section {
  int Bars = 4;
  std::string Chords;  // cycled to fill the section
  std::string Melody;  // must fill the section exactly; empty for none
  Instrument Lead = Instrument::Flute;
  float LeadGain = 1.0f;
  std::string Counter;  // a second line beside the melody, same rules
  Instrument CounterVoice = Instrument::Marimba;
  float CounterGain = 1.0f;
  std::string Arpeggio;
  Instrument ArpeggioVoice = Instrument::Pluck;
  float ArpeggioGain = 1.0f;
  std::string Bass;
  float BassGain = 1.0f;
  bool Pad = true;
  float PadGain = 1.0f;
  std::vector<std::pair<Instrument, std::string>> Drums;
  float DrumGain = 1.0f;
  bool Chime = false;  // a high chime on the root of the first chord
};

struct Song {
  double Bpm = 80.0;
  int PadFloor = 55;       // pad chord tones lie in [PadFloor, PadFloor + 12)
  int ArpeggioFloor = 62;  // the lowest arpeggio tone is the first chord tone at or above this
  int BassFloor = 36;      // bass roots lie in [BassFloor, BassFloor + 12)
  int LeadShift = 0;       // semitones added to every melody note (an octave is 12)
  std::vector<Section> Sections;
};

// Returns false and says which section is wrong when the notation has an error or a melody does
// not fill its section.
bool ArrangeSong(const Song& song, CScore& score, std::string* error);

}  // namespace ZEP::soundgen
