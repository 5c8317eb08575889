#pragma once
// Every sound the generator makes, with the settings the game's sound list gives it, and the
// writer of that list ("xml/sounds.xml").
#include <string>
#include <vector>

#include "AudioBuffer.h"

namespace ZEP::soundgen {

struct SoundEntry {
  std::string Name;
  std::string Group;  // "sounds" or "music"
  float Volume;
  bool Streamed;
  bool Looped;
};

// In the order of the sound list.
const std::vector<SoundEntry>& SoundCatalogue();
const SoundEntry* FindSound(const std::string& name);

// The content path of the sound's file: "sounds/<name>.ogg", or "music/<name>.ogg" for music.
std::string SoundPath(const SoundEntry& entry);
// The encoder quality of the sound's file.
float SoundQuality(const SoundEntry& entry);

// Renders the sound: mono for the interface, stereo for music.
bool RenderSound(const SoundEntry& entry, CAudioBuffer& out, std::string* error);

// The text of the sound list naming every sound of the catalogue.
std::string SoundListXml();

}  // namespace ZEP::soundgen
