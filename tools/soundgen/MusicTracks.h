#pragma once
// The game's music: the title theme and the tracks played during levels, written as songs for
// the arranger.
#include <cstdint>
#include <string>

#include "Arranger.h"
#include "AudioBuffer.h"

namespace ZEP::soundgen {

// D major, calm and open; ends on the dominant so that its loop falls back onto the tonic.
Song TitleSong();
// G major, a plucked zither over marimba, then the flute.
Song GardenSong();
// A minor, slow, a flute over flowing marimba.
Song RiverSong();
// F major, a little livelier, bells and flute with a wood block.
Song LanternsSong();

// Arranges and renders a song as stereo; a looped song has its tail folded onto its start.
bool RenderSong(const Song& song, bool looped, uint32_t seed, CAudioBuffer& out, std::string* error);

}  // namespace ZEP::soundgen
