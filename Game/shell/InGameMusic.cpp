/*
 * Plays background music from a track list named in the configuration. Load reads the list once,
 * through GetInGameMusic's lazy singleton. Play draws a random track, optionally avoiding one, and
 * remembers it. Update starts a new track once the last one has ended, and StopAll stops every
 * listed track and clears that state.
 */
#include "shell/InGameMusic.h"

#include "ZEP/Application.h"
#include "ZEP/Random.h"
#include "ZEP/Sound.h"

using ZEP::g_Application;

void CInGameMusic::Load() {
  // Clears the list so a second Load does not append to the first.
  TrackCount = 0;
  TrackNames.clear();
  std::string path;
  g_Application->Config.GetString(kConfigKey, &path);
  Playing = false;
  LastTrack = kNoTrack;
  // With no path there are no tracks, so Play does nothing.
  if (!path.empty()) LoadList(path);
}

void CInGameMusic::LoadList(const std::string& path) {
  ZEP::CXMLResource* file = g_Application->Resources.GetXML(path);
  if (file == nullptr) return;
  pugi::xml_node root = file->Document.document_element();
  // The first child whatever its name, then its siblings named "object".
  for (pugi::xml_node track = root.first_child(); track; track = track.next_sibling("object")) {
    if (track.type() != pugi::node_element) continue;
    TrackNames.push_back(track.attribute("name").as_string());
    ++TrackCount;
  }
  file->Release();
}

void CInGameMusic::Play(int avoid) {
  ZEP::CSoundManager& sounds = g_Application->SoundManager;
  // With no track to avoid, a track that is still playing is left alone.
  if (avoid == kNoTrack && LastTrack != kNoTrack && sounds.IsPlaying(TrackNames[LastTrack])) return;
  if (TrackCount <= 0) return;
  Playing = true;
  int index = ZEP::Random() % TrackCount;
  // With one track there is no other to draw: it plays again.
  if (TrackCount > 1)
    while (index == avoid) index = ZEP::Random() % TrackCount;
  sounds.Play(TrackNames[index]);
  LastTrack = index;
}

// Returns the number of listed tracks, whether or not any was playing.
int CInGameMusic::StopAll() {
  LastTrack = kNoTrack;
  Playing = false;
  ZEP::CSoundManager& sounds = g_Application->SoundManager;
  for (const std::string& name : TrackNames) {
    if (!sounds.IsPlaying(name)) continue;
    if (ZEP::CSound* sound = sounds.FindSound(name)) sound->Stop();
  }
  return TrackCount;
}

bool CInGameMusic::HasTrackEnded() {
  return Playing && LastTrack != kNoTrack && !g_Application->SoundManager.IsPlaying(TrackNames[LastTrack]);
}

void CInGameMusic::Update() {
  // The track that just ended is passed as the one to avoid, so a list of two or more never plays
  // the same track twice in a row.
  if (HasTrackEnded()) Play(LastTrack);
}

CInGameMusic* GetInGameMusic() {
  // Made and loaded on the first call only, so that call must come after the configuration is
  // loaded.
  static CInGameMusic* instance = nullptr;
  if (instance == nullptr) {
    instance = new CInGameMusic();
    instance->Load();
  }
  return instance;
}
