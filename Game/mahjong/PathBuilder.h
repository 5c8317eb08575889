#pragma once
// The level builder: deals the suits of a board so that it can be cleared, and finds a free
// matching pair for hints and for the end-of-move test.
//
// Dealing takes the full board apart: it removes two currently free tiles at a time and gives
// both the same suit from a shuffled pool, so the removals read forwards are a legal play order.
// Gold tiles and designer marks are freed first (the marked and golden passes), then the rest.
// Which free tile partners which is steered by a target screen distance between the two tiles of
// a pair; when a pass fails the target is lowered in steps of 100, relaxed mode also rebuilds the
// whole board up to ten times, and the last resort pairs the remaining tiles at random, ignoring
// the free-tile rule.
//
// The builder works on the plain board model. When it returns, every tile in play holds its dealt
// suit (0 for the few a random deal could not pair), the grid holds the ids of the tiles in play,
// tiles that were out of play or removed when it began are out of play, and the blocked flags are
// up to date. Gold tiles should then show the silver bone exactly in relaxed mode. Every random
// draw goes through the engine's generator.
#include <utility>
#include <vector>

#include "mahjong/MahjongBoard.h"

// How the last build went, for the console notices and for checks.
struct BuildReport {
  // Pairs the marked and golden passes removed, and tiles the remaining pass and the random
  // fallback dealt (two per pair).
  int PairsToWin = 0;
  int RandomTiles = 0;
  // The target distance the build ended with.
  int TargetDistance = 0;
  // Attempts of the main loop (the distance ladder).
  int Attempts = 0;
  // The relaxed whole-board rebuild ran, and whether one of its attempts succeeded.
  bool RelaxedRebuildRan = false;
  bool RelaxedRebuildSucceeded = false;
  // The random fallback ran: the board may not be clearable as dealt.
  bool RandomFallbackRan = false;
  // Nothing was dealt (every suit given and kept, or fewer than two tiles to deal).
  bool NothingToDeal = false;
  // Length of the removal log's prefix that the marked and golden passes removed in the final
  // attempt; -1 when those passes did not both succeed in it.
  int GoldenLogLength = -1;
};

class CPathBuilder {
 public:
  using TilePair = std::pair<int, int>;

  virtual ~CPathBuilder() = default;

  // Deals the suits of every tile in play. `distance` is truncated to whole design units;
  // `keep` keeps the designer suits 1-42 (marks are always kept); `tester` silences the notices
  // of a normal-mode build.
  void Build(float distance, bool relaxed, MahjongBoard& board, bool keep, bool tester);

  // Two free tiles in play that match, the gold one first in a mixed pair; (-1, -1) when none.
  // Reads the blocked flags as they are.
  TilePair FindPair(const MahjongBoard& board);

  // The ids of the tiles in play that are not blocked, in id order, shuffled when asked.
  const std::vector<int>& CollectFreeTiles(const MahjongBoard& board, bool shuffle);

  // The partner the builder gives `tile` among the free tiles: its position in `freeTiles`, or
  // -1. The partner has exactly the wanted suit; a gold tile prefers a gold partner. Among the
  // candidates it is the one closest to the target distance from above, never the nearest when
  // there are two or more, and the farthest when all are nearer than the target.
  int ChoosePartner(const MahjongBoard& board, const std::vector<int>& freeTiles, int tile, int target);

  // Prints the pairs the marked and golden passes removed.
  void PrintPairs() const;

  const BuildReport& GetReport() const { return Report; }
  // The pairs the marked and golden passes removed, in order.
  const std::vector<TilePair>& GetPairRecord() const { return PairRecord; }
  // Every pair removed since the board was last restored to full, in order. After a build
  // without the random fallback this is a clearance of the dealt board from the full board.
  const std::vector<TilePair>& GetRemovalLog() const { return RemovalLog; }
  // The pool of suits to deal, one entry per pair, as last made.
  const std::vector<int>& GetSuitPool() const { return SuitPool; }

 private:
  int StartingTarget(float distance) const;
  void PrepareBuild();
  void MakeSuitPool(int tilesToDeal);
  void RestoreBoard();
  void RemovePair(int a, int b);
  // The board's free-tile update: in full after a restore, otherwise only around the removals.
  void UpdateFreeTiles();
  // The free list of the builder's board. Unshuffled, it is brought up to date from the last one
  // (taken tiles dropped, freed tiles merged in id order) when that one is still in id order.
  void Collect(bool shuffle);
  void SortFreeByFloor();
  bool TargetPass(const std::vector<int>& targets, bool marked);
  bool RemainingPass();
  bool BuildRelaxed();
  void BuildRandom();
  void WriteBack();
  float Distance(int a, int b) const;
  template <typename T>
  static void Shuffle(std::vector<T>& items);
  static void SortByFloor(const MahjongBoard& board, std::vector<int>& ids);

  MahjongBoard* Board = nullptr;
  std::vector<int> FreeTiles;
  std::vector<int> SuitPool;
  size_t PoolPosition = 0;
  std::vector<int> GoldTiles;
  std::vector<int> MarkedTiles;
  std::vector<TilePair> PairRecord;
  std::vector<TilePair> RemovalLog;
  int TargetDistance = 0;
  bool Tester = false;
  bool Keep = false;
  // Per tile id, for the length of a build.
  std::vector<int> DealtSuits;
  std::vector<int> PreparedSuits;
  std::vector<char> InitiallyOut;
  // Scratch space kept between calls so that dealing allocates nothing once warmed up.
  std::vector<int> RememberedSuits;
  std::vector<int> Batch;
  std::vector<BoardCell> PendingRemovals;
  bool FullUpdatePending = true;
  // Tiles freed by removals since the last collect, and whether the free list is a collect in id
  // order of the builder's board that only those changes separate from the present.
  std::vector<int> NewlyFree;
  bool FreeListCurrent = false;
  struct Ranked {
    int Group;
    float Distance;
    int Position;
  };
  std::vector<Ranked> Ranking;
  std::vector<int> RandomOrder;
  std::vector<int> GoldGroup;
  std::vector<int> OrdinaryGroup;
  BuildReport Report;
};

// The one builder, created on first use and never destroyed.
CPathBuilder* GetPathBuilder();
