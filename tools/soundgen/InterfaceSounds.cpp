#include "InterfaceSounds.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>

#include "Dsp.h"
#include "Instruments.h"
#include "Reverb.h"

namespace ZEP::soundgen {

namespace {

using I = Instrument;

constexpr double kTailSeconds = 2.5;
// Rooms: a small one keeps clicks short, a larger one lets chimes ring.
constexpr double kSmallRoom = 0.2;
constexpr double kRoom = 0.5;

// Collects the voices of one clip with their reverb shares, then gives it its room, trims
// the silence after it and sets its loudness.
class CClip {
 public:
  // seconds is the time the notes take; the clip gets room for their rings and the room's tail.
  CClip(const std::string& name, double seconds, double roomSize)
      : Mix(1, SecondsToFrames(seconds + kTailSeconds)),
        Send(static_cast<size_t>(Mix.GetFrames()), 0.0f),
        Random(SeedFromName(name)),
        RoomSize(roomSize) {}

  CRandom& Dice() { return Random; }

  void Voice(const std::vector<float>& voice, double at, float gain, float send) {
    const int start = SecondsToFrames(at);
    Mix.MixVoice(voice, start, gain);
    for (size_t i = 0; i < voice.size() && start + i < Send.size(); ++i) Send[start + i] += voice[i] * gain * send;
  }
  void Note(Instrument instrument, double midi, double seconds, float velocity, double at, float gain, float send) {
    Voice(RenderVoice(instrument, MidiToHz(midi), seconds, velocity, Random), at, gain, send);
  }
  // Tiny high bell pings at random times of the window, on a major pentatonic scale above C7.
  void Sparkles(int count, double from, double to, float gain) {
    static const int kSteps[] = {0, 2, 4, 7, 9, 12, 14, 16};
    for (int i = 0; i < count; ++i) {
      double at = Random.Range(from, to);
      int midi = 96 + kSteps[static_cast<int>(Random.Uniform() * 8) % 8];
      Note(I::Bell, midi, 0.2, static_cast<float>(Random.Range(0.5, 1.0)), at, gain, 0.6f);
    }
  }

  CAudioBuffer Finish(float peak, float wet) {
    CReverb room(RoomSize, 0.5, 0.008);
    room.Apply(Send, Mix, wet);
    // Ends where the ring has faded to a thousandth of the peak (-60 dB).
    Mix.TrimSilence(Mix.Peak() * 0.001f);
    Mix.FadeOut(SecondsToFrames(0.03));
    Mix.Normalize(peak);
    return Mix;
  }

 private:
  CAudioBuffer Mix;
  std::vector<float> Send;
  CRandom Random;
  double RoomSize;
};

CAudioBuffer ButtonClick() {
  CClip clip("button_click", 0.2, kSmallRoom);
  clip.Note(I::WoodBlock, 88, 0.1, 0.8f, 0.0, 1.0f, 0.1f);  // E6
  clip.Note(I::Marimba, 88, 0.1, 0.3f, 0.0, 0.5f, 0.1f);
  return clip.Finish(0.45f, 0.8f);
}

CAudioBuffer CheckboxClick() {
  CClip clip("checkbox_click", 0.2, kSmallRoom);
  clip.Note(I::WoodBlock, 84, 0.1, 0.8f, 0.0, 1.0f, 0.1f);  // C6, then the latch a fourth higher
  clip.Note(I::WoodBlock, 89, 0.1, 0.5f, 0.035, 0.8f, 0.1f);
  return clip.Finish(0.45f, 0.8f);
}

CAudioBuffer OpenWindow() {
  CClip clip("open_window", 0.5, kRoom);
  clip.Voice(RenderWhoosh(0.35, 500.0, 2400.0, 1.2, 0.5f, clip.Dice()), 0.0, 1.0f, 0.3f);
  clip.Note(I::Bell, 81, 0.2, 0.5f, 0.10, 0.7f, 0.4f);  // A5
  clip.Note(I::Bell, 88, 0.2, 0.5f, 0.18, 0.7f, 0.4f);  // E6
  return clip.Finish(0.5f, 1.0f);
}

CAudioBuffer CloseWindow() {
  CClip clip("close_window", 0.5, kRoom);
  clip.Voice(RenderWhoosh(0.3, 2400.0, 500.0, 1.2, 0.5f, clip.Dice()), 0.0, 1.0f, 0.3f);
  clip.Note(I::Bell, 88, 0.2, 0.45f, 0.02, 0.7f, 0.4f);  // E6
  clip.Note(I::Bell, 81, 0.2, 0.45f, 0.10, 0.7f, 0.4f);  // A5
  return clip.Finish(0.45f, 1.0f);
}

CAudioBuffer TileSelect() {
  CClip clip("tile_select", 0.2, kSmallRoom);
  clip.Voice(RenderClack(1.0, 0.9f, clip.Dice()), 0.0, 1.0f, 0.15f);
  clip.Note(I::Marimba, 84, 0.1, 0.5f, 0.0, 0.35f, 0.2f);  // C6
  return clip.Finish(0.5f, 0.8f);
}

CAudioBuffer TileTake() {
  CClip clip("tile_take", 0.5, kRoom);
  clip.Voice(RenderClack(1.1, 0.6f, clip.Dice()), 0.0, 0.7f, 0.15f);
  clip.Note(I::Marimba, 79, 0.5, 0.7f, 0.02, 1.0f, 0.3f);  // G5
  clip.Note(I::Marimba, 86, 0.6, 0.6f, 0.09, 0.9f, 0.3f);  // D6
  clip.Note(I::Bell, 91, 0.2, 0.4f, 0.09, 0.25f, 0.5f);    // G6
  return clip.Finish(0.55f, 1.0f);
}

CAudioBuffer TileFly() {
  CClip clip("tile_fly", 0.5, kRoom);
  clip.Voice(RenderWhoosh(0.45, 700.0, 1800.0, 1.5, 0.6f, clip.Dice()), 0.0, 1.0f, 0.3f);
  clip.Voice(RenderWhoosh(0.45, 1400.0, 3000.0, 2.0, 0.25f, clip.Dice()), 0.02, 1.0f, 0.3f);
  return clip.Finish(0.45f, 0.9f);
}

CAudioBuffer ShuffleReady() {
  CClip clip("shuffle_ready", 0.8, kRoom);
  clip.Note(I::Pad, 74, 0.5, 0.4f, 0.0, 0.5f, 0.4f);  // D5 under the bells
  clip.Note(I::Bell, 86, 0.3, 0.6f, 0.00, 0.7f, 0.4f);  // D6
  clip.Note(I::Bell, 90, 0.3, 0.6f, 0.09, 0.7f, 0.4f);  // F#6
  clip.Note(I::Bell, 93, 0.5, 0.7f, 0.18, 0.7f, 0.4f);  // A6
  clip.Sparkles(6, 0.2, 0.7, 0.12f);
  return clip.Finish(0.6f, 1.0f);
}

CAudioBuffer ShuffleUse() {
  CClip clip("shuffle_use", 0.6, kSmallRoom);
  clip.Voice(RenderWhoosh(0.55, 400.0, 1500.0, 1.0, 0.35f, clip.Dice()), 0.0, 1.0f, 0.3f);
  std::vector<double> times;
  for (int i = 0; i < 10; ++i) times.push_back(clip.Dice().Range(0.0, 0.45));
  std::sort(times.begin(), times.end());
  for (size_t i = 0; i < times.size(); ++i) {
    float velocity = 0.8f - 0.04f * i;
    clip.Voice(RenderClack(clip.Dice().Range(0.8, 1.25), velocity, clip.Dice()), times[i], 0.8f, 0.15f);
  }
  return clip.Finish(0.5f, 0.8f);
}

CAudioBuffer Error() {
  CClip clip("error", 0.4, kSmallRoom);
  // A soft falling fourth, each note doubled an octave below.
  clip.Note(I::Marimba, 69, 0.2, 0.8f, 0.0, 1.0f, 0.2f);   // A4
  clip.Note(I::Marimba, 57, 0.2, 0.6f, 0.0, 0.4f, 0.2f);
  clip.Note(I::Marimba, 64, 0.25, 0.8f, 0.13, 1.0f, 0.2f);  // E4
  clip.Note(I::Marimba, 52, 0.25, 0.6f, 0.13, 0.4f, 0.2f);
  return clip.Finish(0.55f, 0.8f);
}

CAudioBuffer Trophy() {
  CClip clip("trophy", 1.5, kRoom);
  const int run[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i) {
    clip.Note(I::Pluck, run[i], 0.3, 0.6f, 0.08 * i, 0.6f, 0.3f);
    clip.Note(I::Bell, run[i], 0.3, 0.55f, 0.08 * i, 0.5f, 0.4f);
  }
  for (int midi : {60, 64, 67, 72}) clip.Note(I::Pad, midi, 1.0, 0.5f, 0.3, 0.35f, 0.5f);
  for (int midi : {84, 88, 91}) clip.Note(I::Bell, midi, 0.8, 0.5f, 0.36, 0.35f, 0.5f);
  clip.Sparkles(10, 0.36, 1.4, 0.1f);
  return clip.Finish(0.7f, 1.0f);
}

// The level jingles: a rising G major arpeggio, then one rising bell "star" per star earned.
CAudioBuffer LevelJingle(const std::string& name, int stars) {
  CClip clip(name, 1.5, kRoom);
  const int run[] = {67, 71, 74, 79, 83};  // G4 B4 D5 G5 B5
  const int steps = 2 + stars;
  for (int i = 0; i < steps; ++i) clip.Note(I::Pluck, run[i], 0.3, 0.65f, 0.09 * i, 0.7f, 0.3f);
  const double settle = 0.09 * steps;
  for (int midi : {55, 59, 62, 67}) clip.Note(I::Pad, midi, settle + 0.2 * stars + 0.3, 0.4f, 0.0, 0.3f, 0.5f);
  const int starNotes[] = {86, 91, 95};  // D6 G6 B6
  for (int star = 0; star < stars; ++star) {
    double at = settle + 0.2 * star;
    clip.Note(I::Bell, starNotes[star], 0.5, 0.7f, at, 0.7f, 0.45f);
    clip.Sparkles(3, at, at + 0.3, 0.1f);
  }
  return clip.Finish(0.65f, 1.0f);
}


// The comics' page sounds: a short scene in sound under each story page.

// A moment found: a chord of six bells rising from `at`, a pad of four notes under it for
// `padSeconds`, a chime and sparkles after.
void RisingBells(CClip& clip, const std::array<int, 6>& chord, const std::array<int, 4>& pad, double at, double padSeconds,
                 int chime) {
  for (int i = 0; i < 6; ++i) clip.Note(I::Bell, chord[static_cast<size_t>(i)], 0.6, 0.6f, at + 0.1 * i, 0.55f, 0.5f);
  for (int midi : pad) clip.Note(I::Pad, midi, padSeconds, 0.45f, at, 0.35f, 0.5f);
  clip.Note(I::Chime, chime, 0.8, 0.5f, 1.1, 0.3f, 0.6f);
  clip.Sparkles(10, at + 0.1, 2.2, 0.1f);
}

// Dawn on the peak: a warm pad and a slow flute line over a zither, with a bell at the end.
CAudioBuffer ComicsDawn() {
  CClip clip("comics_dawn", 3.6, kRoom);
  for (int midi : {50, 57, 62, 66}) clip.Note(I::Pad, midi, 3.2, 0.45f, 0.0, 0.35f, 0.5f);  // D major
  const int line[] = {74, 76, 78, 81, 78};  // D5 E5 F#5 A5 F#5
  const double at[] = {0.3, 0.9, 1.4, 1.9, 2.6};
  for (int i = 0; i < 5; ++i) clip.Note(I::Flute, line[i], i == 4 ? 0.9 : 0.5, 0.6f, at[i], 0.6f, 0.4f);
  for (int i = 0; i < 6; ++i) clip.Note(I::Pluck, 62 + (i % 3) * 4, 0.4, 0.4f, 0.2 + 0.5 * i, 0.3f, 0.3f);
  clip.Note(I::Bell, 86, 0.6, 0.5f, 3.0, 0.4f, 0.5f);
  return clip.Finish(0.6f, 1.0f);
}

// The night wind: gusts rising and falling, tiles knocking, a low drum of thunder.
CAudioBuffer ComicsStorm() {
  CClip clip("comics_storm", 3.5, kRoom);
  clip.Voice(RenderWhoosh(1.4, 200.0, 1400.0, 0.8, 0.7f, clip.Dice()), 0.0, 1.0f, 0.4f);
  clip.Voice(RenderWhoosh(1.2, 1600.0, 300.0, 0.9, 0.6f, clip.Dice()), 1.1, 1.0f, 0.4f);
  clip.Voice(RenderWhoosh(1.3, 300.0, 2200.0, 1.1, 0.5f, clip.Dice()), 2.0, 0.9f, 0.4f);
  clip.Note(I::Kick, 36, 0.8, 0.9f, 0.5, 0.9f, 0.5f);
  clip.Note(I::DrumLow, 40, 0.8, 0.7f, 0.62, 0.6f, 0.5f);
  for (int i = 0; i < 14; ++i) {
    const double at = clip.Dice().Range(0.8, 2.8);
    const double pitch = clip.Dice().Range(0.8, 1.3);
    clip.Voice(RenderClack(pitch, 0.6f, clip.Dice()), at, 0.5f, 0.3f);
  }
  return clip.Finish(0.65f, 1.0f);
}

// The tiles falling across the lands: falling bell runs like shooting stars, with sparkles.
CAudioBuffer ComicsScatter() {
  CClip clip("comics_scatter", 3.0, kRoom);
  const int run[] = {96, 93, 91, 88, 86, 84, 81, 79};
  for (int star = 0; star < 3; ++star)
    for (int i = 0; i < 8; ++i) clip.Note(I::Bell, run[i] - star * 5, 0.25, 0.5f, star * 0.8 + i * 0.06, 0.4f, 0.5f);
  for (int midi : {55, 62, 67}) clip.Note(I::Pad, midi, 2.6, 0.35f, 0.0, 0.3f, 0.5f);
  clip.Sparkles(14, 0.0, 2.6, 0.1f);
  return clip.Finish(0.6f, 1.0f);
}

// The journey begins: a walking rhythm on hand drums under a bright zither tune.
CAudioBuffer ComicsJourney() {
  CClip clip("comics_journey", 3.4, kRoom);
  const int tune[] = {67, 69, 71, 74, 76, 74, 71, 79};  // G pentatonic, rising to G5
  for (int i = 0; i < 8; ++i) clip.Note(I::Pluck, tune[i], 0.35, 0.65f, 0.2 + 0.36 * i, 0.7f, 0.3f);
  for (int beat = 0; beat < 9; ++beat) {
    clip.Note(beat % 2 == 0 ? I::DrumLow : I::DrumHigh, beat % 2 == 0 ? 45 : 52, 0.2, 0.5f, 0.2 + 0.36 * beat, 0.5f, 0.2f);
    clip.Note(I::Shaker, 80, 0.1, 0.3f, 0.38 + 0.36 * beat, 0.25f, 0.2f);
  }
  for (int midi : {55, 62, 67, 71}) clip.Note(I::Pad, midi, 0.8, 0.4f, 3.1, 0.35f, 0.5f);
  return clip.Finish(0.6f, 1.0f);
}

// The last pair found: two tile knocks, then a rising chord of bells.
CAudioBuffer ComicsLastPair() {
  CClip clip("comics_last_pair", 2.6, kRoom);
  clip.Voice(RenderClack(1.0, 0.8f, clip.Dice()), 0.0, 0.8f, 0.2f);
  clip.Voice(RenderClack(1.1, 0.8f, clip.Dice()), 0.25, 0.8f, 0.2f);
  RisingBells(clip, {69, 73, 76, 81, 85, 88}, {57, 64, 69, 73}, 0.5, 1.6, 93);  // A major
  return clip.Finish(0.65f, 1.0f);
}

// The way home across the lake: oars dipping in slow swells, a calm low flute under the moon.
CAudioBuffer ComicsLake() {
  CClip clip("comics_lake", 3.8, kRoom);
  for (int stroke = 0; stroke < 3; ++stroke)
    clip.Voice(RenderWhoosh(0.7, 250.0, 700.0, 0.7, 0.35f, clip.Dice()), 0.1 + 1.2 * stroke, 0.8f, 0.4f);
  for (int midi : {45, 52, 57, 60}) clip.Note(I::Pad, midi, 3.4, 0.4f, 0.0, 0.35f, 0.5f);  // A minor
  const int line[] = {69, 72, 74, 76, 72, 69};
  for (int i = 0; i < 6; ++i) clip.Note(I::Flute, line[i], 0.55, 0.55f, 0.4 + 0.52 * i, 0.55f, 0.5f);
  clip.Note(I::Bell, 81, 0.6, 0.4f, 3.4, 0.35f, 0.6f);
  return clip.Finish(0.55f, 1.0f);
}

// The tiles come home: a cascade of tiles settling on the table, then a warm resolving chord.
CAudioBuffer ComicsHomecoming() {
  CClip clip("comics_homecoming", 3.0, kRoom);
  std::vector<double> times;
  for (int i = 0; i < 18; ++i) times.push_back(clip.Dice().Range(0.0, 1.1));
  std::sort(times.begin(), times.end());
  for (size_t i = 0; i < times.size(); ++i) {
    const double pitch = clip.Dice().Range(0.85, 1.2);
    clip.Voice(RenderClack(pitch, 0.75f - 0.02f * i, clip.Dice()), times[i], 0.7f, 0.2f);
  }
  for (int midi : {60, 64, 67, 72}) clip.Note(I::Pad, midi, 1.8, 0.5f, 1.1, 0.4f, 0.5f);
  const int run[] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i) clip.Note(I::Marimba, run[i], 0.4, 0.6f, 1.1 + 0.1 * i, 0.6f, 0.3f);
  clip.Sparkles(8, 1.4, 2.6, 0.1f);
  return clip.Finish(0.65f, 1.0f);
}

// The lantern festival: a festive drum and zither dance with bursts of bells for the fireworks.
CAudioBuffer ComicsLanterns() {
  CClip clip("comics_lanterns", 4.0, kRoom);
  const int tune[] = {72, 74, 76, 79, 81, 79, 76, 79, 84};
  for (int i = 0; i < 9; ++i) clip.Note(I::Pluck, tune[i], 0.3, 0.7f, 0.1 + 0.3 * i, 0.7f, 0.3f);
  for (int beat = 0; beat < 12; ++beat)
    clip.Note(beat % 4 == 0 ? I::DrumLow : I::DrumHigh, beat % 4 == 0 ? 43 : 50, 0.2, 0.55f, 0.1 + 0.3 * beat, 0.45f, 0.2f);
  for (double burst : {1.0, 2.2, 3.2}) {
    clip.Note(I::Kick, 33, 0.5, 0.5f, burst, 0.4f, 0.6f);
    clip.Sparkles(8, burst, burst + 0.6, 0.12f);
  }
  for (int midi : {60, 64, 67, 72}) clip.Note(I::Pad, midi, 1.2, 0.45f, 2.8, 0.35f, 0.5f);
  return clip.Finish(0.65f, 1.0f);
}

// The nonograms edition's page sounds.

// The night rain: a hiss of rain with its patter, gusts of wind and a roll of thunder.
CAudioBuffer ComicsRain() {
  CClip clip("comics_rain", 3.6, kRoom);
  clip.Voice(RenderWhoosh(3.4, 3000.0, 4200.0, 0.6, 0.35f, clip.Dice()), 0.0, 1.0f, 0.3f);
  clip.Voice(RenderWhoosh(1.5, 250.0, 1200.0, 0.8, 0.6f, clip.Dice()), 0.2, 1.0f, 0.4f);
  clip.Voice(RenderWhoosh(1.4, 1300.0, 300.0, 0.9, 0.5f, clip.Dice()), 1.6, 1.0f, 0.4f);
  clip.Note(I::Kick, 34, 1.0, 0.9f, 0.9, 0.9f, 0.6f);
  clip.Note(I::DrumLow, 38, 0.8, 0.6f, 1.05, 0.6f, 0.6f);
  clip.Note(I::Kick, 31, 1.0, 0.6f, 1.3, 0.6f, 0.7f);
  for (int i = 0; i < 48; ++i) {
    const double at = clip.Dice().Range(0.0, 3.3);
    const double pitch = clip.Dice().Range(3500.0, 6500.0);
    clip.Voice(RenderWhoosh(0.05, pitch, pitch * 0.8, 3.0, 0.25f, clip.Dice()), at, 0.6f, 0.2f);
  }
  return clip.Finish(0.6f, 1.0f);
}

// Only the numbers left: a thoughtful wooden counting figure, one, two, three, rising each time,
// over a soft pad, and a bell when the idea comes.
CAudioBuffer ComicsNumbers() {
  CClip clip("comics_numbers", 3.4, kRoom);
  for (int midi : {50, 57, 60, 65}) clip.Note(I::Pad, midi, 3.0, 0.4f, 0.0, 0.3f, 0.5f);  // D minor
  const int counts[3][3] = {{62, 65, 69}, {64, 67, 71}, {65, 69, 72}};
  for (int bar = 0; bar < 3; ++bar)
    for (int i = 0; i < 3; ++i) clip.Note(I::Marimba, counts[bar][i], 0.3, 0.55f + 0.05f * i, 0.2 + bar * 0.9 + i * 0.22, 0.6f, 0.3f);
  for (int i = 0; i < 3; ++i) clip.Note(I::WoodBlock, 76, 0.1, 0.3f, 0.2 + i * 0.9, 0.2f, 0.2f);
  clip.Note(I::Bell, 84, 0.6, 0.55f, 2.9, 0.45f, 0.5f);
  clip.Note(I::Bell, 88, 0.6, 0.45f, 3.05, 0.35f, 0.5f);
  return clip.Finish(0.55f, 1.0f);
}

// The last square: a soft stroke of the brush, then a rising chord of bells and a chime.
CAudioBuffer ComicsLastSquare() {
  CClip clip("comics_last_square", 2.8, kRoom);
  clip.Voice(RenderWhoosh(0.35, 900.0, 2000.0, 1.2, 0.35f, clip.Dice()), 0.0, 0.8f, 0.2f);
  RisingBells(clip, {67, 71, 74, 79, 83, 86}, {55, 62, 67, 71}, 0.45, 1.8, 91);  // G major
  return clip.Finish(0.65f, 1.0f);
}

// Every picture shines again: bell runs rising like the pictures out of the book, a marimba
// answer and a warm chord.
CAudioBuffer ComicsPictures() {
  CClip clip("comics_pictures", 3.2, kRoom);
  const int run[] = {72, 76, 79, 84, 88, 91};
  for (int wave = 0; wave < 3; ++wave)
    for (int i = 0; i < 6; ++i) clip.Note(I::Bell, run[i] + wave * 2, 0.3, 0.5f, wave * 0.7 + i * 0.07, 0.4f, 0.5f);
  const int answer[] = {67, 72, 76, 79};
  for (int i = 0; i < 4; ++i) clip.Note(I::Marimba, answer[i], 0.4, 0.6f, 2.1 + 0.12 * i, 0.55f, 0.3f);
  for (int midi : {48, 55, 64, 67}) clip.Note(I::Pad, midi, 2.8, 0.45f, 0.0, 0.35f, 0.5f);
  clip.Sparkles(12, 0.3, 2.8, 0.1f);
  return clip.Finish(0.6f, 1.0f);
}

}  // namespace

bool RenderInterfaceSound(const std::string& name, CAudioBuffer& out) {
  static const std::map<std::string, std::function<CAudioBuffer()>> kRenders = {
      {"button_click", ButtonClick},
      {"checkbox_click", CheckboxClick},
      {"open_window", OpenWindow},
      {"close_window", CloseWindow},
      {"tile_select", TileSelect},
      {"tile_take", TileTake},
      {"tile_fly", TileFly},
      {"shuffle_ready", ShuffleReady},
      {"shuffle_use", ShuffleUse},
      {"error", Error},
      {"trophy", Trophy},
      {"level_1", [] { return LevelJingle("level_1", 1); }},
      {"level_2", [] { return LevelJingle("level_2", 2); }},
      {"level_3", [] { return LevelJingle("level_3", 3); }},
      {"comics_dawn", ComicsDawn},
      {"comics_storm", ComicsStorm},
      {"comics_scatter", ComicsScatter},
      {"comics_journey", ComicsJourney},
      {"comics_last_pair", ComicsLastPair},
      {"comics_lake", ComicsLake},
      {"comics_homecoming", ComicsHomecoming},
      {"comics_lanterns", ComicsLanterns},
      {"comics_rain", ComicsRain},
      {"comics_numbers", ComicsNumbers},
      {"comics_last_square", ComicsLastSquare},
      {"comics_pictures", ComicsPictures},
  };
  auto found = kRenders.find(name);
  if (found == kRenders.end()) return false;
  out = found->second();
  return true;
}

}  // namespace ZEP::soundgen
