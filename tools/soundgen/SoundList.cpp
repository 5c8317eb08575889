#include "SoundList.h"

#include <cstdio>

#include "Dsp.h"
#include "InterfaceSounds.h"
#include "MusicTracks.h"

namespace ZEP::soundgen {

namespace {

const char* const kMusicGroup = "music";

// The in-game tracks do not loop: the game's playlist starts another track when one has ended.
// The title theme loops for as long as the title is shown. The level fanfares and the comics' page
// sounds last seconds and play once in a long while, so they are streamed like the music: they
// take memory only while they play, where a decoded copy would be held for the whole run.
const std::vector<SoundEntry> kCatalogue = {
    {"button_click", "sounds", 0.8f, false, false},
    {"checkbox_click", "sounds", 0.8f, false, false},
    {"open_window", "sounds", 0.8f, false, false},
    {"close_window", "sounds", 0.8f, false, false},
    {"tile_select", "sounds", 0.9f, false, false},
    {"tile_take", "sounds", 0.9f, false, false},
    {"tile_fly", "sounds", 0.8f, false, false},
    {"shuffle_ready", "sounds", 0.9f, false, false},
    {"shuffle_use", "sounds", 0.9f, false, false},
    {"error", "sounds", 0.9f, false, false},
    {"trophy", "sounds", 1.0f, false, false},
    {"level_1", "sounds", 1.0f, true, false},
    {"level_2", "sounds", 1.0f, true, false},
    {"level_3", "sounds", 1.0f, true, false},
    {"title", kMusicGroup, 0.7f, true, true},
    {"ingame_1", kMusicGroup, 0.6f, true, false},
    {"ingame_2", kMusicGroup, 0.6f, true, false},
    {"ingame_3", kMusicGroup, 0.6f, true, false},
    // The comics' page sounds, one per story page.
    {"comics_dawn", "sounds", 0.8f, true, false},
    {"comics_storm", "sounds", 0.8f, true, false},
    {"comics_scatter", "sounds", 0.8f, true, false},
    {"comics_journey", "sounds", 0.8f, true, false},
    {"comics_last_pair", "sounds", 0.8f, true, false},
    {"comics_lake", "sounds", 0.8f, true, false},
    {"comics_homecoming", "sounds", 0.8f, true, false},
    {"comics_lanterns", "sounds", 0.8f, true, false},
    // The nonograms edition's own story pages.
    {"comics_rain", "sounds", 0.8f, true, false},
    {"comics_numbers", "sounds", 0.8f, true, false},
    {"comics_last_square", "sounds", 0.8f, true, false},
    {"comics_pictures", "sounds", 0.8f, true, false},
};

bool IsMusic(const SoundEntry& entry) { return entry.Group == kMusicGroup; }

}  // namespace

const std::vector<SoundEntry>& SoundCatalogue() { return kCatalogue; }

const SoundEntry* FindSound(const std::string& name) {
  for (const SoundEntry& entry : kCatalogue) {
    if (entry.Name == name) return &entry;
  }
  return nullptr;
}

std::string SoundPath(const SoundEntry& entry) {
  return (IsMusic(entry) ? "music/" : "sounds/") + entry.Name + ".ogg";
}

float SoundQuality(const SoundEntry& entry) { return IsMusic(entry) ? 0.3f : 0.4f; }

bool RenderSound(const SoundEntry& entry, CAudioBuffer& out, std::string* error) {
  if (!IsMusic(entry)) {
    if (RenderInterfaceSound(entry.Name, out)) return true;
    if (error) *error = "no interface sound named " + entry.Name;
    return false;
  }
  Song song;
  if (entry.Name == "title") song = TitleSong();
  else if (entry.Name == "ingame_1") song = GardenSong();
  else if (entry.Name == "ingame_2") song = RiverSong();
  else if (entry.Name == "ingame_3") song = LanternsSong();
  else {
    if (error) *error = "no song named " + entry.Name;
    return false;
  }
  if (!RenderSong(song, entry.Looped, SeedFromName(entry.Name), out, error)) {
    if (error) *error = entry.Name + ": " + *error;
    return false;
  }
  return true;
}

std::string SoundListXml() {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<sounds>\n";
  for (const SoundEntry& entry : kCatalogue) {
    char line[512];
    std::snprintf(line, sizeof line,
                  "  <sound name=\"%s\" volume=\"%.2f\" path=\"%s\" streamed=\"%s\" looped=\"%s\" group=\"%s\"/>\n",
                  entry.Name.c_str(), entry.Volume, SoundPath(entry).c_str(), entry.Streamed ? "true" : "false",
                  entry.Looped ? "true" : "false", entry.Group.c_str());
    xml += line;
  }
  xml += "</sounds>\n";
  return xml;
}

}  // namespace ZEP::soundgen
