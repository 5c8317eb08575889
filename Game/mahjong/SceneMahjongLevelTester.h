#pragma once
// The level tester: plays a level many times without drawing anything, to tell a designer how
// often it can be won and in how many steps. Each run deals the suits with the level builder
// (in its tester mode, keeping the designer's suits), then removes the first free matching pair
// in tile-id order until the goal is reached or no pair is left. At a dead end the remaining
// tiles are re-dealt as a shuffle when the shuffle charge allows it.
//
// The tester keeps its own plain board; it is never part of the widget tree. Every run is
// bounded: it fails when the level has no tile in play, when a re-deal leaves no pair either, and
// after kMaxShufflesPerRun re-deals.
#include <utility>
#include <vector>

#include "mahjong/MahjongBoard.h"

struct MahjongLevel;

// The outcome of one run, held by value.
struct LevelTestResult {
  bool Success = false;
  // Pairs removed.
  int Steps = 0;
  // Re-deals made.
  int Shuffles = 0;
};

class CSceneMahjongLevelTester {
 public:
  using TilePair = std::pair<int, int>;

  // Run counts are clamped to 0 .. kMaxRuns.
  static constexpr int kMaxRuns = 100000;
  static constexpr int kMaxShufflesPerRun = 100;
  // The charge growth per pair when the configuration has none (or a value that is not above 0).
  static constexpr float kPresetChargeGrowth = 10.0f;
  // The most pairs a shuffle may wait for: a tiny growth would otherwise overflow the charge.
  static constexpr int kMaxRequiredCharge = 100000;

  // Reads "cell_width", "cell_height" and "mahjong_shuffle_btn_grow_per_step" from the game's
  // configuration (defaults when there is none).
  void Init();
  // The same values given directly. The required charge is the integer part of 1 / growth.
  void Configure(float chargeGrowthPerStep, int cellWidth, int cellHeight);

  // The level file of the pack and level (the editor's scratch level when either is -1),
  // through the game's level reader.
  void LoadLevel(int pack, int level);
  // A level already read. Tile positions have no floor offset and no centring: they only serve
  // the builder's distances.
  void LoadLevel(const MahjongLevel& level);

  // Loads the level and plays it `count` times (clamped), with the options given. Prints
  // "Test complete" when done.
  std::vector<LevelTestResult> Run(int pack, int level, int count, bool noShuffle, bool relaxed);
  // Plays the loaded level `count` times (clamped) with the options given.
  std::vector<LevelTestResult> RunLoaded(int count, bool noShuffle, bool relaxed);

  // One deal and play-out of the loaded level with the current options.
  LevelTestResult PlayOnce();
  // The blocked flags of every tile in play from the board's grid.
  void UpdateFreeTiles();
  // The first pair (a, b), a before b in id order, of free tiles in play whose suits match;
  // (-1, -1) when there is none.
  TilePair FindPair();
  // Normal rules: no gold tile left in play; relaxed rules: no tile left in play.
  bool IsSolved() const;

  void SetOptions(bool noShuffle, bool relaxed) {
    NoShuffle = noShuffle;
    Relaxed = relaxed;
  }
  int GetRequiredCharge() const { return RequiredCharge; }
  const MahjongBoard& GetBoard() const { return Board; }
  int GetDistance() const { return Distance; }

  // A run count as asked for, clamped to 0 .. kMaxRuns.
  static int ClampRunCount(long long count);

 private:
  // Every tile back in play with the suit its file gave it.
  void RestoreBoard();
  void TakePair(const TilePair& pair);

  MahjongBoard Board;
  std::vector<int> FileSuits;
  std::vector<int> FreeTiles;
  int Distance = 0;
  int CellWidth = 56;
  int CellHeight = 72;
  int RequiredCharge = 0;
  bool NoShuffle = false;
  bool Relaxed = false;
};

// The one tester, made and initialised on first use.
CSceneMahjongLevelTester* GetLevelTester();
