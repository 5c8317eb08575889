/*
 * Plays a loaded mahjong level many times on a board of its own, without widgets. Loading keeps a
 * copy of each tile's file suit in FileSuits. Each run restores the board from that copy, lets the
 * path builder deal suits, and then removes matching free pairs greedily. When no pair is free,
 * the run may re-deal if its shuffle charge is full. Init or Configure sets RequiredCharge and the
 * cell sizes, so it must come before any load or run; GetLevelTester does this once for the single
 * instance.
 */
#include "mahjong/SceneMahjongLevelTester.h"

#include <algorithm>

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "mahjong/BoardGeometry.h"
#include "mahjong/LevelFile.h"
#include "mahjong/PathBuilder.h"
#include "mahjong/TileSuit.h"

// The member cell sizes and the preset growth are the starting values, so with no application they
// pass to Configure unchanged.
void CSceneMahjongLevelTester::Init() {
  int width = CellWidth;
  int height = CellHeight;
  float growth = kPresetChargeGrowth;
  if (ZEP::g_Application) {
    ZEP::g_Application->Config.GetInt("cell_width", &width);
    ZEP::g_Application->Config.GetInt("cell_height", &height);
    ZEP::g_Application->Config.GetFloat("mahjong_shuffle_btn_grow_per_step", &growth);
  }
  Configure(growth, width, height);
}

void CSceneMahjongLevelTester::Configure(float chargeGrowthPerStep, int cellWidth, int cellHeight) {
  // A growth of 0 (or less) would divide by zero or give a negative charge: the preset stands.
  if (!(chargeGrowthPerStep > 0.0f)) chargeGrowthPerStep = kPresetChargeGrowth;
  const float step = 1.0f / chargeGrowthPerStep;
  // Growth 10 gives step 0.1 and RequiredCharge 0, so a dead end may always shuffle; growth 0.25
  // gives 4 pairs; growth 1e-6 gives step 1e6, which is capped at 100000.
  RequiredCharge = step >= static_cast<float>(kMaxRequiredCharge) ? kMaxRequiredCharge : static_cast<int>(step);
  CellWidth = cellWidth;
  CellHeight = cellHeight;
}

void CSceneMahjongLevelTester::LoadLevel(int pack, int level) {
  // Unused resources are released before the level file is read.
  if (ZEP::g_Application) ZEP::g_Application->Resources.ReleaseUnused();
  LoadLevel(ReadMahjongLevel(GetLevelPath(pack, level)));
}

void CSceneMahjongLevelTester::LoadLevel(const MahjongLevel& level) {
  BoardGeometry geometry;
  geometry.CellWidth = CellWidth;
  geometry.CellHeight = CellHeight;
  geometry.FloorOffsetX = 0.0f;
  geometry.FloorOffsetY = 0.0f;
  Board.Load(level, geometry);
  Distance = level.Distance;
  // The snapshot is taken after Board.Load because every Build overwrites suits; RestoreBoard
  // relies on FileSuits having one entry per tile.
  FileSuits.resize(Board.Tiles.size());
  for (size_t id = 0; id < Board.Tiles.size(); ++id) FileSuits[id] = Board.Tiles[id].Suit;
}

int CSceneMahjongLevelTester::ClampRunCount(long long count) {
  // For example, -5 becomes 0 and 250000 becomes 100000.
  return static_cast<int>(std::clamp<long long>(count, 0, kMaxRuns));
}

std::vector<LevelTestResult> CSceneMahjongLevelTester::Run(int pack, int level, int count, bool noShuffle,
                                                           bool relaxed) {
  LoadLevel(pack, level);
  std::vector<LevelTestResult> results = RunLoaded(count, noShuffle, relaxed);
  ZEP::PrintSuccess("Test complete");
  // The board and suit copy are emptied, so RunLoaded after Run needs a fresh LoadLevel.
  Board.Clear();
  FileSuits.clear();
  return results;
}

std::vector<LevelTestResult> CSceneMahjongLevelTester::RunLoaded(int count, bool noShuffle, bool relaxed) {
  SetOptions(noShuffle, relaxed);
  // A count of 0 gives an empty result vector and plays nothing.
  std::vector<LevelTestResult> results(static_cast<size_t>(ClampRunCount(count)));
  for (LevelTestResult& result : results) result = PlayOnce();
  return results;
}

void CSceneMahjongLevelTester::RestoreBoard() {
  // The grid is rebuilt from each tile's cell so the removals of the previous run are undone.
  Board.Grid.Clear();
  for (size_t id = 0; id < Board.Tiles.size(); ++id) {
    BoardTile& tile = Board.Tiles[id];
    tile.Suit = FileSuits[id];
    tile.OutOfPlay = false;
    tile.Removed = false;
    Board.Grid.Set(tile.Cell, static_cast<int>(id));
  }
}

LevelTestResult CSceneMahjongLevelTester::PlayOnce() {
  LevelTestResult result;
  RestoreBoard();
  // A level without tiles can neither be dealt nor played.
  if (Board.CountInPlay() == 0) return result;
  CPathBuilder* builder = GetPathBuilder();
  builder->Build(static_cast<float>(Distance), Relaxed, Board, true, true);
  // FindPair reads the Blocked flags, so they must be refreshed after every Build.
  UpdateFreeTiles();

  // The charge starts full so the first dead end can shuffle at once.
  int charge = RequiredCharge;
  bool justDealt = false;
  for (;;) {
    const TilePair pair = FindPair();
    if (pair.first < 0) {
      // A re-deal that left no pair changes nothing the next one could not: the run is stuck.
      if (NoShuffle || charge < RequiredCharge || justDealt || result.Shuffles >= kMaxShufflesPerRun) {
        return result;
      }
      // After the re-deal, the charge drops to 0 and grows by one per pair removed. With
      // RequiredCharge 4, a dead end two pairs later ends the run.
      builder->Build(static_cast<float>(Distance), Relaxed, Board, false, true);
      UpdateFreeTiles();
      charge = 0;
      ++result.Shuffles;
      justDealt = true;
      continue;
    }
    justDealt = false;
    // The charge is capped so it never exceeds RequiredCharge.
    if (charge < RequiredCharge) ++charge;
    TakePair(pair);
    ++result.Steps;
    // The goal is checked after every pair, so Steps counts pairs up to and including the winning
    // one.
    if (IsSolved()) {
      result.Success = true;
      return result;
    }
  }
}

void CSceneMahjongLevelTester::TakePair(const TilePair& pair) {
  for (int id : {pair.first, pair.second}) {
    // Tiles are handled one at a time, so the second tile's update already sees the first as gone.
    Board.TakeOut(id);
    Board.UpdateAfterRemoval(Board.Tiles[static_cast<size_t>(id)].Cell);
  }
}

void CSceneMahjongLevelTester::UpdateFreeTiles() { Board.UpdateFreeTiles(); }

CSceneMahjongLevelTester::TilePair CSceneMahjongLevelTester::FindPair() {
  FreeTiles.clear();
  for (size_t id = 0; id < Board.Tiles.size(); ++id) {
    const BoardTile& tile = Board.Tiles[id];
    if (tile.IsInPlay() && !tile.Blocked) FreeTiles.push_back(static_cast<int>(id));
  }
  // The first match in id order is taken, so one deal always plays out the same way.
  for (size_t i = 0; i < FreeTiles.size(); ++i) {
    const int a = Board.Tiles[static_cast<size_t>(FreeTiles[i])].Suit;
    for (size_t j = i + 1; j < FreeTiles.size(); ++j) {
      if (SuitsMatch(a, Board.Tiles[static_cast<size_t>(FreeTiles[j])].Suit)) return {FreeTiles[i], FreeTiles[j]};
    }
  }
  return {-1, -1};
}

bool CSceneMahjongLevelTester::IsSolved() const {
  for (const BoardTile& tile : Board.Tiles) {
    if (!tile.IsInPlay()) continue;
    // Under relaxed rules any tile left in play fails; otherwise only gold tiles count, so
    // ordinary leftovers still succeed.
    if (Relaxed || tile.IsGold()) return false;
  }
  return true;
}

CSceneMahjongLevelTester* GetLevelTester() {
  // A static local is initialised once; the instance is never deleted.
  static CSceneMahjongLevelTester* tester = [] {
    auto* made = new CSceneMahjongLevelTester();
    made->Init();
    return made;
  }();
  return tester;
}
