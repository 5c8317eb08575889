/*
 * Parses the text notation into MIDI pitches, timed melody notes and chords. ParseMelody and
 * ParseChords split the text on whitespace, skip "|" and pass each token through SplitToken, which
 * carries the last length forward in a variable shared across the line, then read the name with
 * ParsePitch or with ReadNoteName and the quality table. A token's Beat is the sum of the lengths
 * before it, and the final sum becomes totalBeats. Results are appended to the caller's vectors,
 * and entries added before an error stay there.
 */
#include "Notation.h"

#include <cstdlib>
#include <sstream>

namespace ZEP::soundgen {

namespace {

// Semitones of a natural note name above C; -1 for anything else.
int NaturalPitchClass(char letter) {
  switch (letter) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
    default: return -1;
  }
}

// Reads a note name with its accidental from the start of the text; returns the characters used
// (0 when there is no note name).
size_t ReadNoteName(const std::string& text, int& pitchClass) {
  if (text.empty()) return 0;
  int natural = NaturalPitchClass(text[0]);
  // Letters are matched case-sensitively, so "c4" or any other token not starting with A-G gives 0
  // and the caller reports it.
  if (natural < 0) return 0;
  size_t used = 1;
  if (text.size() > 1 && text[1] == '#') {
    ++natural;
    ++used;
  } else if (text.size() > 1 && text[1] == 'b') {
    --natural;
    ++used;
  }
  // Adding 12 before the modulo wraps the two edge cases into 0..11: Cb gives -1, which becomes
  // 11, and B# gives 12, which becomes 0.
  pitchClass = (natural + 12) % 12;
  return used;
}

struct ChordQuality {
  const char* Name;
  std::vector<int> Intervals;
};

const std::vector<ChordQuality>& ChordQualities() {
  // Each entry is a suffix written after the root, with its semitones above the root; the empty
  // name is the plain major triad, and 14 is the second an octave up.
  static const std::vector<ChordQuality> qualities = {
      {"", {0, 4, 7}},          {"m", {0, 3, 7}},          {"7", {0, 4, 7, 10}},     {"m7", {0, 3, 7, 10}},
      {"maj7", {0, 4, 7, 11}},  {"sus2", {0, 2, 7}},       {"sus4", {0, 5, 7}},      {"add9", {0, 4, 7, 14}},
      {"madd9", {0, 3, 7, 14}}, {"6", {0, 4, 7, 9}},       {"m9", {0, 3, 7, 10, 14}}, {"7sus4", {0, 5, 7, 10}},
  };
  return qualities;
}

// Splits "name:beats"; a missing length keeps the last one.
bool SplitToken(const std::string& token, std::string& name, double& beats, std::string* error) {
  size_t colon = token.find(':');
  name = token.substr(0, colon);
  if (colon == std::string::npos) {
    // A length carried over from an earlier token is still positive here, so only the first token
    // of a line must give one.
    if (beats > 0.0) return true;
    if (error) *error = "no length for \"" + token + "\"";
    return false;
  }
  const std::string number = token.substr(colon + 1);
  char* end = nullptr;
  double value = std::strtod(number.c_str(), &end);
  // !(value > 0.0) also rejects NaN, and *end != '\0' rejects trailing text, as in "C4:1:2" where
  // the number part is "1:2".
  if (number.empty() || *end != '\0' || !(value > 0.0)) {
    if (error) *error = "bad length in \"" + token + "\"";
    return false;
  }
  beats = value;
  return true;
}

}  // namespace

bool ParsePitch(const std::string& text, int& midi, std::string* error) {
  int pitchClass = 0;
  size_t used = ReadNoteName(text, pitchClass);
  const std::string octave = used ? text.substr(used) : std::string();
  if (used == 0 || octave.size() != 1 || octave[0] < '0' || octave[0] > '8') {
    if (error) *error = "bad pitch \"" + text + "\"";
    return false;
  }
  // The octave digit belongs to the natural note: B#3 is C4, Cb4 is B3.
  int natural = NaturalPitchClass(text[0]);
  // Worked through for B#3: natural 11, offset +1, octave 3, so (3 + 1) * 12 + 11 + 1 = 60; the
  // wrapped class from ReadNoteName is not used here.
  int offset = used == 2 ? (text[1] == '#' ? 1 : -1) : 0;
  midi = (octave[0] - '0' + 1) * 12 + natural + offset;
  return true;
}

bool ParseMelody(const std::string& text, std::vector<MelodyNote>& notes, double& totalBeats, std::string* error) {
  std::istringstream in(text);
  std::string token;
  double beat = 0.0, beats = 0.0;
  while (in >> token) {
    if (token == "|") continue;
    std::string name;
    if (!SplitToken(token, name, beats, error)) return false;
    int midi = -1;
    // A rest keeps midi at -1 but still advances the beat like a note.
    if (name != "r" && !ParsePitch(name, midi, error)) return false;
    notes.push_back({beat, beats, midi});
    beat += beats;
  }
  totalBeats = beat;
  return true;
}

bool ParseChords(const std::string& text, std::vector<Chord>& chords, double& totalBeats, std::string* error) {
  std::istringstream in(text);
  std::string token;
  double beat = 0.0, beats = 0.0;
  while (in >> token) {
    if (token == "|") continue;
    std::string name;
    if (!SplitToken(token, name, beats, error)) return false;
    int root = 0;
    size_t used = ReadNoteName(name, root);
    const ChordQuality* quality = nullptr;
    if (used > 0) {
      for (const ChordQuality& candidate : ChordQualities()) {
        // The whole remainder must match, so "Bm7" picks "m7" ({0,3,7,10}) with root 11, while
        // "Bm6" leaves quality null; "Bb" reads as B-flat major, since a 'b' after the letter is
        // taken as a flat.
        if (name.substr(used) == candidate.Name) quality = &candidate;
      }
    }
    if (quality == nullptr) {
      if (error) *error = "bad chord \"" + name + "\"";
      return false;
    }
    chords.push_back({beat, beats, root, quality->Intervals});
    beat += beats;
  }
  totalBeats = beat;
  return true;
}

}  // namespace ZEP::soundgen
