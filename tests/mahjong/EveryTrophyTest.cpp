// The game's levels against its trophies file, played for real: a player clears every level of
// every pack once in each mode, through the mahjong scene, with one shuffle at the start of each
// level and then the builder's route. The pairs of marked tiles that the levels deal add up to the
// most that a trophy asks for, the first mark trophy comes within the first two packs, and every
// marked tile must go before the last gold tile, so that no way to a normal-mode win skips it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "MahjongPlayRig.h"
#include "ZEP/Random.h"
#include "core/ProfileStore.h"
#include "mahjong/LevelFile.h"
#include "mahjong/PathBuilder.h"
#include "mahjong/TileSuit.h"

using namespace ZEP;

namespace {

// The trophy ids of the trophies file, in its order.
std::vector<std::string> TrophiesOfTheFile() {
  pugi::xml_document document;
  const std::string path = std::string(ZEP_SOURCE_DIR) + "/Resources/" + CMahjongPlayer::kTrophiesFile;
  EXPECT_TRUE(document.load_file(path.c_str())) << path;
  std::vector<std::string> ids;
  for (const pugi::xml_node trophy : document.document_element().children("trophy")) {
    ids.push_back(trophy.attribute("id").as_string());
  }
  return ids;
}

// The tiles that every normal-mode win takes: those lying over a gold tile, and over those, up
// to the top. A gold tile cannot be taken while anything overlaps it from the floor above.
std::set<int> TakenBeforeTheGold(const MahjongBoard& board) {
  std::vector<int> pending;
  std::set<int> over;
  for (size_t id = 0; id < board.Tiles.size(); ++id) {
    if (board.Tiles[id].IsGold()) pending.push_back(static_cast<int>(id));
  }
  while (!pending.empty()) {
    const BoardCell below = board.Tiles[static_cast<size_t>(pending.back())].Cell;
    pending.pop_back();
    for (size_t id = 0; id < board.Tiles.size(); ++id) {
      const BoardCell& cell = board.Tiles[id].Cell;
      if (cell.Floor == below.Floor + 1 && std::abs(cell.X - below.X) <= 1 && std::abs(cell.Y - below.Y) <= 1 &&
          over.insert(static_cast<int>(id)).second) {
        pending.push_back(static_cast<int>(id));
      }
    }
  }
  return over;
}

// Profiles kept in memory: the round saves the player after every pair, and a flushed file each
// time would make it slow.
class MemoryFiles : public IProfileFiles {
 public:
  bool Read(const std::string& path, std::string& out) override {
    const auto found = Files.find(path);
    if (found == Files.end()) return false;
    out = found->second;
    return true;
  }
  bool Write(const std::string& path, const std::string& bytes) override {
    Files[path] = bytes;
    return true;
  }
  bool Rename(const std::string& from, const std::string& to) override {
    Files[to] = Files[from];
    Files.erase(from);
    return true;
  }
  bool Remove(const std::string& path) override { return Files.erase(path) > 0; }
  bool SyncFolder(const std::string&) override { return true; }

 private:
  std::map<std::string, std::string> Files;
};

class EveryTrophy : public zeptest::MahjongPlayRig<zeptest::SceneMahjongTest> {
 protected:
  void SetUp() override {
    MahjongPlayRig::SetUp();
    if (HasFatalFailure()) return;
    App->Players.SetProfileFiles(std::make_unique<MemoryFiles>());
  }

  bool Done(const std::string& id) const {
    const Trophy* trophy = Player->FindTrophy(id);
    return trophy != nullptr && trophy->done;
  }
  int Need(const std::string& id) const {
    const Trophy* trophy = Player->FindTrophy(id);
    return trophy ? trophy->need : -1;
  }
};

TEST_F(EveryTrophy, ClearingEveryLevelOnceEarnsTheTrophiesOfTheFile) {
  const std::vector<std::string> trophies = TrophiesOfTheFile();
  ASSERT_FALSE(trophies.empty());
  const std::filesystem::path resources = std::filesystem::path(ZEP_SOURCE_DIR) / "Resources";
  int perPack = 20;
  App->Config.GetInt("levels_in_pack", &perPack);

  for (const bool relaxed : {false, true}) {
    const std::string mode = relaxed ? "relaxed: " : "normal: ";
    Player->SetMode(relaxed ? GameMode_Relaxed : GameMode_Normal);
    int markedPairs = 0, levels = 0;
    bool firstMarkTrophyInTime = false;
    for (int pack = 1; std::filesystem::exists(resources / GetLevelPath(pack, 1)); ++pack) {
      for (int level = 1; std::filesystem::exists(resources / GetLevelPath(pack, level)); ++level) {
        const std::string where = mode + "pack " + std::to_string(pack) + ", level " + std::to_string(level);
        ++levels;
        SeedRandom(static_cast<unsigned>((pack - 1) * perPack + level));
        zeptest::PlayScene* scene = veldra::ui::CreateWidget<zeptest::PlayScene>();
        scene->LoadLevel(pack, level, relaxed);
        scene->FinishOpeningAtOnce();
        if (CConfirmWindow* question = OpenDialog(scene)) question->Hide();

        // The marks as dealt: the builder keeps them where the level puts them.
        const MahjongBoard& board = scene->GetBoard();
        const std::set<int> beforeTheGold = TakenBeforeTheGold(board);
        int marks[TileSuit_LastMark + 1] = {};
        for (size_t id = 0; id < board.Tiles.size(); ++id) {
          const int suit = board.Tiles[id].Suit;
          if (!IsMarkSuit(suit)) continue;
          ++marks[suit];
          EXPECT_TRUE(beforeTheGold.count(static_cast<int>(id)))
              << where << ": the marked tile " << id << " need not go before the gold";
        }
        for (int mark = TileSuit_FirstMark; mark < WantedPartnerSuit(TileSuit_FirstMark); ++mark) {
          EXPECT_EQ(marks[mark], marks[WantedPartnerSuit(mark)]) << where << ": marks " << mark;
          markedPairs += marks[mark];
        }

        // A shuffle, as the level offers one at its start, then the route of that deal: all of
        // it in relaxed mode, up to the last gold pair in normal mode.
        scene->OnShuffleButton();
        Run(scene, 2.0f, 0.05f);
        ASSERT_FALSE(scene->IsShuffling()) << where;
        const BuildReport& report = GetPathBuilder()->GetReport();
        ASSERT_FALSE(report.RandomFallbackRan) << where;
        const std::vector<CPathBuilder::TilePair> route = GetPathBuilder()->GetRemovalLog();
        const size_t pairs = relaxed ? route.size() : static_cast<size_t>(report.GoldenLogLength);
        ASSERT_LE(pairs, route.size()) << where;
        for (size_t step = 0; step < pairs; ++step) {
          ClickTile(scene, route[step].first);
          ClickTile(scene, route[step].second);
          ASSERT_TRUE(Tile(scene, route[step].first)->IsRemoved()) << where << ", pair " << step;
        }
        Run(scene, 1.0f, 0.05f);
        EXPECT_TRUE(scene->IsFinished()) << where;
        EXPECT_EQ(scene->GetStars(), 3) << where;
        scene->Destroy();
        veldra::ui::CWidgetRegistry::Get().DeleteQueued();
      }
      if (pack == 2) firstMarkTrophyInTime = Done("trophy_16");
    }
    ASSERT_GT(levels, 0);

    EXPECT_GE(markedPairs, Need("trophy_18")) << mode << "the levels deal too few marked pairs";
    EXPECT_TRUE(firstMarkTrophyInTime) << mode << "no \"Marked\" within the first two packs";
    for (const char* id : {"trophy_16", "trophy_17", "trophy_18"}) EXPECT_TRUE(Done(id)) << mode << id;
    // A relaxed player clears every board, so that one round earns them all; in normal mode the
    // counts of pairs and shuffles grow with every further game.
    if (relaxed) {
      for (const std::string& id : trophies) EXPECT_TRUE(Done(id)) << mode << id;
    }
  }
}

}  // namespace
