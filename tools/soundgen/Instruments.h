#pragma once
// The synthesised instruments. Each renders one note as a mono voice whose peak is about the
// velocity (0..1); the voice already holds its release and ring, so it may outlast the note.
#include <vector>

#include "Dsp.h"

namespace ZEP::soundgen {

enum class Instrument {
  Pluck,     // plucked zither string: bright attack, quickly mellowing partials
  Marimba,   // wooden bar: warm fundamental, short overtones, soft mallet
  Bell,      // small bell / celesta: slightly inharmonic, long ring
  Flute,     // bamboo flute: breathy attack with a scoop up to pitch, delayed vibrato
  Pad,       // warm detuned pad: slow swell and release
  Bass,      // round plucked bass
  Kick,      // soft low drum
  DrumLow,   // hand drum, low head
  DrumHigh,  // hand drum, high head
  Shaker,    // soft shaker
  WoodBlock, // small wooden knock
  Chime,     // high shimmering chime for section starts
};

// The note's frequency is ignored by the unpitched drums (they have their own tuning).
std::vector<float> RenderVoice(Instrument instrument, double hz, double seconds, float velocity, CRandom& random);

// Filtered noise whose band sweeps from one centre frequency to another, swelling and fading
// with a sine-shaped envelope: the whoosh of windows and flying tiles.
std::vector<float> RenderWhoosh(double seconds, double fromHz, double toHz, double q, float velocity, CRandom& random);

// A short knock of two hard surfaces (a tile put down or picked up); pitch scales the whole
// sound, so that several knocks of a clatter differ.
std::vector<float> RenderClack(double pitch, float velocity, CRandom& random);

}  // namespace ZEP::soundgen
