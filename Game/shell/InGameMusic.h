#pragma once
// The background music of the levels: a list of tracks named in the file that the configuration
// key "in_game_music_xml" gives, one drawn at random when a level starts and, whenever a track
// has ended, another one that differs from the track just heard. The tracks are sounds of the
// sound list (group "music", streamed, not looped, so that they end).
//
// Callers: the title stops the playlist (StopAll); a level start calls Play(-1), which keeps a
// track that still plays; every frame of a game scene calls Update, which plays the next track
// when the current one has ended.
//
// Playlist file: a root of any name whose first child (any name) and following "object" siblings
// each name a track in "name": <music><object name="ingame_1"/><object name="ingame_2"/></music>.
#include <string>
#include <vector>

class CInGameMusic {
 public:
  static constexpr const char* kConfigKey = "in_game_music_xml";
  static constexpr int kNoTrack = -1;

  // Empty list, not playing, no track.
  CInGameMusic() = default;

  // Forgets the list, reads the path from the configuration and, when there is one, the list.
  void Load();
  // Appends the tracks of the playlist file.
  void LoadList(const std::string& path);
  // With -1: nothing while the last track still plays or is paused. Otherwise the playlist is on
  // and a random track other than `avoid` starts (a list of one track plays that track again;
  // an empty list does nothing and leaves the playlist off).
  void Play(int avoid);
  // Stops every listed track that plays or is paused; the playlist is off and has no track.
  // Returns the number of tracks.
  int StopAll();
  // Whether the playlist is on, has started a track, and that track no longer plays.
  bool HasTrackEnded();
  // A game scene's frame: the next track when the last one has ended.
  void Update();

  bool IsPlaying() const { return Playing; }
  int GetLastTrack() const { return LastTrack; }
  int GetTrackCount() const { return TrackCount; }
  const std::vector<std::string>& GetTrackNames() const { return TrackNames; }

 private:
  int TrackCount = 0;
  bool Playing = false;
  std::vector<std::string> TrackNames;
  int LastTrack = kNoTrack;
};

// The one playlist, made and loaded on first use.
CInGameMusic* GetInGameMusic();
