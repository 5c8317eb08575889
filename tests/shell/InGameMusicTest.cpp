// The levels' playlist on a real OpenAL device (the null driver) with the short fixture sounds:
// two tracks alternate as each ends, the title's stop and the next level's draw, a level start
// that keeps a playing track, one-track and empty lists, and the game's own playlist.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ZEP/Random.h"
#include "support/TestApplication.h"
#include "shell/InGameMusic.h"
#include "support/SoundTestSupport.h"

using namespace ZEP;

namespace {

const bool kNullDriverChosen = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

class InGameMusicTest : public zeptest::SoundTest {
 protected:
  void SetUp() override {
    zeptest::SoundTest::SetUp();
    Start();
    SeedRandom(17);
  }
  void TearDown() override {
    Music().StopAll();
    zeptest::SoundTest::TearDown();
  }

  // The playlist as the game has it, read again from the given list.
  CInGameMusic& Music(const std::string& list) {
    zeptest::ParseConfig(App, "<element id=\"in_game_music_xml\" type=\"string\" value=\"" + list + "\"/>");
    GetInGameMusic()->Load();
    return *GetInGameMusic();
  }
  CInGameMusic& Music() { return *GetInGameMusic(); }

  std::string Current() {
    const int last = Music().GetLastTrack();
    return last < 0 ? "" : Music().GetTrackNames()[last];
  }
};

TEST_F(InGameMusicTest, TwoTracksAlternateAsEachOneEnds) {
  ASSERT_TRUE(kNullDriverChosen);
  CInGameMusic& music = Music("music/two.xml");
  ASSERT_EQ(music.GetTrackCount(), 2);
  music.Play(CInGameMusic::kNoTrack);
  EXPECT_TRUE(music.IsPlaying());
  std::string track = Current();
  ASSERT_TRUE(Sounds().IsPlaying(track));
  for (int change = 0; change < 4; ++change) {
    // The 0.2 s tone ends by itself; the scene's frame then starts the other one.
    ASSERT_TRUE(zeptest::UpdateUntil(Sounds(), [&] { return !Sounds().IsPlaying(track); }));
    EXPECT_TRUE(music.HasTrackEnded());
    music.Update();
    EXPECT_NE(Current(), track) << "after " << track;
    EXPECT_TRUE(Sounds().IsPlaying(Current()));
    track = Current();
  }
}

TEST_F(InGameMusicTest, TheTitleStopsThePlaylistAndTheNextLevelDrawsAgain) {
  CInGameMusic& music = Music("music/two.xml");
  music.Play(CInGameMusic::kNoTrack);
  const std::string first = Current();
  // A level started while the track still plays keeps it.
  music.Play(CInGameMusic::kNoTrack);
  EXPECT_EQ(Current(), first);
  EXPECT_TRUE(Sounds().IsPlaying(first));

  EXPECT_EQ(music.StopAll(), 2);
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_EQ(music.GetLastTrack(), CInGameMusic::kNoTrack);
  EXPECT_FALSE(Sounds().IsPlaying("beep"));
  EXPECT_FALSE(Sounds().IsPlaying("song"));
  // Stopped, the scene's frames start nothing.
  music.Update();
  EXPECT_FALSE(Sounds().IsPlaying("beep") || Sounds().IsPlaying("song"));

  // The next level draws from the whole list again: over several starts both tracks come up.
  std::vector<std::string> drawn;
  for (int level = 0; level < 12; ++level) {
    music.Play(CInGameMusic::kNoTrack);
    drawn.push_back(Current());
    music.StopAll();
  }
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), "beep"), drawn.end());
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), "song"), drawn.end());
}

TEST_F(InGameMusicTest, AOneTrackListPlaysItsTrackAgain) {
  CInGameMusic& music = Music("music/one.xml");
  ASSERT_EQ(music.GetTrackNames(), std::vector<std::string>{"beep"});
  music.Play(CInGameMusic::kNoTrack);
  ASSERT_TRUE(zeptest::UpdateUntil(Sounds(), [&] { return !Sounds().IsPlaying("beep"); }));
  // Avoiding the only track would never end: it is played again.
  music.Update();
  EXPECT_EQ(music.GetLastTrack(), 0);
  EXPECT_TRUE(Sounds().IsPlaying("beep"));
}

TEST_F(InGameMusicTest, AnEmptyListOrNoListDoesNothing) {
  for (const char* list : {"music/empty.xml", "", "music/missing.xml"}) {
    SCOPED_TRACE(list);
    CInGameMusic& music = Music(list);
    EXPECT_EQ(music.GetTrackCount(), 0);
    music.Play(CInGameMusic::kNoTrack);
    music.Play(0);
    music.Update();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(music.GetLastTrack(), CInGameMusic::kNoTrack);
    EXPECT_EQ(music.StopAll(), 0);
  }
}

TEST_F(InGameMusicTest, TheFirstChildAndTheObjectsAreTracksAndAnUnknownOnePlaysNothing) {
  CInGameMusic& music = Music("music/names.xml");
  EXPECT_EQ(music.GetTrackNames(), (std::vector<std::string>{"beep", "nowhere", "", "song"}));
  EXPECT_EQ(music.GetTrackCount(), 4);
  // Drawn like any other, an unknown name plays nothing and the next frame draws again.
  int silent = 0;
  for (int frame = 0; frame < 40; ++frame) {
    music.Play(music.GetLastTrack());
    if (!Sounds().IsPlaying(Current())) {
      ++silent;
      EXPECT_TRUE(music.HasTrackEnded());
    }
    music.StopAll();
    music.Play(CInGameMusic::kNoTrack);
    music.StopAll();
  }
  EXPECT_GT(silent, 0);
}

TEST_F(InGameMusicTest, TheGamesPlaylistNamesThreeStreamedTracksThatEnd) {
  App->Environment.ResourcesPath = std::string(ZEP_SOURCE_DIR) + "/Resources/";
  ASSERT_TRUE(App->Config.LoadFromXML("xml/config.xml"));
  ASSERT_TRUE(Sounds().LoadSounds("xml/sounds.xml"));
  GetInGameMusic()->Load();
  CInGameMusic& music = Music();
  ASSERT_EQ(music.GetTrackNames(), (std::vector<std::string>{"ingame_1", "ingame_2", "ingame_3"}));
  for (const std::string& name : music.GetTrackNames()) {
    CSound* sound = Sounds().FindSound(name);
    ASSERT_NE(sound, nullptr) << name;
    EXPECT_TRUE(sound->IsStreamed()) << name;
    EXPECT_FALSE(sound->IsLooped()) << name;
    EXPECT_EQ(sound->GetGroup(), "music") << name;
  }
  music.Play(CInGameMusic::kNoTrack);
  EXPECT_TRUE(Sounds().IsPlaying(Current()));
  // The end of a track (stopped here rather than waited for) brings another one.
  const std::string first = Current();
  Sounds().Stop(first);
  music.Update();
  EXPECT_NE(Current(), first);
  EXPECT_TRUE(Sounds().IsPlaying(Current()));
}

}  // namespace
