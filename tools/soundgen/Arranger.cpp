/*
 * Turns each section of a song into scored notes. ArrangeSong walks the sections in order and
 * gives each a start beat equal to the bars before it times four. ArrangeSection parses the
 * section's chord cycle, repeats it to fill the section, then adds pad, melody, counter line,
 * arpeggio, bass, drum and chime notes to the shared score. The accompaniment parts share
 * WalkPattern, which cuts a pattern into bars of equal steps and calls back once per sounding step
 * with its beat and the number of steps until the next hit. Each part's gain is a fixed mix
 * constant times the section's own gain. The first failing part stops everything, and its message
 * is prefixed with the one-based section number.
 */
#include "Arranger.h"

#include <algorithm>
#include <cmath>

#include "Notation.h"

namespace ZEP::soundgen {

namespace {

// Every bar is taken as four beats, and section lengths, pattern step sizes and section start
// beats are all derived from it.
constexpr double kBeatsPerBar = 4.0;

// Mix levels, places and reverb shares of the parts, before a section's own gains.
constexpr float kLeadGain = 0.42f, kLeadPan = 0.05f, kLeadSend = 0.35f;
constexpr float kCounterGain = 0.26f, kCounterPan = -0.35f, kCounterSend = 0.35f;
// Parts with no pan constant are placed elsewhere: each arpeggio note is panned by its tone index,
// the pad spreads its chord tones, and bass and chime sit at 0.
constexpr float kArpeggioGain = 0.26f, kArpeggioSend = 0.3f;
constexpr float kPadGain = 0.15f, kPadSend = 0.5f;
constexpr float kBassGain = 0.42f, kBassSend = 0.05f;
constexpr float kChimeGain = 0.25f, kChimeSend = 0.6f;
// The wood block sounds at B5.
constexpr int kWoodBlockMidi = 83;

// Mix settings for one drum voice: gain before the section's drum gain, pan, and reverb send.
struct DrumMix {
  Instrument Voice;
  float Gain, Pan, Send;
};
// MixOf searches this in order, so if a voice were listed twice only its first entry would ever be
// used.
const DrumMix kDrumMix[] = {
    {Instrument::Kick, 0.45f, 0.0f, 0.05f},      {Instrument::DrumLow, 0.6f, -0.15f, 0.15f},
    {Instrument::DrumHigh, 0.6f, 0.25f, 0.15f},  {Instrument::Shaker, 0.4f, 0.45f, 0.15f},
    {Instrument::WoodBlock, 0.35f, -0.4f, 0.3f},
};

// This is a linear search of kDrumMix. A voice not in the table, such as a melodic instrument
// given a drum pattern, gets a centred default with gain 0.3 and send 0.15.
DrumMix MixOf(Instrument voice) {
  for (const DrumMix& mix : kDrumMix) {
    if (mix.Voice == voice) return mix;
  }
  return {voice, 0.3f, 0.0f, 0.15f};
}

// Splits on '|' and drops spaces, so "x.x. | o..." becomes the two bars "x.x." and "o...".
std::vector<std::string> SplitBars(const std::string& pattern) {
  std::vector<std::string> bars(1);
  for (char c : pattern) {
    if (c == '|') bars.emplace_back();
    else if (c != ' ') bars.back().push_back(c);
  }
  // Empty bars are removed, so a leading, trailing or doubled '|' adds no bar to the cycle. A
  // pattern of only bars and spaces yields no bars at all.
  bars.erase(std::remove_if(bars.begin(), bars.end(), [](const std::string& bar) { return bar.empty(); }), bars.end());
  return bars;
}

// The pitch of the pitch class in the octave that starts at the floor.
int InWindow(int pitchClass, int floor) { return floor + ((pitchClass - floor) % 12 + 12) % 12; }

// The chord tones in the octave above the floor, low to high.
std::vector<int> ChordTones(const Chord& chord, int floor) {
  std::vector<int> tones;
  // Each tone is folded into the octave [floor, floor + 12). For example, root 7 with intervals 0,
  // 4 and 7 and floor 55 gives 55, 59 and 62.
  for (int interval : chord.Intervals) tones.push_back(InWindow(chord.Root + interval, floor));
  std::sort(tones.begin(), tones.end());
  // Intervals an octave apart land on the same tone and are merged. A chord that holds both root
  // and octave therefore has one tone fewer, which changes how arpeggio digits map to pitches.
  tones.erase(std::unique(tones.begin(), tones.end()), tones.end());
  return tones;
}

// The chords of a section, their cycle repeated until the section is full.
std::vector<Chord> SectionChords(const std::vector<Chord>& cycle, double cycleBeats, double sectionBeats) {
  std::vector<Chord> chords;
  // Each pass shifts the whole cycle by one more cycle length. With a 6-beat cycle in a 16-beat
  // section, the offsets are 0, 6 and 12.
  for (double offset = 0.0; offset < sectionBeats; offset += cycleBeats) {
    for (Chord chord : cycle) {
      chord.Beat += offset;
      // Chords starting at or past the end are dropped, and the chord that straddles the end is
      // cut short. A 6-beat chord at beat 12 in a 16-beat section keeps 4 beats.
      if (chord.Beat >= sectionBeats) break;
      chord.Beats = std::min(chord.Beats, sectionBeats - chord.Beat);
      chords.push_back(chord);
    }
  }
  return chords;
}

// Returns the first chord still sounding at the beat, which relies on the chords being in beat
// order. A beat past every chord gets the last chord.
const Chord& ChordAt(const std::vector<Chord>& chords, double beat) {
  for (const Chord& chord : chords) {
    if (beat < chord.Beat + chord.Beats) return chord;
  }
  return chords.back();
}

// Uses a tolerance because step beats such as 4/6 are inexact in floating point, so their
// multiples may miss whole numbers slightly.
bool IsOnBeat(double beat) { return std::fabs(beat - std::round(beat)) < 1e-6; }

// Parses a melody or counter line and rejects it unless its total length matches the section to
// within 1e-6 beats. It then adds each sounding note, raised by the shift, at the section's start
// plus the note's beat.
bool AddLine(CScore& score, const std::string& text, double start, double sectionBeats, Instrument voice, float gain,
             float pan, float send, int shift, std::string* error) {
  std::vector<MelodyNote> notes;
  double total = 0.0;
  if (!ParseMelody(text, notes, total, error)) return false;
  if (std::fabs(total - sectionBeats) > 1e-6) {
    if (error) *error = "a line lasts " + std::to_string(total) + " beats, its section " + std::to_string(sectionBeats);
    return false;
  }
  for (const MelodyNote& note : notes) {
    // A note with a negative MIDI value adds no score entry, but its beats still count toward the
    // line's total.
    if (note.Midi < 0) continue;
    // A worked example: a two-beat note on beat 2 gets 0.72 + 0.1 + 0.05 = 0.87, while a half-beat
    // note off the beat stays at 0.72.
    float velocity = 0.72f + (IsOnBeat(note.Beat) ? 0.1f : 0.0f) + (note.Beats >= 1.0 ? 0.05f : 0.0f);
    score.Add({start + note.Beat, note.Beats, static_cast<double>(note.Midi + shift), velocity, gain, pan, send, voice});
  }
  return true;
}

// Holds each chord's tones for the chord's length plus 0.1 beats, so consecutive chords overlap
// slightly instead of leaving a gap.
void AddPad(CScore& score, const std::vector<Chord>& chords, double start, const Song& song, float gain) {
  for (const Chord& chord : chords) {
    std::vector<int> tones = ChordTones(chord, song.PadFloor);
    for (size_t i = 0; i < tones.size(); ++i) {
      // Tones are spread evenly from -0.5 to 0.5 by index, so three tones get -0.5, 0 and 0.5. A
      // lone tone sits at the centre, and this test also keeps the division away from zero.
      float pan = tones.size() > 1 ? -0.5f + static_cast<float>(i) / (tones.size() - 1) : 0.0f;
      score.Add({start + chord.Beat, chord.Beats + 0.1, static_cast<double>(tones[i]), 0.7f, kPadGain * gain, pan,
                 kPadSend, Instrument::Pad});
    }
  }
}

// Calls hit(step beat, step length, character, steps to the next hit) for every sounding step.
template <class Hit>
void WalkPattern(const std::string& pattern, int bars, Hit hit) {
  // The bars cycle over the section, so a two-bar pattern in a four-bar section plays bars 1, 2,
  // 1, 2.
  std::vector<std::string> cycle = SplitBars(pattern);
  if (cycle.empty()) return;
  for (int bar = 0; bar < bars; ++bar) {
    const std::string& steps = cycle[bar % cycle.size()];
    // Each bar divides its four beats over its own steps, so bars of one pattern may differ in
    // resolution: 8 steps give 0.5 beats and 16 give 0.25.
    const double stepBeats = kBeatsPerBar / steps.size();
    for (size_t step = 0; step < steps.size(); ++step) {
      // Only '.' is silent. Every other character reaches the callback, which is responsible for
      // rejecting symbols it does not know.
      if (steps[step] == '.') continue;
      // toNext counts this step plus the silent steps after it, stopping at the bar's end. In
      // "x..x" the first hit gets 3 and the second gets 1.
      size_t next = step + 1;
      while (next < steps.size() && steps[next] == '.') ++next;
      hit(bar * kBeatsPerBar + step * stepBeats, stepBeats, steps[step], static_cast<int>(next - step));
    }
  }
}

bool AddArpeggio(CScore& score, const Section& section, const std::vector<Chord>& chords, double start,
                 const Song& song, std::string* error) {
  // Pans cycle with the tone index, so tones 0 and 4 share a pan.
  static const float kPans[] = {-0.3f, 0.1f, 0.3f, -0.1f};
  bool ok = true;
  // An invalid step only returns from this callback. The walk goes on, later valid steps still add
  // notes, and the message ends up naming the last invalid step.
  WalkPattern(section.Arpeggio, section.Bars, [&](double beat, double stepBeats, char symbol, int toNext) {
    if (symbol < '0' || symbol > '9') {
      if (error) *error = std::string("bad arpeggio step '") + symbol + "'";
      ok = false;
      return;
    }
    std::vector<int> tones = ChordTones(ChordAt(chords, beat), song.ArpeggioFloor);
    int index = symbol - '0';
    // Digits past the last tone climb by octaves. With tones 62, 66 and 69, digit 4 picks 66 + 12
    // = 78.
    int midi = tones[index % tones.size()] + 12 * (index / static_cast<int>(tones.size()));
    // Steps on a whole beat sound at 0.7 and the rest at 0.55. The note length is 1.6 times the
    // gap to the next hit, so 0.5-beat steps with one silent step between them give 1.6 beats.
    float velocity = IsOnBeat(beat) ? 0.7f : 0.55f;
    // Each note rings on a little past the next one.
    score.Add({start + beat, stepBeats * toNext * 1.6, static_cast<double>(midi), velocity,
               kArpeggioGain * section.ArpeggioGain, kPans[index % 4], kArpeggioSend, section.ArpeggioVoice});
  });
  return ok;
}

bool AddBass(CScore& score, const Section& section, const std::vector<Chord>& chords, double start, const Song& song,
             std::string* error) {
  bool ok = true;
  WalkPattern(section.Bass, section.Bars, [&](double beat, double stepBeats, char symbol, int toNext) {
    const Chord& chord = ChordAt(chords, beat);
    // The root comes from the chord under this step, placed in [BassFloor, BassFloor + 12), so the
    // bass follows chord changes within a bar.
    int root = InWindow(chord.Root, song.BassFloor);
    int midi = root;
    float velocity = 0.65f;
    // R and r play the root at different velocities, and 8 plays the root an octave up. The symbol
    // 5 is always seven semitones up, while 3 takes the chord's second interval, whatever that is.
    switch (symbol) {
      case 'R': velocity = 0.8f; break;
      case 'r': velocity = 0.55f; break;
      case '5': midi = root + 7; break;
      case '3': midi = root + chord.Intervals[1]; break;
      case '8': midi = root + 12; break;
      default:
        if (error) *error = std::string("bad bass step '") + symbol + "'";
        ok = false;
        return;
    }
    // Each note lasts until the next hit less 0.08 beats, leaving a small gap. A quaver hit
    // followed by three silent steps lasts 4 × 0.5 − 0.08 = 1.92 beats.
    score.Add({start + beat, stepBeats * toNext - 0.08, static_cast<double>(midi), velocity,
               kBassGain * section.BassGain, 0.0f, kBassSend, Instrument::Bass});
  });
  return ok;
}

bool AddDrums(CScore& score, const Section& section, double start, std::string* error) {
  bool ok = true;
  // Each drum entry walks its own pattern over the same bars, so two entries for one voice both
  // play.
  for (const auto& [voice, pattern] : section.Drums) {
    const DrumMix mix = MixOf(voice);
    WalkPattern(pattern, section.Bars, [&](double beat, double stepBeats, char symbol, int) {
      // Only X, x and o are hits; any other character maps to -1 and fails.
      float velocity = symbol == 'X' ? 1.0f : symbol == 'x' ? 0.75f : symbol == 'o' ? 0.45f : -1.0f;
      if (velocity < 0.0f) {
        if (error) *error = std::string("bad drum step '") + symbol + "'";
        ok = false;
        return;
      }
      // Every drum hit carries the wood block pitch and a one-step length. RenderVoice ignores the
      // length for all drums and uses the pitch only for the wood block.
      score.Add({start + beat, stepBeats, static_cast<double>(kWoodBlockMidi), velocity, mix.Gain * section.DrumGain,
                 mix.Pan, mix.Send, voice});
    });
  }
  return ok;
}

// Parts are added in a fixed order, and the first failure returns at once. Parts added before that
// failure have already written their notes to the score.
bool ArrangeSection(const Song& song, const Section& section, double start, CScore& score, std::string* error) {
  const double beats = section.Bars * kBeatsPerBar;
  std::vector<Chord> cycle;
  double cycleBeats = 0.0;
  if (!ParseChords(section.Chords, cycle, cycleBeats, error)) return false;
  // An empty chord cycle is rejected here because the pad, arpeggio, bass and chime all look
  // chords up from this list.
  if (cycle.empty()) {
    if (error) *error = "no chords";
    return false;
  }
  const std::vector<Chord> chords = SectionChords(cycle, cycleBeats, beats);
  if (section.Pad) AddPad(score, chords, start, song, section.PadGain);
  if (!section.Melody.empty() &&
      !AddLine(score, section.Melody, start, beats, section.Lead, kLeadGain * section.LeadGain, kLeadPan, kLeadSend,
               song.LeadShift, error)) {
    return false;
  }
  if (!section.Counter.empty() &&
      !AddLine(score, section.Counter, start, beats, section.CounterVoice, kCounterGain * section.CounterGain,
               kCounterPan, kCounterSend, song.LeadShift, error)) {
    return false;
  }
  if (!AddArpeggio(score, section, chords, start, song, error)) return false;
  if (!AddBass(score, section, chords, start, song, error)) return false;
  if (!AddDrums(score, section, start, error)) return false;
  // Adds one four-beat chime at the section's start, on the first chord's root placed in the
  // octave from MIDI 84.
  if (section.Chime) {
    score.Add({start, 4.0, static_cast<double>(InWindow(chords.front().Root, 84)), 0.6f, kChimeGain, 0.0f, kChimeSend,
               Instrument::Chime});
  }
  return true;
}

}  // namespace

// Lays the sections end to end. A 4-bar section followed by an 8-bar one start at beats 0 and 16,
// and the score length becomes 48 beats.
bool ArrangeSong(const Song& song, CScore& score, std::string* error) {
  double start = 0.0;
  for (size_t i = 0; i < song.Sections.size(); ++i) {
    // Each section writes into a local message so that the section number can be prefixed.
    // SetLengthBeats runs only when every section has succeeded.
    std::string reason;
    if (!ArrangeSection(song, song.Sections[i], start, score, &reason)) {
      if (error) *error = "section " + std::to_string(i + 1) + ": " + reason;
      return false;
    }
    start += song.Sections[i].Bars * kBeatsPerBar;
  }
  score.SetLengthBeats(start);
  return true;
}

}  // namespace ZEP::soundgen
