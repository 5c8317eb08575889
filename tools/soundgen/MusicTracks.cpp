/*
 * Builds the four songs of the music as plain data and renders one on request. Each song function
 * fills a Song with a tempo, three floors and a list of Section values pushed in play order; a
 * section gives its chords, melody, lead and counter voices, arpeggio and bass patterns, drum rows
 * and gains as text. None of that text is read here: RenderSong hands the Song to ArrangeSong,
 * which writes it into a CScore built at the song's tempo, and only then does the score render
 * audio. Patterns that several songs use sit in the anonymous namespace at the top.
 */
#include "MusicTracks.h"

#include "Score.h"

namespace ZEP::soundgen {

namespace {

using I = Instrument;

// Pattern names for the parts that the songs share.
const char* const kQuarterArpeggio = "0.2.4.2.";
// These strings are shared across songs, so editing one changes every section that names it. The
// arpeggio rows are eight characters long; kEndingArpeggio holds four '|'-separated groups,
// matching the four bars of the closings that use it.
const char* const kRockingArpeggio = "0.2.1.2.";
const char* const kFlowingArpeggio = "01232123";
const char* const kEndingArpeggio = "0.2.1.2.|0.2.1.2.|0.2.1.2.|0.......";
// The bass rows are eight characters, like the arpeggios; kLongBass appears in the opening or
// closing of all four songs.
const char* const kHalfBass = "R...5...";
const char* const kDrivingBass = "R..R5...";
const char* const kLongBass = "r.......";
// The drum rows are sixteen characters. kSoftKick is also given to DrumLow in the first verse of
// GardenSong and LanternsSong, so a row is not tied to one instrument.
const char* const kOffbeatShaker = "..o...o...o...o.";
const char* const kSoftKick = "x.......x.......";

}  // namespace

// Four sections of 4, 8, 8 and 4 bars at 80 bpm.
Song TitleSong() {
  Song song;
  song.Bpm = 80.0;
  song.PadFloor = 55;
  song.ArpeggioFloor = 62;
  song.BassFloor = 36;
  // Shared by the opening and the closing, so both carry the same chord run; its durations add to
  // 4+4+4+2+2 = 16 beats, four per bar over their four bars.
  const char* intro = "D:4 Bm:4 G:4 Asus4:2 A:2";

  Section opening;
  opening.Bars = 4;
  opening.Chords = intro;
  opening.Arpeggio = kQuarterArpeggio;
  opening.Bass = kLongBass;
  opening.BassGain = 0.8f;
  opening.Chime = true;
  song.Sections.push_back(opening);

  Section theme;
  theme.Bars = 8;
  // The chord durations add to 32 beats, four for each of the eight bars, and each '|' bar of the
  // melody also adds to 4, e.g. 1.5+0.5+1+1.
  theme.Chords = "D:4 Bm:4 G:4 A:4 D:4 Bm:4 Em7:4 A:4";
  theme.Melody =
      "F#5:1.5 E5:0.5 D5:1 E5:1 | F#5:1 A5:1 B5:2 | A5:1.5 F#5:0.5 E5:1 D5:1 | E5:3 r:1 | "
      "F#5:1.5 E5:0.5 D5:1 E5:1 | F#5:1 A5:1 D6:1.5 B5:0.5 | B5:1 A5:1 F#5:1 E5:1 | E5:1.5 D5:0.5 E5:2";
  theme.Lead = I::Flute;
  theme.Arpeggio = kQuarterArpeggio;
  theme.ArpeggioGain = 0.8f;
  theme.Bass = kHalfBass;
  theme.Drums = {{I::DrumLow, "x.......o......."}, {I::Shaker, kOffbeatShaker}};
  song.Sections.push_back(theme);

  Section rise;
  rise.Bars = 8;
  // Splitting one bar into Bm:2 A:2 keeps the total at 4×6+2+2+4 = 32 beats for the eight bars.
  rise.Chords = "G:4 A:4 F#m:4 Bm:4 G:4 A:4 Bm:2 A:2 D:4";
  rise.Melody =
      "B5:1 D6:1 E6:1.5 D6:0.5 | E6:1 C#6:0.5 B5:0.5 A5:2 | A5:1 B5:0.5 A5:0.5 F#5:2 | D5:1 E5:1 F#5:2 | "
      "B5:1 D6:1 E6:1 F#6:1 | E6:2 A5:1 B5:1 | D6:1 B5:1 A5:1 E5:1 | F#5:3 r:1";
  rise.Lead = I::Flute;
  rise.Arpeggio = "01234321";
  rise.ArpeggioGain = 0.75f;
  rise.Bass = kDrivingBass;
  rise.Drums = {{I::Kick, kSoftKick},
                {I::DrumLow, "....o.......o.o."},
                {I::DrumHigh, "......o.......o."},
                {I::Shaker, kOffbeatShaker}};
  song.Sections.push_back(rise);

  Section closing;
  closing.Bars = 4;
  closing.Chords = intro;
  // Four '|' bars of 4 beats each, matching Bars = 4.
  closing.Melody = "A5:2 F#5:2 | E5:4 | D5:2 B4:2 | A4:4";
  closing.Lead = I::Bell;
  closing.LeadGain = 0.8f;
  closing.Arpeggio = kQuarterArpeggio;
  closing.Bass = kLongBass;
  closing.BassGain = 0.8f;
  closing.Drums = {{I::DrumLow, "o..............."}};
  song.Sections.push_back(closing);
  return song;
}

// Like the other songs, it opens with a four-bar section that has no melody and sets Chime.
Song GardenSong() {
  Song song;
  song.Bpm = 76.0;
  song.PadFloor = 55;
  song.ArpeggioFloor = 55;
  song.BassFloor = 36;
  // verseChords and verse are read by the first section and again by the copy made from it below.
  const char* verseChords = "G:4 Em:4 C:4 D:4 G:4 Em:4 Am7:4 D:4";
  const char* verse =
      "D5:1 E5:0.5 D5:0.5 B4:1 A4:1 | B4:1.5 D5:0.5 E5:2 | G5:1 E5:1 D5:1 E5:1 | D5:3 r:1 | "
      "D5:1 E5:0.5 D5:0.5 B4:1 A4:1 | B4:1.5 D5:0.5 E5:1 G5:1 | A5:1 G5:0.5 E5:0.5 D5:1 E5:1 | A4:1 B4:1 A4:2";

  Section opening;
  opening.Bars = 4;
  opening.Chords = "G:4 Em:4 C:4 D:4";
  opening.Arpeggio = kRockingArpeggio;
  opening.ArpeggioVoice = I::Marimba;
  opening.Chime = true;
  song.Sections.push_back(opening);

  Section first;
  first.Bars = 8;
  first.Chords = verseChords;
  first.Melody = verse;
  first.Lead = I::Pluck;
  first.Arpeggio = kRockingArpeggio;
  first.ArpeggioVoice = I::Marimba;
  first.ArpeggioGain = 0.8f;
  first.Bass = kHalfBass;
  first.Drums = {{I::DrumLow, kSoftKick}, {I::Shaker, "....o.......o..."}, {I::WoodBlock, "..............o."}};
  song.Sections.push_back(first);

  Section bridge;
  bridge.Bars = 8;
  bridge.Chords = "C:4 D:4 Bm:4 Em:4 C:4 D:4 Em:2 D:2 G:4";
  bridge.Melody =
      "E5:1 G5:1 A5:2 | B5:1 A5:0.5 G5:0.5 A5:2 | D6:1.5 B5:0.5 A5:1 B5:1 | G5:3 r:1 | "
      "E5:1 G5:1 A5:1 B5:1 | D6:2 B5:1 A5:1 | G5:1 E5:1 D5:1 A4:1 | B4:3 r:1";
  bridge.Lead = I::Flute;
  bridge.Arpeggio = kFlowingArpeggio;
  bridge.ArpeggioGain = 0.7f;
  bridge.Bass = kDrivingBass;
  bridge.Drums = {{I::Kick, kSoftKick},
                  {I::DrumLow, "....o.......o..."},
                  {I::DrumHigh, "......o.......o."},
                  {I::Shaker, kOffbeatShaker}};
  song.Sections.push_back(bridge);

  // Copies every field of first, so it must follow first's setup; it keeps first's chords, melody,
  // arpeggio and bass, swaps the lead to Flute, plays the same verse as a counter line on Pluck,
  // and uses its own drum rows.
  Section again = first;
  again.Lead = I::Flute;
  again.Counter = verse;
  again.CounterVoice = I::Pluck;
  again.CounterGain = 0.9f;
  again.Drums = {{I::Kick, kSoftKick}, {I::DrumLow, "....o.......o..."}, {I::Shaker, kOffbeatShaker}};
  song.Sections.push_back(again);

  Section closing;
  closing.Bars = 4;
  closing.Chords = "G:4 Em:4 C:4 G:4";
  closing.Melody = "D5:1 E5:0.5 D5:0.5 B4:1 A4:1 | B4:2 r:2 | G4:1 A4:1 E5:1 D5:1 | G4:4";
  closing.Lead = I::Pluck;
  closing.Arpeggio = kEndingArpeggio;
  closing.ArpeggioVoice = I::Marimba;
  closing.Bass = kLongBass;
  closing.Drums = {{I::DrumLow, "o..............."}};
  song.Sections.push_back(closing);
  return song;
}

// The slowest song at 66 bpm; unlike the others, it keeps no chord or melody strings in variables,
// so every section spells its own.
Song RiverSong() {
  Song song;
  song.Bpm = 66.0;
  song.PadFloor = 55;
  song.ArpeggioFloor = 57;
  song.BassFloor = 36;

  Section opening;
  opening.Bars = 4;
  opening.Chords = "Am:4 G:4 F:4 Em:4";
  // Two '|' groups against four bars, where the closing's arpeggio has four groups.
  opening.Arpeggio = "0.1.2.1.|0.1.2.3.";
  opening.ArpeggioVoice = I::Marimba;
  opening.Bass = kLongBass;
  opening.Chime = true;
  song.Sections.push_back(opening);

  Section first;
  first.Bars = 8;
  first.Chords = "Am:4 G:4 F:4 Em:4 Am:4 G:4 Dm7:4 Em:4";
  first.Melody =
      "A4:1 C5:1 E5:1.5 D5:0.5 | D5:1.5 E5:0.5 D5:1 G4:1 | A4:1.5 C5:0.5 D5:1 C5:1 | E5:3 r:1 | "
      "A4:1 C5:1 E5:1.5 G5:0.5 | G5:1 E5:1 D5:2 | D5:1 E5:0.5 D5:0.5 C5:1 A4:1 | E5:2 r:2";
  first.Lead = I::Flute;
  first.Arpeggio = "0.1.2.1.";
  first.ArpeggioVoice = I::Marimba;
  first.ArpeggioGain = 0.9f;
  // Two '|' groups, unlike the one-group kHalfBass used in the other verses.
  first.Bass = "R.......|R...5...";
  first.Drums = {{I::DrumLow, "x.......o......."}, {I::DrumHigh, "...........o...."}, {I::Shaker, kOffbeatShaker}};
  song.Sections.push_back(first);

  Section second;
  second.Bars = 8;
  second.Chords = "F:4 G:4 Em:4 Am:4 Dm:4 Em:4 F:4 G:4";
  second.Melody =
      "C6:1 A5:1 G5:1 A5:1 | G5:2 E5:1 D5:1 | E5:1 G5:1 A5:1 G5:1 | E5:3 r:1 | "
      "A5:1.5 G5:0.5 A5:1 C6:1 | D6:1 B5:0.5 A5:0.5 G5:2 | A5:1 G5:1 E5:1 C5:1 | D5:3 r:1";
  second.Lead = I::Flute;
  second.Arpeggio = kFlowingArpeggio;
  second.ArpeggioVoice = I::Marimba;
  second.ArpeggioGain = 0.8f;
  second.Bass = kDrivingBass;
  second.Drums = {{I::Kick, kSoftKick}, {I::DrumLow, "....o.......o.o."}, {I::Shaker, kOffbeatShaker}};
  song.Sections.push_back(second);

  Section closing;
  closing.Bars = 4;
  closing.Chords = "Am:4 G:4 F:4 Am:4";
  closing.Melody = "A4:1 C5:1 E5:1.5 D5:0.5 | D5:2 B4:2 | A4:2 G4:2 | A4:4";
  closing.Lead = I::Flute;
  closing.Arpeggio = "0.1.2.1.|0.1.2.1.|0.1.2.1.|0.......";
  closing.ArpeggioVoice = I::Marimba;
  closing.Bass = kLongBass;
  closing.Drums = {{I::DrumLow, "o..............."}};
  song.Sections.push_back(closing);
  return song;
}

// The only song with a PadFloor below 55.
Song LanternsSong() {
  Song song;
  song.Bpm = 88.0;
  song.PadFloor = 53;
  song.ArpeggioFloor = 60;
  song.BassFloor = 36;
  const char* verseChords = "F:4 Dm:4 Bb:4 C:4 F:4 Am:4 Bb:4 C:4";
  const char* verse =
      "C5:0.5 D5:0.5 F5:1 G5:1 A5:1 | A5:1.5 G5:0.5 F5:1 D5:1 | F5:1 G5:1 D5:1 F5:1 | G5:3 r:1 | "
      "C5:0.5 D5:0.5 F5:1 G5:1 A5:1 | C6:1.5 A5:0.5 G5:1 A5:1 | D6:1 C6:0.5 A5:0.5 G5:1 F5:1 | G5:2 r:2";
  // Copied into both the bridge and the repeated verse, so those two sections play the same five
  // drum rows; an edit here changes both.
  const std::vector<std::pair<Instrument, std::string>> fullDrums = {{I::Kick, kSoftKick},
                                                                     {I::DrumLow, "....o.......o..."},
                                                                     {I::DrumHigh, "......o.......o."},
                                                                     {I::Shaker, kOffbeatShaker},
                                                                     {I::WoodBlock, "o..............."}};

  Section opening;
  opening.Bars = 4;
  opening.Chords = "F:4 Dm:4 Bb:4 C:4";
  opening.Arpeggio = kRockingArpeggio;
  opening.Bass = kLongBass;
  opening.Drums = {{I::WoodBlock, "o.......o......."}};
  opening.Chime = true;
  song.Sections.push_back(opening);

  Section first;
  first.Bars = 8;
  first.Chords = verseChords;
  first.Melody = verse;
  first.Lead = I::Bell;
  first.Arpeggio = kRockingArpeggio;
  first.ArpeggioGain = 0.8f;
  first.Bass = kHalfBass;
  first.Drums = {{I::DrumLow, kSoftKick}, {I::WoodBlock, "......o.......o."}, {I::Shaker, kOffbeatShaker}};
  song.Sections.push_back(first);

  Section bridge;
  bridge.Bars = 8;
  bridge.Chords = "Bb:4 C:4 Am:4 Dm:4 Bb:4 C:4 Gm7:2 C:2 F:4";
  bridge.Melody =
      "D5:1 F5:1 G5:2 | G5:1 A5:0.5 G5:0.5 C5:2 | A5:1 C6:1 A5:1 G5:1 | F5:2 D5:2 | "
      "D5:1 F5:1 G5:1 A5:1 | C6:2 A5:1 G5:1 | F5:1 D5:1 G5:1 C5:1 | F5:3 r:1";
  bridge.Lead = I::Flute;
  bridge.Arpeggio = kFlowingArpeggio;
  bridge.ArpeggioVoice = I::Marimba;
  bridge.ArpeggioGain = 0.8f;
  bridge.Bass = kDrivingBass;
  bridge.Drums = fullDrums;
  song.Sections.push_back(bridge);

  // Keeps first's Bell lead, chords and melody and adds the same verse as a flute counter line,
  // then replaces the arpeggio, bass and drums so the repeat is fuller than the first pass.
  Section again = first;
  again.Counter = verse;
  again.CounterVoice = I::Flute;
  again.CounterGain = 0.7f;
  again.Arpeggio = kFlowingArpeggio;
  again.ArpeggioGain = 0.7f;
  again.Bass = kDrivingBass;
  again.Drums = fullDrums;
  song.Sections.push_back(again);

  Section closing;
  closing.Bars = 4;
  closing.Chords = "F:4 Dm:4 Bb:4 F:4";
  closing.Melody = "C5:0.5 D5:0.5 F5:1 G5:1 A5:1 | A5:2 F5:2 | D5:1 F5:1 G5:2 | F5:4";
  closing.Lead = I::Bell;
  closing.Arpeggio = kEndingArpeggio;
  closing.Bass = kLongBass;
  closing.Drums = {{I::DrumLow, "o..............."}};
  song.Sections.push_back(closing);
  return song;
}

// Arranges first and renders second; looped and seed reach only the render settings, never the
// arrangement.
bool RenderSong(const Song& song, bool looped, uint32_t seed, CAudioBuffer& out, std::string* error) {
  CScore score(song.Bpm);
  // On failure it returns false before out is assigned, so the caller's buffer keeps its old
  // contents; error is passed through as given.
  if (!ArrangeSong(song, score, error)) return false;
  RenderSettings settings;
  settings.Looped = looped;
  settings.Seed = seed;
  // Assigned only after a successful arrangement, so a true result always comes with a rendered
  // buffer.
  out = score.Render(settings);
  return true;
}

}  // namespace ZEP::soundgen
