// The game's player record over the real configuration, texts and trophies file: stars per level
// and mode, the trophies they and the game advance, the popup hand-off, the profile element as
// stored and read back through the real files, and the clean start of a reused slot.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "ZEP/Atlas.h"
#include "ZEP/PlayersManager.h"
#include "core/ProfileStore.h"
#include "support/TempFolder.h"
#include "support/WindowTestSupport.h"
#include "shell/MahjongPlayer.h"
#include "shell/NonogramsPlayer.h"

using namespace ZEP;

namespace {

// Records the trophies handed to the popup; the test says whether the popup is showing.
class RecordingPresenter : public ITrophyPresenter {
 public:
  // Returns only the flag. Present sets it, so once one trophy is on screen the player holds later
  // trophies in its queue until the test clears Showing and calls ShowNextTrophy.
  bool IsShowing() override { return Showing; }
  // Keeps the ids in the order they were handed over; the tests compare the whole sequence, so
  // both order and count matter.
  void Present(const Trophy& trophy) override {
    Shown.push_back(trophy.id);
    Showing = true;
  }
  bool Showing = false;
  std::vector<std::string> Shown;
};

// The disk, counting the files written.
class CountingFiles : public IProfileFiles {
 public:
  // Writes points at the fixture's counter. Every write made through this object, whatever its
  // path, adds one before it reaches the real disk, so a test measures saves as the difference
  // between two readings of the counter.
  explicit CountingFiles(int* writes) : Writes(writes) {}
  bool Read(const std::string& path, std::string& out) override { return Disk.Read(path, out); }
  bool Write(const std::string& path, const std::string& bytes) override {
    // Counted before the disk is asked, so a failed write still counts.
    ++*Writes;
    return Disk.Write(path, bytes);
  }
  bool Rename(const std::string& from, const std::string& to) override { return Disk.Rename(from, to); }
  bool Remove(const std::string& path) override { return Disk.Remove(path); }
  bool SyncFolder(const std::string& folder) override { return Disk.SyncFolder(folder); }

 private:
  int* Writes;
  CDiskProfileFiles Disk;
};

class PlayerProgressTest : public ::testing::Test {
 protected:
  // The configuration and texts load before the players start. The new player's localized default
  // name and its 120 levels and 19 trophies, checked in the first test, depend on them.
  void SetUp() override {
    Rig = zeptest::MakeWindowRig();
    App = Rig->App;
    App->Environment.ResourcesPath = std::string(ZEP_SOURCE_DIR) + "/Resources/";
    ASSERT_TRUE(App->Config.LoadFromXML("xml/config.xml"));
    ASSERT_TRUE(App->Localization.LoadFromXML("xml/strings.xml"));
    // Set before the players start, so every trophy handed to the popup lands in the recorder.
    // TearDown clears it again so nothing is left pointing at this fixture's member.
    SetTrophyPresenter(&Presenter);
    Player = StartPlayers();
  }
  void TearDown() override { SetTrophyPresenter(nullptr); }

  // The application's players over the temporary folder, loaded; without profiles the
  // configuration's "use_default_player" gives a reset slot 0.
  CMahjongPlayer* StartPlayers() {
    // Each call builds the players anew from the temporary folder. A test that calls it again
    // reads back exactly what the earlier objects saved.
    App->Players.InitPlayers([] { return new CMahjongPlayer(); });
    App->Players.SetProfileFolderPath(Folder.Path + "/");
    App->Players.LoadAll();
    // Installed after LoadAll, so only writes made after start-up reach the counter.
    App->Players.SetProfileFiles(std::make_unique<CountingFiles>(&Writes));
    // A null here would mean the current player is not of the factory's type.
    return dynamic_cast<CMahjongPlayer*>(App->Players.GetCurrentPlayer());
  }

  int TrophyCount(const char* id) const {
    const Trophy* trophy = Player->FindTrophy(id);
    // -1 marks an unknown id, so a missing trophy cannot pass a check for a count of 0.
    return trophy ? trophy->count : -1;
  }
  bool TrophyDone(const char* id) const {
    const Trophy* trophy = Player->FindTrophy(id);
    return trophy && trophy->done;
  }
  // The current player's profile document as stored.
  std::string StoredText() const {
    // Always slot 0's file, the current player's only while slot 0 is current, which holds in the
    // tests that call it.
    return DecodeProfileBytes(zeptest::ReadText(Folder / "player_0.dat"));
  }

  std::unique_ptr<zeptest::WindowRig> Rig;
  CGameApplication* App = nullptr;
  zeptest::TempFolder Folder;
  RecordingPresenter Presenter;
  CMahjongPlayer* Player = nullptr;
  int Writes = 0;
};

TEST_F(PlayerProgressTest, ANewPlayerIsResetForTheGame) {
  ASSERT_NE(Player, nullptr);
  EXPECT_TRUE(Player->Created);
  EXPECT_EQ(Player->GetName(), L"Player") << "the localized default name";
  EXPECT_TRUE(Player->Fullscreen);
  EXPECT_TRUE(Player->CustomCursor);
  EXPECT_EQ(Player->GetCurrentSet(), 1);
  EXPECT_EQ(Player->GetMode(), GameMode_Relaxed);
  EXPECT_TRUE(Player->IsFirstStart());
  EXPECT_FALSE(Player->IsFirstComicsShowed());
  // Read from the configuration: 120 levels in each mode, and 19 trophies in each of modes 0 and
  // 1.
  EXPECT_EQ(Player->GetLevelsCount(), 120);
  EXPECT_EQ(Player->GetTrophyTotal(), 19);
  for (int mode : {0, 1}) EXPECT_EQ(Player->GetTrophies(mode).size(), 19u);
  // The default player: reset, in use, no name.
  CBasePlayer* fallback = App->Players.GetDefaultPlayer();
  EXPECT_TRUE(fallback->Created);
  EXPECT_EQ(fallback->GetName(), L"");
  EXPECT_NE(dynamic_cast<CMahjongPlayer*>(fallback), nullptr);
}

TEST_F(PlayerProgressTest, OnlyABetterResultIsStoredAndSaved) {
  Player->SetMode(GameMode_Normal);
  Player->SetLevelStars(5, 3);
  const int afterFirst = Writes;
  EXPECT_GT(afterFirst, 0);
  // An equal or lower result neither replaces the stored 3 nor causes a save, so the write count
  // is unchanged.
  Player->SetLevelStars(5, 2);
  Player->SetLevelStars(5, 3);
  EXPECT_EQ(Writes, afterFirst) << "nothing saved";
  EXPECT_EQ(Player->GetLevelStars(5), 3);

  Player->SetLevelStars(6, 1);
  const int beforeBetter = Writes;
  Player->SetLevelStars(6, 2);
  EXPECT_EQ(Player->GetLevelStars(6), 2);
  // The star trophies count the mode's total: level 5's 3 stars plus level 6's 2 stars gives 5.
  EXPECT_EQ(TrophyCount("trophy_1"), 5) << "the star trophies count the mode's total";
  EXPECT_EQ(TrophyCount("trophy_3"), 5);
  // One save of the player's pair (and players.dat), however many trophies moved.
  EXPECT_EQ(Writes - beforeBetter, 3);
  EXPECT_NE(StoredText().find("<level id=\"6\" stars=\"2\""), std::string::npos);
}

TEST_F(PlayerProgressTest, TheLastLevelOfAPackAdvancesThatPacksTrophy) {
  // Index 20 is pack 1's last level, 40 pack 2's and 120 pack 6's, since each pack holds 20
  // levels.
  const std::pair<int, const char*> cases[] = {{20, "trophy_4"}, {40, "trophy_5"}, {120, "trophy_9"}};
  for (const auto& [index, trophy] : cases) {
    Player->SetLevelStars(index, 1);
    EXPECT_TRUE(TrophyDone(trophy)) << index;
  }
  // Level 21 opens pack 2, so the trophies of packs 3 to 5 stay at 0.
  Player->SetLevelStars(21, 3);
  for (const char* untouched : {"trophy_6", "trophy_7", "trophy_8"}) EXPECT_EQ(TrophyCount(untouched), 0);
}

TEST_F(PlayerProgressTest, AStarTrophyIsEarnedExactlyAtItsNeedInItsOwnMode) {
  Player->SetMode(GameMode_Normal);
  for (int index = 1; index <= 9; ++index) Player->SetLevelStars(index, 3);
  Player->SetLevelStars(10, 2);
  // Nine levels at 3 stars plus one at 2 gives 29, one short of the 30 that trophy_1 needs, so
  // nothing is presented yet.
  EXPECT_EQ(TrophyCount("trophy_1"), 29);
  EXPECT_FALSE(TrophyDone("trophy_1"));
  EXPECT_TRUE(Presenter.Shown.empty());

  Player->SetLevelStars(10, 3);
  EXPECT_TRUE(TrophyDone("trophy_1"));
  EXPECT_EQ(TrophyCount("trophy_1"), 30);
  // trophy_29 counts earned trophies, so trophy_1 completing gives it 1.
  EXPECT_EQ(TrophyCount("trophy_29"), 1);
  EXPECT_EQ(Presenter.Shown, (std::vector<std::string>{"trophy_1"}));

  // Earned: no longer reset or raised.
  Player->SetLevelStars(11, 3);
  EXPECT_EQ(TrophyCount("trophy_1"), 30);
  // A done trophy is frozen at 30, while trophy_2 keeps summing: 30 plus level 11's 3 gives 33.
  EXPECT_EQ(TrophyCount("trophy_2"), 33);

  Player->SetMode(GameMode_Relaxed);
  // Stars and trophies are kept per mode, so relaxed mode starts from its own empty record.
  EXPECT_EQ(Player->GetLevelStars(10), 0);
  EXPECT_FALSE(TrophyDone("trophy_1"));
  EXPECT_EQ(TrophyCount("trophy_1"), 0);
}

TEST_F(PlayerProgressTest, TheTrophyCountIsShownFirstAndLaterTrophiesQueueInOrder) {
  // Seventeen trophies earned by hand, then the eighteenth completes "trophy_29" too.
  for (int n = 4; n <= 18; ++n) Player->AddTrophyProgress("trophy_" + std::to_string(n), 5000);
  Player->AddTrophyProgress("trophy_1", 30);
  Player->AddTrophyProgress("trophy_2", 90);
  while (Player->GetQueuedTrophies() > 0) Player->ShowNextTrophy();
  Presenter.Shown.clear();
  Presenter.Showing = false;
  EXPECT_EQ(TrophyCount("trophy_29"), 17);

  Player->AddTrophyProgress("trophy_3", 180);
  // trophy_3 completes trophy_29, and trophy_29 reaches the popup first. Present then sets
  // Showing, so trophy_3 is queued instead of shown.
  EXPECT_EQ(Presenter.Shown, (std::vector<std::string>{"trophy_29"}));
  EXPECT_EQ(Player->GetQueuedTrophies(), 1u) << "trophy_3 waits for the popup";

  Presenter.Showing = false;
  Player->ShowNextTrophy();
  EXPECT_EQ(Presenter.Shown, (std::vector<std::string>{"trophy_29", "trophy_3"}));
  Player->ShowNextTrophy();
  EXPECT_EQ(Presenter.Shown.size(), 2u) << "nothing left";
}

TEST_F(PlayerProgressTest, UnknownAndOutOfRangeProgressRecordsNothing) {
  // Stderr is captured only to keep the expected warnings out of the output.
  testing::internal::CaptureStderr();
  Player->AddTrophyProgress("trophy_25", 1);
  EXPECT_EQ(Player->FindTrophy("trophy_25"), nullptr) << "an undefined trophy is never earned at once";
  // 121, -5 and 1000 all lie outside levels 1 to 120, so no stars are stored and no trophy moves.
  for (int index : {121, -5, 1000}) Player->SetLevelStars(index, 3);
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(Presenter.Shown.empty());
  // Pack indexes here run 0 to 5, so 6 and -1 have no stars.
  EXPECT_EQ(Player->GetPackStars(6), 0);
  EXPECT_EQ(Player->GetPackStars(-1), 0);
  EXPECT_EQ(Player->GetLevelStars(121), 0);

  // The editor's unsaved level (pack or level -1) is no level at all.
  EXPECT_EQ(CMahjongPlayer::GetLevelIndex(-1, 3), 0);
  EXPECT_EQ(CMahjongPlayer::GetLevelIndex(2, -1), 0);
  EXPECT_EQ(CMahjongPlayer::GetLevelIndex(2, 21), 0);
  EXPECT_EQ(CMahjongPlayer::GetLevelIndex(7, 1), 0);
  // An index is counted across packs of 20: pack 2 level 3 gives 20 + 3 = 23, and pack 6 level 20
  // gives 120. Any pack or level outside range gives 0.
  EXPECT_EQ(CMahjongPlayer::GetLevelIndex(2, 3), 23);
  EXPECT_EQ(CMahjongPlayer::GetLevelIndex(6, 20), 120);
  // Index 0 is no level, so stars given to it are dropped.
  Player->SetLevelStars(CMahjongPlayer::GetLevelIndex(-1, 1), 3);
  EXPECT_EQ(Player->GetLevelStars(0), 0);
}

// The level after a level: the next of its pack, and after the pack's last the next pack's first.
TEST_F(PlayerProgressTest, TheNextLevelRollsOverIntoTheNextPack) {
  struct Case {
    int pack, level, nextPack, nextLevel;
  } cases[] = {{1, 1, 1, 2}, {1, 19, 1, 20}, {1, 20, 2, 1}, {5, 20, 6, 1}, {6, 20, 7, 1}};
  for (const Case& c : cases) {
    int pack = c.pack, level = c.level;
    CMahjongPlayer::StepToNextLevel(pack, level);
    EXPECT_EQ(pack, c.nextPack) << c.pack << "/" << c.level;
    EXPECT_EQ(level, c.nextLevel) << c.pack << "/" << c.level;
  }
}

TEST_F(PlayerProgressTest, LastCompletedLevelAndPackStars) {
  EXPECT_EQ(Player->GetLastCompletedLevel(), 0);
  for (int index = 1; index <= 19; ++index) Player->SetLevelStars(index, 1);
  EXPECT_EQ(Player->GetLastCompletedLevel(), 19);
  for (int index = 21; index <= 40; ++index) Player->SetLevelStars(index, 2);
  EXPECT_EQ(Player->GetPackStars(0), 19);
  EXPECT_EQ(Player->GetPackStars(1), 40);
  // The count stops before level 20, the first level without stars, even though 21 to 40 have
  // stars.
  EXPECT_EQ(Player->GetLastCompletedLevel(), 19) << "level 20 has no stars";
  Player->SetLevelStars(120, 1);
  // Stars on the last level give 120 despite the gap at level 20.
  EXPECT_EQ(Player->GetLastCompletedLevel(), 120) << "the last level has stars";
}

TEST_F(PlayerProgressTest, TheProfileElementIsStoredAsTheGameReadsIt) {
  Player->SetMode(GameMode_Normal);
  Player->SetLevelStars(3, 2);
  Player->AddTrophyProgress("trophy_13", 2);
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(StoredText().c_str()));
  pugi::xml_node game = document.child("mahjong");
  ASSERT_TRUE(game);
  // The stored document begins with the system element, with the game's element after it.
  EXPECT_EQ(std::string(document.first_child().name()), "system");
  EXPECT_STREQ(game.attribute("first_comics_showed").value(), "false");
  EXPECT_STREQ(game.child("current_mode").attribute("value").value(), "normal");
  pugi::xml_node config = game.child("config");
  EXPECT_EQ(config.attribute("max_trophies").as_int(), 19);
  EXPECT_STREQ(config.attribute("first_start").value(), "true");
  EXPECT_EQ(config.attribute("current_set").as_int(), 1);

  // Trophies by id in text order, attributes in their order.
  std::vector<std::string> ids;
  for (pugi::xml_node trophy : game.child("trophies").child("normal_mode").children("trophy"))
    ids.push_back(trophy.attribute("id").value());
  ASSERT_EQ(ids.size(), 19u);
  // Ids sort as text, so "trophy_10" comes right after "trophy_1".
  EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + 5),
            (std::vector<std::string>{"trophy_1", "trophy_10", "trophy_11", "trophy_12", "trophy_13"}));
  pugi::xml_node shuffles = game.child("trophies").child("normal_mode").find_child_by_attribute("id", "trophy_13");
  std::vector<std::string> attributes;
  for (pugi::xml_attribute attribute : shuffles.attributes()) attributes.push_back(attribute.name());
  EXPECT_EQ(attributes, (std::vector<std::string>{"id", "count", "need", "done"}));
  EXPECT_EQ(shuffles.attribute("count").as_int(), 2);
  EXPECT_TRUE(game.child("trophies").child("relaxed_mode"));

  // Levels 0 to 120 per mode, after the trophies.
  EXPECT_EQ(std::string(game.child("trophies").next_sibling().name()), "normal_mode");
  int levels = 0;
  for (pugi::xml_node level : game.child("normal_mode").children("level")) {
    EXPECT_EQ(level.attribute("id").as_int(), levels);
    ++levels;
  }
  // 121 entries, ids 0 to 120, including the unused index 0.
  EXPECT_EQ(levels, 121);
  EXPECT_EQ(game.child("normal_mode").find_child_by_attribute("id", "3").attribute("stars").as_int(), 2);
  EXPECT_TRUE(game.child("relaxed_mode"));

  // The nonograms player keeps the same element.
  CNonogramsPlayer nonograms;
  // Reset gives the nonograms player a fresh record before it saves into an empty document.
  nonograms.Reset();
  pugi::xml_document other;
  nonograms.Save(other);
  EXPECT_TRUE(other.child("mahjong"));
}

TEST_F(PlayerProgressTest, EveryFieldSurvivesTheRealFilesPerMode) {
  Player->SetMode(GameMode_Normal);
  Player->SetLevelStars(20, 3);
  Player->AddTrophyProgress("trophy_10", 7);
  Player->SetMode(GameMode_Relaxed);
  Player->SetLevelStars(2, 1);
  Player->AddTrophyProgress("trophy_16", 10);
  Player->SetFirstComicsShowed(true);
  Player->SetFirstStart(false);
  Player->SetCurrentSet(3);
  Player->SoundVolume = 33.5f;
  App->Players.SaveCurrentPlayer();

  // The players are rebuilt from the files, so every check below reads what was saved, not the
  // objects just changed.
  Player = StartPlayers();
  EXPECT_FALSE(Player->Corrupted);
  EXPECT_EQ(Player->GetName(), L"Player");
  EXPECT_FLOAT_EQ(Player->SoundVolume, 33.5f);
  EXPECT_EQ(Player->GetMode(), GameMode_Relaxed);
  EXPECT_TRUE(Player->IsFirstComicsShowed());
  EXPECT_FALSE(Player->IsFirstStart());
  EXPECT_EQ(Player->GetCurrentSet(), 3);
  EXPECT_EQ(Player->GetLevelStars(2), 1);
  // Level 20's stars were earned in normal mode, so relaxed mode shows none.
  EXPECT_EQ(Player->GetLevelStars(20), 0);
  EXPECT_TRUE(TrophyDone("trophy_16"));
  EXPECT_EQ(TrophyCount("trophy_10"), 0);
  Player->SetMode(GameMode_Normal);
  EXPECT_EQ(Player->GetLevelStars(20), 3);
  EXPECT_EQ(Player->GetLevelStars(2), 0);
  // trophy_4 was completed by level 20, pack 1's last level, in normal mode.
  EXPECT_TRUE(TrophyDone("trophy_4"));
  EXPECT_EQ(TrophyCount("trophy_10"), 7);
  // trophy_1 counts normal mode's star total, which is level 20's 3.
  EXPECT_EQ(TrophyCount("trophy_1"), 3);
  EXPECT_FALSE(TrophyDone("trophy_16"));
}

TEST_F(PlayerProgressTest, LoadingReadsEditedProfilesSafely) {
  struct Case {
    const char* Game;
    int CurrentSet;
    GameMode Mode;
    bool FirstStart;
  };
  const Case cases[] = {
      {"<mahjong first_comics_showed='Yes'><current_mode value='relaxed'/><config current_set='2' first_start='1'/></mahjong>",
       2, GameMode_Relaxed, true},
      {"<mahjong><config current_set='0' first_start='no'/></mahjong>", 1, GameMode_Normal, false},
      {"<mahjong><current_mode value='RELAXED'/><config/></mahjong>", 1, GameMode_Normal, false},
      {"<mahjong><config current_set='999'/></mahjong>", 1, GameMode_Normal, false},
      {"<mahjong><config current_set='-1'/></mahjong>", 1, GameMode_Normal, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Game);
    pugi::xml_document document;
    // The system element is put in front of the game's element, the same order the stored profile
    // uses.
    ASSERT_TRUE(document.load_string((std::string("<system/>") + c.Game).c_str()));
    CMahjongPlayer player;
    testing::internal::CaptureStderr();
    player.Load(document);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(player.GetCurrentSet(), c.CurrentSet);
    EXPECT_EQ(player.GetMode(), c.Mode);
    EXPECT_EQ(player.IsFirstStart(), c.FirstStart);
  }

  // A set whose pictures are only in an atlas is known too.
  App->Atlases["images/game/tiles/7/1.png"] = new AtlasImage();
  pugi::xml_document packed;
  ASSERT_TRUE(packed.load_string("<system/><mahjong><config current_set='7'/></mahjong>"));
  CMahjongPlayer packedSet;
  packedSet.Load(packed);
  EXPECT_EQ(packedSet.GetCurrentSet(), 7);

  // Levels outside 0 to 120 are ignored; a trophy the profile lacks comes from the trophies file
  // with its need, not earned; the profile's own records stay as stored.
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(
      "<system/><mahjong><current_mode value='normal'/><config max_trophies='2'/>"
      "<trophies><normal_mode><trophy id='trophy_1' count='31' need='30' done='true'/>"
      "<trophy id='trophy_10' count='4' need='7' done='false'/></normal_mode></trophies>"
      "<normal_mode><level id='-1' stars='3'/><level id='121' stars='3'/><level id='120' stars='2'/></normal_mode>"
      "</mahjong>"));
  CMahjongPlayer player;
  player.Load(document);
  // Level ids -1 and 121 are dropped, so pack 5 holds only level 120's 2 stars.
  EXPECT_EQ(player.GetLevelStars(120), 2);
  EXPECT_EQ(player.GetPackStars(5), 2);
  const Trophy* stored = player.FindTrophy("trophy_10");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->need, 7);
  EXPECT_EQ(stored->count, 4);
  const Trophy* added = player.FindTrophy("trophy_13");
  ASSERT_NE(added, nullptr);
  // trophy_13 is missing from the profile, so it comes from the trophies file with a need of 5 and
  // a count of 0.
  EXPECT_EQ(added->need, 5);
  EXPECT_EQ(added->count, 0);
  EXPECT_FALSE(added->done);
  EXPECT_TRUE(player.FindTrophy("trophy_1")->done);
}

// What the content cannot place now is written back as it was read: stars of levels beyond a
// shorter "levels_count", and a tile set whose pictures did not load; both return with the content.
TEST_F(PlayerProgressTest, ProgressTheContentCannotPlaceIsWrittenBackAsItWasRead) {
  App->Atlases["images/game/tiles/7/1.png"] = new AtlasImage();
  Player->SetMode(GameMode_Normal);
  for (int index : {2, 101, 120}) Player->SetLevelStars(index, 3);
  Player->SetMode(GameMode_Relaxed);
  Player->SetLevelStars(110, 2);
  Player->SetCurrentSet(7);
  App->Players.SaveCurrentPlayer();

  pugi::xml_document shorter;
  // Only levels_count is overridden, shrinking the content to 100 levels while the saved stars
  // reach 120.
  ASSERT_TRUE(shorter.load_string("<elements><element id='levels_count' type='int' value='100'/></elements>"));
  App->Config.ParseElements(shorter.child("elements"));
  // The atlas entry is removed, so set 7's pictures now count as missing.
  delete App->Atlases["images/game/tiles/7/1.png"];
  App->Atlases.erase("images/game/tiles/7/1.png");
  testing::internal::CaptureStderr();
  Player = StartPlayers();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(Player->GetLevelsCount(), 100);
  EXPECT_EQ(Player->GetCurrentSet(), 1) << "the fallback while set 7 is missing";
  // Saved while the content is smaller. The stars of levels 101 to 120 and set 7 must still be
  // written back as they were read.
  App->Players.SaveAll();

  // The full configuration and set 7 return, so the kept values are placeable again.
  ASSERT_TRUE(App->Config.LoadFromXML("xml/config.xml"));
  App->Atlases["images/game/tiles/7/1.png"] = new AtlasImage();
  Player = StartPlayers();
  EXPECT_EQ(Player->GetCurrentSet(), 7);
  Player->SetMode(GameMode_Normal);
  EXPECT_EQ(Player->GetLevelStars(2), 3);
  EXPECT_EQ(Player->GetLevelStars(101), 3);
  EXPECT_EQ(Player->GetLevelStars(120), 3);
  Player->SetMode(GameMode_Relaxed);
  EXPECT_EQ(Player->GetLevelStars(110), 2);

  // A set chosen while another was missing is the one saved.
  Player->SetCurrentSet(2);
  App->Players.SaveAll();
  Player = StartPlayers();
  EXPECT_EQ(Player->GetCurrentSet(), 2);
  delete App->Atlases["images/game/tiles/7/1.png"];
  App->Atlases.erase("images/game/tiles/7/1.png");
}

// A level has 0 to 3 stars: an edited profile's count outside that is reported and read as no
// stars (a huge one overflowed the pack's sum), a result above 3 is kept as 3, and the star
// trophies and trophy counts add up without overflowing.
TEST_F(PlayerProgressTest, StarCountsStayWithinZeroToThreeAndSumsCannotOverflow) {
  struct Case {
    const char* Stars;
    int Read;
  };
  // Only 0 to 3 is accepted; 4, -1 and both ends of the int range read as no stars.
  const Case cases[] = {{"0", 0}, {"3", 3}, {"4", 0}, {"-1", 0}, {"2147483647", 0}, {"-2147483648", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Stars);
    pugi::xml_document document;
    // Level 2's huge count always reads as 0, and level 3's 3 stars are added, so the pack sum is
    // c.Read + 3.
    const std::string text = std::string("<system/><mahjong><current_mode value='normal'/><normal_mode>") +
                             "<level id='1' stars='" + c.Stars + "'/><level id='2' stars='2147483647'/>" +
                             "<level id='3' stars='3'/></normal_mode></mahjong>";
    ASSERT_TRUE(document.load_string(text.c_str()));
    CMahjongPlayer player;
    testing::internal::CaptureStderr();
    player.Load(document);
    const std::string printed = testing::internal::GetCapturedStderr();
    // Each load reports level 2's bad count, so "stars" appears in stderr in every case.
    EXPECT_NE(printed.find("stars"), std::string::npos) << printed;
    EXPECT_EQ(player.GetLevelStars(1), c.Read);
    EXPECT_EQ(player.GetLevelStars(2), 0);
    EXPECT_EQ(player.GetPackStars(0), c.Read + 3);
  }

  testing::internal::CaptureStderr();
  Player->SetMode(GameMode_Normal);
  // A result above 3 is stored as 3, so the pack sum and trophy_3's count are 3.
  Player->SetLevelStars(5, 2147483647);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(Player->GetLevelStars(5), 3);
  EXPECT_EQ(Player->GetPackStars(0), 3);
  EXPECT_EQ(TrophyCount("trophy_3"), 3) << "the star trophies count the sum";

  // A trophy count edited up to the top of the int range still takes progress without wrapping.
  pugi::xml_document edited;
  ASSERT_TRUE(edited.load_string(
      "<system/><mahjong><current_mode value='normal'/><trophies><normal_mode>"
      "<trophy id='trophy_10' count='2147483647' need='2147483647' done='false'/>"
      "<trophy id='trophy_11' count='2147483600' need='2147483647' done='false'/>"
      "</normal_mode></trophies></mahjong>"));
  CMahjongPlayer loaded;
  loaded.Load(edited);
  // 2147483600 plus 1000 would pass the int maximum, so the count stops at 2147483647. That equals
  // the need, so the trophy is done.
  loaded.AddTrophyProgress("trophy_11", 1000);
  EXPECT_EQ(loaded.FindTrophy("trophy_11")->count, 2147483647);
  EXPECT_TRUE(loaded.FindTrophy("trophy_11")->done);
}

TEST_F(PlayerProgressTest, APlayerAddedInAFreedSlotStartsClean) {
  // The last slot's player is removed, so its object stays in that slot and is reused.
  for (int n = 1; n <= 6; ++n) ASSERT_TRUE(App->Players.AddPlayer(L"P" + std::to_wstring(n)));
  Player = dynamic_cast<CMahjongPlayer*>(App->Players.GetCurrentPlayer());
  ASSERT_EQ(Player->SlotIndex, 6);
  Player->SetMode(GameMode_Normal);
  for (int index = 1; index <= 20; ++index) Player->SetLevelStars(index, 3);
  // With the popup marked as showing, ShowTrophy queues the trophy instead of presenting it.
  Presenter.Showing = true;
  Player->ShowTrophy(Trophy{"trophy_2", 90, 90, true});  // queued behind the popup
  ASSERT_GT(Player->GetQueuedTrophies(), 0u);
  App->Players.RemovePlayer(6);
  ASSERT_TRUE(App->Players.AddPlayer(L"Next"));
  auto* next = dynamic_cast<CMahjongPlayer*>(App->Players.GetCurrentPlayer());
  // The freed slot's object is handed back, so the test checks that name, mode, queue, stars and
  // trophies were all reset.
  ASSERT_EQ(next, Player) << "the slot's object is reused";
  EXPECT_EQ(next->GetName(), L"Next");
  EXPECT_EQ(next->GetMode(), GameMode_Relaxed);
  EXPECT_EQ(next->GetQueuedTrophies(), 0u);
  for (GameMode mode : {GameMode_Normal, GameMode_Relaxed}) {
    next->SetMode(mode);
    EXPECT_EQ(next->GetLastCompletedLevel(), 0);
    EXPECT_EQ(next->GetPackStars(0), 0);
    EXPECT_FALSE(TrophyDone("trophy_4"));
    EXPECT_EQ(TrophyCount("trophy_1"), 0);
  }
}

TEST(GameModeNames, NamesAndBack) {
  EXPECT_EQ(GetModeName(GameMode_Normal), "normal");
  EXPECT_EQ(GetModeName(GameMode_Relaxed), "relaxed");
  // A value outside the two modes gets a placeholder name.
  EXPECT_EQ(GetModeName(2), "undefined mode");
  EXPECT_EQ(GetModeByName("relaxed"), GameMode_Relaxed);
  // Only the exact lowercase "relaxed" gives relaxed mode; every other string, even the empty one,
  // gives normal.
  for (const char* other : {"normal", "", "Relaxed", "undefined mode"}) EXPECT_EQ(GetModeByName(other), GameMode_Normal);
}

}  // namespace
