/*
 * Deals suits by taking a working board apart pair by pair. Build resets the per-build state, and
 * PrepareBuild sorts the tiles into kept, marked, gold and to-deal and fills the pool. Each
 * attempt of the distance ladder then runs the marked, golden and remaining passes. Every removal
 * goes through RemovePair: it takes the tiles off the grid and queues their cells, so
 * UpdateFreeTiles refreshes only their neighbours and Collect patches FreeTiles instead of
 * rescanning. Dealt suits collect in DealtSuits; WriteBack copies them onto the tiles, puts every
 * tile in play back into the grid and recomputes the flags. FindPair is independent and reads
 * whatever board it is given.
 */
#include "mahjong/PathBuilder.h"

#include <algorithm>
#include <cmath>

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "ZEP/Random.h"

namespace {
// Suits above this one are marks or the single picture; the builder keeps them in place.
constexpr int kHighestDealtSuit = TileSuit_LastFlower;
constexpr int kRelaxedAttempts = 10;
// Each failed attempt of the ladder lowers the target by this much.
constexpr int kDistanceStep = 100;
// Targets up to this many design units are always walked down step by step.
constexpr int kPlainTargetRange = 1000;

bool PrintPairsWanted() {
  bool wanted = false;
  // Stays false when there is no application.
  if (ZEP::g_Application) ZEP::g_Application->Config.GetBool("debug_print_pairs", &wanted);
  return wanted;
}
}  // namespace

CPathBuilder* GetPathBuilder() {
  // Built once on first call and never deleted.
  static CPathBuilder* builder = new CPathBuilder();
  return builder;
}

// Fisher-Yates: each position from the second on swaps with one chosen at or before it.
template <typename T>
void CPathBuilder::Shuffle(std::vector<T>& items) {
  for (size_t i = 1; i < items.size(); ++i) {
    // j lies in 0..i, so items[i] can also stay where it is.
    const size_t j = static_cast<size_t>(ZEP::Random()) % (i + 1);
    std::swap(items[i], items[j]);
  }
}

// Highest floor first; ids ascending among equal floors, which keeps the order of a list in id
// order as a stable sort would.
void CPathBuilder::SortByFloor(const MahjongBoard& board, std::vector<int>& ids) {
  std::sort(ids.begin(), ids.end(), [&board](int a, int b) {
    const int floorA = board.Tiles[static_cast<size_t>(a)].Cell.Floor;
    const int floorB = board.Tiles[static_cast<size_t>(b)].Cell.Floor;
    // For example, ids 5, 3 and 4 on floors 2, 1 and 2 sort to 4, 5, 3.
    return floorA != floorB ? floorA > floorB : a < b;
  });
}

float CPathBuilder::Distance(int a, int b) const {
  return (Board->Tiles[static_cast<size_t>(a)].HomePosition - Board->Tiles[static_cast<size_t>(b)].HomePosition)
      .GetLength();
}

const std::vector<int>& CPathBuilder::CollectFreeTiles(const MahjongBoard& board, bool shuffle) {
  // A list gathered from an arbitrary board is not marked current; Collect sets the flag itself
  // for the builder's board.
  FreeListCurrent = false;
  FreeTiles.clear();
  for (size_t id = 0; id < board.Tiles.size(); ++id) {
    const BoardTile& tile = board.Tiles[id];
    if (tile.IsInPlay() && !tile.Blocked) FreeTiles.push_back(static_cast<int>(id));
  }
  if (shuffle) Shuffle(FreeTiles);
  return FreeTiles;
}

int CPathBuilder::ChoosePartner(const MahjongBoard& board, const std::vector<int>& freeTiles, int tile,
                                int target) {
  const BoardTile& self = board.Tiles[static_cast<size_t>(tile)];
  const int wanted = WantedPartnerSuit(self.Suit);
  auto isCandidate = [&](int id, bool gold) {
    const BoardTile& other = board.Tiles[static_cast<size_t>(id)];
    return id != tile && other.IsGold() == gold && other.Suit == wanted;
  };
  // A gold tile takes a gold partner when there is one, however far; everything else an ordinary.
  bool gold = false;
  if (self.IsGold()) {
    // A gold tile falls back to ordinary partners only when no gold candidate is free.
    gold = std::any_of(freeTiles.begin(), freeTiles.end(), [&](int id) { return isCandidate(id, true); });
  }
  // In the candidates' ascending order (distance, then free-list position) the nearest is
  // passed over; the partner is the first of the others at or beyond the target, else the last.
  // One pass keeps the nearest, the farthest and the two first at or beyond the target.
  struct Seen {
    float Distance = 0.0f;
    int Position = -1;
  };
  auto before = [](const Seen& a, const Seen& b) {
    return a.Distance != b.Distance ? a.Distance < b.Distance : a.Position < b.Position;
  };
  const float wantedDistance = static_cast<float>(target);
  // A Position of -1 marks a slot not yet filled.
  Seen nearest, farthest, first, second;
  int count = 0;
  for (size_t position = 0; position < freeTiles.size(); ++position) {
    const int id = freeTiles[position];
    if (!isCandidate(id, gold)) continue;
    const Seen seen{(board.Tiles[static_cast<size_t>(id)].HomePosition - self.HomePosition).GetLength(),
                    static_cast<int>(position)};
    // The first candidate seeds both the nearest and the farthest.
    if (count++ == 0) {
      nearest = farthest = seen;
    } else {
      if (before(seen, nearest)) nearest = seen;
      if (before(farthest, seen)) farthest = seen;
    }
    // Candidates nearer than the target never enter first or second.
    if (seen.Distance < wantedDistance) continue;
    // Two slots are kept because the first at or beyond the target may itself be the nearest. Take
    // distances 50, 120 and 300 at positions 0, 1 and 2. A target of 100 picks 1; a target of 40
    // finds first equal to the nearest (0) and picks second (1); a target of 500 leaves first
    // empty and picks the farthest (2).
    if (first.Position < 0 || before(seen, first)) {
      second = first;
      first = seen;
    } else if (second.Position < 0 || before(seen, second)) {
      second = seen;
    }
  }
  if (count == 0) return -1;
  // A lone candidate is returned even though it is also the nearest.
  if (count == 1) return nearest.Position;
  const Seen& best = first.Position == nearest.Position ? second : first;
  return best.Position >= 0 ? best.Position : farthest.Position;
}

// The target truncated to whole units. A target beyond every distance on the board makes every
// partner the farthest candidate, so all attempts above the board's span repeat one another; a
// huge target (far outside the editor's range) starts at the last of them instead of walking down
// from it a hundred units at a time.
int CPathBuilder::StartingTarget(float distance) const {
  // NaN fails every comparison, so it is caught by comparing the value with itself.
  if (!(distance == distance)) return 0;  // NaN
  const float limit = 1.0e9f;
  // Clamping to ±1e9 keeps the float-to-int conversion within int's range.
  const int target = static_cast<int>(std::max(-limit, std::min(limit, distance)));
  // The span is the diagonal of the home positions' bounding box, and 0 for an empty board.
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool any = false;
  for (const BoardTile& tile : Board->Tiles) {
    const ZEP::Vector& p = tile.HomePosition;
    if (!any) {
      minX = maxX = p.x;
      minY = maxY = p.y;
      any = true;
    }
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const float span = ZEP::Vector(maxX - minX, maxY - minY).GetLength();
  const long long plain =
      std::max<long long>(kPlainTargetRange, static_cast<long long>(std::ceil(std::min(span, limit))));
  // For example, with a span of 800, plain is 1000, and any target up to 1100 is returned
  // unchanged.
  if (target <= plain + kDistanceStep) return target;
  // The first target of the same ladder at or below plain + one step; it still exceeds the span.
  const long long steps = (target - plain - kDistanceStep + kDistanceStep - 1) / kDistanceStep;
  return static_cast<int>(target - steps * kDistanceStep);
}

void CPathBuilder::Build(float distance, bool relaxed, MahjongBoard& board, bool keep, bool tester) {
  Board = &board;
  TargetDistance = StartingTarget(distance);
  Tester = tester;
  Keep = keep;
  FreeTiles.clear();
  GoldTiles.clear();
  MarkedTiles.clear();
  SuitPool.clear();
  PoolPosition = 0;
  PairRecord.clear();
  RemovalLog.clear();
  Report = BuildReport();
  const size_t count = board.Tiles.size();
  // Per-id arrays sized to this board; every later index into them assumes the tile list does not
  // change during the build.
  DealtSuits.assign(count, TileSuit_None);
  PreparedSuits.assign(count, TileSuit_None);
  InitiallyOut.assign(count, 0);

  FullUpdatePending = true;
  UpdateFreeTiles();
  PrepareBuild();
  // Returns before WriteBack. With a single tile to deal, the pool is empty, and that tile keeps
  // the suit PrepareBuild left it.
  if (SuitPool.empty()) {
    Report.NothingToDeal = true;
    Report.TargetDistance = TargetDistance;
    return;
  }

  int attempt = 0;
  for (;;) {
    ++attempt;
    Report.PairsToWin = 0;
    Report.RandomTiles = 0;
    PairRecord.clear();
    PoolPosition = 0;
    // The first attempt uses the board as prepared; later ones restore it and forget earlier
    // deals.
    if (attempt > 1) RestoreBoard();
    Report.GoldenLogLength = -1;

    bool passed = true;
    // Marks are freed before gold tiles, and the golden pass starts from the board the marked pass
    // left.
    if (!MarkedTiles.empty() && !TargetPass(MarkedTiles, true)) {
      ZEP::PrintError("Can't build path to marked tiles");
      passed = false;
    }
    if (passed && !TargetPass(GoldTiles, false)) {
      ZEP::PrintError("Can't build path to golden tiles");
      passed = false;
    }
    if (passed) {
      Report.GoldenLogLength = static_cast<int>(RemovalLog.size());
      if (RemainingPass()) break;
      ZEP::PrintError("Can't build remaining tiles");
      // In normal mode a failed remaining pass goes straight to the random fallback on the partly
      // taken-apart board, without lowering the target.
      if (!relaxed) {
        BuildRandom();
        break;
      }
    }
    // In relaxed mode every rung of the ladder can run up to ten whole-board rebuilds before the
    // target drops.
    if (relaxed && BuildRelaxed()) break;
    if (TargetDistance == 0) {
      BuildRandom();
      break;
    }
    // For example, 250 goes to 150, 50 and 0, and a failure at 0 ends in the random fallback.
    TargetDistance = std::max(0, TargetDistance - kDistanceStep);
  }
  Report.Attempts = attempt;
  Report.TargetDistance = TargetDistance;
  WriteBack();

  // The console notices appear only for a normal-mode, non-tester build.
  if (!relaxed && !tester) {
    ZEP::PrintSuccess("Pair to win : %i", Report.PairsToWin);
    ZEP::PrintSuccess("Level builded with distance : %i", TargetDistance);
    ZEP::PrintSuccess("Random tiles count : %i", Report.RandomTiles);
    if (PrintPairsWanted()) PrintPairs();
  }
}

void CPathBuilder::PrepareBuild() {
  RememberedSuits.clear();
  int tilesToDeal = 0;
  for (size_t id = 0; id < Board->Tiles.size(); ++id) {
    BoardTile& tile = Board->Tiles[id];
    InitiallyOut[id] = tile.OutOfPlay || tile.Removed;
    // Taken tiles stay off the board for the whole build, as they are after it.
    if (InitiallyOut[id]) {
      // Marked out of play so that no pass picks them.
      tile.OutOfPlay = true;
      continue;
    }
    // An invalid suit is treated as undealt.
    if (!IsValidSuit(tile.Suit)) tile.Suit = TileSuit_None;
    const int suit = tile.Suit;
    int dealt = TileSuit_None;
    // Marks keep their suit and become targets of the marked pass.
    if (suit > kHighestDealtSuit) {
      MarkedTiles.push_back(static_cast<int>(id));
      dealt = suit;
    } else if (suit == TileSuit_None) {
      ++tilesToDeal;
    } else if (Keep) {
      dealt = suit;
    } else {
      // With designer suits not kept, the old suits are remembered so that the pool can reuse them
      // in pairs, and the tile is dealt afresh.
      RememberedSuits.push_back(suit);
      tile.Suit = TileSuit_None;
      ++tilesToDeal;
    }
    // Gold tiles are targets whatever their suit.
    if (tile.IsGold()) GoldTiles.push_back(static_cast<int>(id));
    DealtSuits[id] = dealt;
    PreparedSuits[id] = dealt;
  }
  if (tilesToDeal > 0) {
    MakeSuitPool(tilesToDeal);
    SortByFloor(*Board, GoldTiles);
    // Top floors first, so that the target passes meet the higher, more likely free tiles early.
    if (MarkedTiles.size() >= 2) SortByFloor(*Board, MarkedTiles);
  }
}

void CPathBuilder::MakeSuitPool(int tilesToDeal) {
  SuitPool.clear();
  int occurrences[TileSuit_LastMark + 1] = {};
  for (int suit : RememberedSuits) {
    // Suits outside 1..LastMark are ignored.
    if (suit > TileSuit_None && suit <= TileSuit_LastMark) ++occurrences[suit];
  }
  for (int suit = TileSuit_FirstPicture; suit <= TileSuit_LastMark; ++suit) {
    // Each two occurrences give one pair; for example, 5 of one suit give 2 entries and the odd
    // one is dropped.
    SuitPool.insert(SuitPool.end(), static_cast<size_t>(occurrences[suit] / 2), suit);
  }
  // One entry per pair; the rest comes from shuffled sets of 144 (every picture four times, every
  // season and flower once), so each season and flower is dealt as an identical pair.
  const size_t pairs = static_cast<size_t>(tilesToDeal / 2);
  // Each batch is shuffled before use, and the last one is cut off once the pool holds one entry
  // per pair.
  while (SuitPool.size() < pairs) {
    Batch.clear();
    for (int suit = TileSuit_FirstPicture; suit <= TileSuit_LastPicture; ++suit) Batch.insert(Batch.end(), 4, suit);
    for (int suit = TileSuit_FirstSeason; suit <= TileSuit_LastFlower; ++suit) Batch.push_back(suit);
    Shuffle(Batch);
    for (size_t i = 0; i < Batch.size() && SuitPool.size() < pairs; ++i) SuitPool.push_back(Batch[i]);
  }
  // The final shuffle mixes the remembered pairs in with the batch entries.
  Shuffle(SuitPool);
  PoolPosition = 0;
}

void CPathBuilder::RestoreBoard() {
  RemovalLog.clear();
  Report.GoldenLogLength = -1;
  for (size_t id = 0; id < Board->Tiles.size(); ++id) {
    BoardTile& tile = Board->Tiles[id];
    tile.OutOfPlay = InitiallyOut[id] != 0;
    if (tile.OutOfPlay) continue;
    // Suits in the dealt range go back to what PrepareBuild left, kept or 0, and any earlier deal
    // is forgotten; marks keep theirs.
    if (tile.Suit <= kHighestDealtSuit) {
      const int suit = Keep ? PreparedSuits[id] : TileSuit_None;
      tile.Suit = suit;
      DealtSuits[id] = suit;
    }
    // Every tile in play is put back into the grid, so the flags need a full update.
    Board->Grid.Set(tile.Cell, static_cast<int>(id));
  }
  FullUpdatePending = true;
}

void CPathBuilder::RemovePair(int a, int b) {
  // The tiles leave the grid before their cells are queued, so the next incremental update sees
  // those cells empty.
  Board->TakeOut(a);
  Board->TakeOut(b);
  PendingRemovals.push_back(Board->Tiles[static_cast<size_t>(a)].Cell);
  PendingRemovals.push_back(Board->Tiles[static_cast<size_t>(b)].Cell);
  RemovalLog.emplace_back(a, b);
  const bool emptyA = Board->Tiles[static_cast<size_t>(a)].Suit == TileSuit_None;
  const bool emptyB = Board->Tiles[static_cast<size_t>(b)].Suit == TileSuit_None;
  // Only a pair of undealt tiles takes a pool entry; tiles with kept suits already hold their suit
  // in DealtSuits.
  if (emptyA && emptyB) {
    // The pool holds one entry per pair to deal; the check only guards against a miscount.
    if (PoolPosition < SuitPool.size()) {
      DealtSuits[static_cast<size_t>(a)] = SuitPool[PoolPosition];
      DealtSuits[static_cast<size_t>(b)] = SuitPool[PoolPosition];
      ++PoolPosition;
    }
  } else if (emptyA != emptyB) {
    ZEP::PrintError("Warning ! Only one of pair tiles with empty suit !");
  }
}

void CPathBuilder::UpdateFreeTiles() {
  if (FullUpdatePending) {
    Board->UpdateFreeTiles();
    FullUpdatePending = false;
    // After a full update, the free list has to be gathered again.
    FreeListCurrent = false;
  } else {
    // Only tiles that changed from blocked to free collect in NewlyFree.
    for (const BoardCell& cell : PendingRemovals) Board->UpdateAfterRemoval(cell, &NewlyFree);
  }
  PendingRemovals.clear();
}

void CPathBuilder::Collect(bool shuffle) {
  if (shuffle || !FreeListCurrent) {
    CollectFreeTiles(*Board, shuffle);
    // A shuffled list is not in id order, so it cannot be patched next time and counts as not
    // current.
    FreeListCurrent = !shuffle;
    NewlyFree.clear();
    return;
  }
  const auto& tiles = Board->Tiles;
  // Drops tiles taken since the last collect.
  FreeTiles.erase(std::remove_if(FreeTiles.begin(), FreeTiles.end(),
                                 [&tiles](int id) { return !tiles[static_cast<size_t>(id)].IsInPlay(); }),
                  FreeTiles.end());
  for (int id : NewlyFree) {
    const BoardTile& tile = tiles[static_cast<size_t>(id)];
    if (!tile.IsInPlay() || tile.Blocked) continue;
    // The merge relies on FreeTiles being in ascending id order; the check after it keeps
    // duplicates out.
    auto at = std::lower_bound(FreeTiles.begin(), FreeTiles.end(), id);
    if (at == FreeTiles.end() || *at != id) FreeTiles.insert(at, id);
  }
  NewlyFree.clear();
}

void CPathBuilder::SortFreeByFloor() {
  SortByFloor(*Board, FreeTiles);
  // Floor order breaks id order, so the next Collect gathers the list afresh.
  FreeListCurrent = false;
}

bool CPathBuilder::TargetPass(const std::vector<int>& targets, bool marked) {
  auto& tiles = Board->Tiles;
  size_t i = 0;
  while (i < targets.size()) {
    const int target = targets[i];
    // Targets already taken are passed over.
    if (tiles[static_cast<size_t>(target)].OutOfPlay) {
      ++i;
      continue;
    }
    UpdateFreeTiles();
    Collect(false);
    if (!tiles[static_cast<size_t>(target)].Blocked) {
      const int partner = ChoosePartner(*Board, FreeTiles, target, TargetDistance);
      // A free target with no partner is skipped for now; any later removal restarts the scan.
      if (partner < 0) {
        ++i;
        continue;
      }
      const int partnerId = FreeTiles[static_cast<size_t>(partner)];
      PairRecord.emplace_back(target, partnerId);
      ++Report.PairsToWin;
      RemovePair(target, partnerId);
      // Restarts from the first target because a removal may have freed an earlier one.
      i = 0;
      continue;
    }
    // The target is blocked: free it by removing a pair near it, the tiles of its own group first.
    if (FreeTiles.size() < 2) return false;
    Ranking.clear();
    for (size_t position = 0; position < FreeTiles.size(); ++position) {
      const BoardTile& tile = tiles[static_cast<size_t>(FreeTiles[position])];
      // Group 0 holds marks in the marked pass and gold tiles in the golden pass; the ranking
      // orders by group, then distance to the target, then list position.
      const bool first = marked ? tile.Suit > TileSuit_Single : tile.IsGold();
      Ranking.push_back(Ranked{first ? 0 : 1, Distance(FreeTiles[position], target), static_cast<int>(position)});
    }
    std::sort(Ranking.begin(), Ranking.end(), [](const Ranked& a, const Ranked& b) {
      if (a.Group != b.Group) return a.Group < b.Group;
      if (a.Distance != b.Distance) return a.Distance < b.Distance;
      return a.Position < b.Position;
    });
    bool removed = false;
    // The first ranked tile that has a partner is removed with it, even when it lies far from the
    // target.
    for (const Ranked& ranked : Ranking) {
      const int chosen = FreeTiles[static_cast<size_t>(ranked.Position)];
      const int partner = ChoosePartner(*Board, FreeTiles, chosen, TargetDistance);
      if (partner < 0) continue;
      const int partnerId = FreeTiles[static_cast<size_t>(partner)];
      PairRecord.emplace_back(chosen, partnerId);
      ++Report.PairsToWin;
      RemovePair(chosen, partnerId);
      removed = true;
      break;
    }
    if (!removed) return false;
  }
  // The pass succeeds only if every target left play; a target skipped for lack of a partner makes
  // it fail.
  return std::all_of(targets.begin(), targets.end(),
                     [&tiles](int id) { return tiles[static_cast<size_t>(id)].OutOfPlay; });
}

bool CPathBuilder::RemainingPass() {
  for (;;) {
    UpdateFreeTiles();
    Collect(false);
    // No free tile left ends the pass with success.
    if (FreeTiles.empty()) return true;
    // A single free tile has nothing to pair with.
    if (FreeTiles.size() == 1) return false;
    bool removed = false;
    // The first free tile in id order that has a partner is removed with it.
    for (int chosen : FreeTiles) {
      const int partner = ChoosePartner(*Board, FreeTiles, chosen, TargetDistance);
      if (partner < 0) continue;
      RemovePair(chosen, FreeTiles[static_cast<size_t>(partner)]);
      Report.RandomTiles += 2;
      removed = true;
      break;
    }
    if (!removed) return false;
  }
}

bool CPathBuilder::BuildRelaxed() {
  Report.RelaxedRebuildRan = true;
  for (int attempt = 1; attempt <= kRelaxedAttempts; ++attempt) {
    // The first attempt is deterministic, in id order with the top floors first; the later ones
    // shuffle.
    const bool shuffle = attempt > 1;
    RestoreBoard();
    UpdateFreeTiles();
    Collect(shuffle);
    if (!shuffle) SortFreeByFloor();
    // Each rebuild deals the pool from its start again.
    PoolPosition = 0;
    bool stuck = false;
    while (FreeTiles.size() > 1) {
      int chosen = -1;
      int partner = -1;
      for (int candidate : FreeTiles) {
        const int found = ChoosePartner(*Board, FreeTiles, candidate, TargetDistance);
        if (found < 0) continue;
        chosen = candidate;
        partner = FreeTiles[static_cast<size_t>(found)];
        break;
      }
      if (chosen < 0) {
        stuck = true;
        break;
      }
      RemovePair(chosen, partner);
      UpdateFreeTiles();
      Collect(shuffle);
      if (!shuffle) SortFreeByFloor();
    }
    // Success needs the free list empty and no stop for lack of a pair.
    if (!stuck && FreeTiles.empty()) {
      ZEP::PrintSuccess("Build for relax Success in %i iter", attempt);
      Report.RelaxedRebuildSucceeded = true;
      return true;
    }
  }
  ZEP::PrintError("Build for relax faild !");
  return false;
}

void CPathBuilder::BuildRandom() {
  ZEP::PrintError("Build with random!");
  Report.RandomFallbackRan = true;
  auto& tiles = Board->Tiles;
  RandomOrder.clear();
  // Collects every tile still on the board, blocked or not.
  for (size_t id = 0; id < tiles.size(); ++id) {
    if (!tiles[id].OutOfPlay) RandomOrder.push_back(static_cast<int>(id));
  }
  if (RandomOrder.size() >= 3) Shuffle(RandomOrder);
  for (int tile : RandomOrder) {
    // Tiles already paired earlier in this loop are skipped.
    if (tiles[static_cast<size_t>(tile)].OutOfPlay) continue;
    const int wanted = WantedPartnerSuit(tiles[static_cast<size_t>(tile)].Suit);
    int partner = -1;
    // Searches from the far end of the random order and ignores the blocked flags.
    for (auto other = RandomOrder.rbegin(); other != RandomOrder.rend(); ++other) {
      const BoardTile& candidate = tiles[static_cast<size_t>(*other)];
      if (*other != tile && !candidate.OutOfPlay && candidate.Suit == wanted) {
        partner = *other;
        break;
      }
    }
    // A tile nothing can partner stays as it is; the others are still dealt.
    if (partner < 0) {
      ZEP::PrintError("CAN'T BUILD RANDOM PAIR");
      continue;
    }
    RemovePair(tile, partner);
    Report.RandomTiles += 2;
  }
}

void CPathBuilder::WriteBack() {
  for (size_t id = 0; id < Board->Tiles.size(); ++id) {
    BoardTile& tile = Board->Tiles[id];
    // Tiles that were out at the start stay out; every other tile returns to play with its dealt
    // suit, 0 if it was never paired.
    tile.OutOfPlay = InitiallyOut[id] != 0;
    if (tile.OutOfPlay) continue;
    tile.Suit = DealtSuits[id];
    Board->Grid.Set(tile.Cell, static_cast<int>(id));
  }
  // A full update, since every cell of the board was refilled.
  FullUpdatePending = true;
  UpdateFreeTiles();
}

CPathBuilder::TilePair CPathBuilder::FindPair(const MahjongBoard& board) {
  GoldGroup.clear();
  OrdinaryGroup.clear();
  for (size_t id = 0; id < board.Tiles.size(); ++id) {
    const BoardTile& tile = board.Tiles[id];
    // Only free tiles in play take part.
    if (!tile.IsInPlay() || tile.Blocked) continue;
    (tile.IsGold() ? GoldGroup : OrdinaryGroup).push_back(static_cast<int>(id));
  }
  auto match = [&board](int a, int b) {
    return SuitsMatch(board.Tiles[static_cast<size_t>(a)].Suit, board.Tiles[static_cast<size_t>(b)].Suit);
  };
  // Each tile in order against the later ones, searched from the end backwards.
  auto pairWithin = [&match](const std::vector<int>& group) -> TilePair {
    for (size_t i = 0; i < group.size(); ++i) {
      for (size_t j = group.size() - 1; j > i; --j) {
        if (match(group[i], group[j])) return TilePair(group[i], group[j]);
      }
    }
    return TilePair(-1, -1);
  };
  // A gold tile pairs first with gold, then with a shuffled ordinary tile, the gold tile always
  // first in the pair.
  if (!GoldGroup.empty()) {
    Shuffle(GoldGroup);
    TilePair found = pairWithin(GoldGroup);
    if (found.first >= 0) return found;
    Shuffle(OrdinaryGroup);
    for (int gold : GoldGroup) {
      for (int other : OrdinaryGroup) {
        if (match(gold, other)) return TilePair(gold, other);
      }
    }
  }
  // Ordinary pairs are sought only when there are at least two ordinary tiles.
  if (OrdinaryGroup.size() >= 2) {
    Shuffle(OrdinaryGroup);
    return pairWithin(OrdinaryGroup);
  }
  return TilePair(-1, -1);
}

void CPathBuilder::PrintPairs() const {
  // Prints nothing, not even the banners, when no pair was recorded.
  if (PairRecord.empty()) return;
  ZEP::PrintSuccess("****Print pairs****");
  for (const TilePair& pair : PairRecord) ZEP::PrintNotice("%i  %i", pair.first, pair.second);
  ZEP::PrintSuccess("****Print pairs end****");
}
