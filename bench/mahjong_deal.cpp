// Cost of the level builder: dealing a 144-tile level on the path where every pass succeeds at
// its first attempt, the slowest of 200 seeds on a pile whose normal deal falls back to random
// and whose relaxed deal needs the whole-board rebuild, and one hint search on a full board.
//
// The 144-tile level is a stepped pyramid (12 x 8, 8 x 4, 4 x 3, 2 x 2, six gold tiles). Builds
// run with the tester flag so that no console notice is printed inside the timing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "support/LayoutGenerator.h"
#include "ZEP/Random.h"
#include "mahjong/BoardGeometry.h"
#include "mahjong/LevelFile.h"
#include "mahjong/PathBuilder.h"

namespace {

MahjongLevel Pyramid() {
  MahjongLevel level;
  level.Distance = 200;
  auto block = [&level](int x0, int y0, int columns, int rows, int floor, int type) {
    for (int i = 0; i < columns; ++i) {
      for (int j = 0; j < rows; ++j) level.Objects.push_back({x0 + 2 * i, y0 + 2 * j, floor, type, 0});
    }
  };
  block(4, 1, 12, 8, 0, TileType_Ordinary);
  block(8, 5, 8, 4, 1, TileType_Ordinary);
  block(12, 6, 4, 3, 2, TileType_Ordinary);
  block(15, 7, 2, 2, 3, TileType_Gold);
  level.Objects.front().Type = TileType_Gold;
  level.Objects[95].Type = TileType_Gold;
  return level;
}

// Sends the builder's console errors to /dev/null for the scope (the fallback paths print them).
class QuietErrors {
 public:
  QuietErrors() : Saved(dup(2)) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 2);
      close(null);
    }
  }
  ~QuietErrors() {
    if (Saved < 0) return;
    dup2(Saved, 2);
    close(Saved);
  }

 private:
  int Saved;
};

// Undoes a deal so that the next build deals the same board again.
void ClearSuits(MahjongBoard& board) {
  for (BoardTile& tile : board.Tiles) tile.Suit = TileSuit_None;
}

void BM_DealFirstAttempt(benchmark::State& state) {
  MahjongBoard board;
  board.Load(Pyramid(), BoardGeometry());
  CPathBuilder builder;
  unsigned seed = 1;
  for (auto _ : state) {
    ZEP::SeedRandom(seed++);
    ClearSuits(board);
    builder.Build(200, state.range(0) != 0, board, true, true);
    benchmark::DoNotOptimize(board.Tiles.data());
  }
  if (builder.GetReport().Attempts != 1 || builder.GetReport().RandomFallbackRan) {
    state.SkipWithError("not the first-attempt path");
  }
  state.SetLabel(state.range(0) ? "relaxed" : "normal");
}
BENCHMARK(BM_DealFirstAttempt)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Times every seed once and keeps the slowest; then builds with that seed again and again.
void BM_DealWorstSeed(benchmark::State& state) {
  const bool relaxed = state.range(1) != 0;
  const MahjongLevel level = state.range(0) == 0 ? Pyramid() : zeptest::GenerateLayout(5, 144, 4, 300);
  MahjongBoard board;
  board.Load(level, BoardGeometry());
  CPathBuilder builder;
  unsigned worstSeed = 1;
  double worst = 0;
  QuietErrors quiet;
  for (unsigned seed = 1; seed <= 200; ++seed) {
    ZEP::SeedRandom(seed);
    ClearSuits(board);
    const auto start = std::chrono::steady_clock::now();
    builder.Build(static_cast<float>(level.Distance), relaxed, board, true, true);
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (spent > worst) {
      worst = spent;
      worstSeed = seed;
    }
  }
  for (auto _ : state) {
    ZEP::SeedRandom(worstSeed);
    ClearSuits(board);
    builder.Build(static_cast<float>(level.Distance), relaxed, board, true, true);
    benchmark::DoNotOptimize(board.Tiles.data());
  }
  state.SetLabel(std::string(state.range(0) ? "pile" : "pyramid") + (relaxed ? " relaxed" : " normal") + ", seed " +
                 std::to_string(worstSeed) + (builder.GetReport().RandomFallbackRan ? ", random fallback" : "") +
                 (builder.GetReport().RelaxedRebuildRan ? ", relaxed rebuild" : ""));
}
BENCHMARK(BM_DealWorstSeed)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMicrosecond);

void BM_FindPairFullBoard(benchmark::State& state) {
  MahjongBoard board;
  board.Load(Pyramid(), BoardGeometry());
  CPathBuilder builder;
  ZEP::SeedRandom(5);
  builder.Build(200, false, board, true, true);
  board.UpdateFreeTiles();
  for (auto _ : state) benchmark::DoNotOptimize(builder.FindPair(board));
}
BENCHMARK(BM_FindPairFullBoard)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
