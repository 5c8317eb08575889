// Frame cost of a level in play on the recording device, so the figures are the engine's and the
// game's own CPU work: the 144 tiles of the first pack's last level with the play controls and
// counters of the level screen, while a pair taken by two clicks flies off the board with its
// trails. A pair is taken every 25 frames (the clicks count as part of that frame); after eight
// pairs (the board still holds 128 tiles or more) the level is loaded afresh, untimed, and left
// to settle before the next frame is measured.
// The "allocs/frame" counter counts heap allocations inside the measured loop.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "ZEP/Application.h"
#include "ZEP/Atlas.h"
#include "ZEP/Random.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "mahjong/GameTile.h"
#include "mahjong/PathBuilder.h"
#include "mahjong/SceneMahjong.h"
#include "platform/RecordingDevice.h"
#include "support/MahjongSetup.h"
#include "AllocationCounter.h"

using namespace ZEP;
using zepbench::g_Allocations;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerPair = 25;
constexpr int kPairsPerLoad = 8;
constexpr int kSettleFrames = 30;
const std::filesystem::path kSource = std::filesystem::path(__FILE__).parent_path().parent_path();

struct Level {
  Level() {
    SeedRandom(1);
    App = zeptest::MakeMahjongApplication(View, &Device);
    // As in the game: the tiles and the controls draw from their atlases.
    LoadAtlases("atlases");
    Scene = veldra::ui::CreateWidget<CSceneMahjong>();
  }

  // The level loaded afresh and its blocked tiles' shading faded in. The finished animations of
  // the earlier pairs go first, as they go with the scene in the game (each level is a new scene).
  void Settle() {
    veldra::ui::CBaseWidget* layer = Scene->GetChildByTag(SceneMahjongTag_AnimationLayer);
    const std::vector<veldra::ui::CBaseWidget*> queues = layer->GetChildren();
    for (veldra::ui::CBaseWidget* queue : queues) queue->Destroy();
    Scene->LoadLevel(1, 20, false);
    Scene->FinishOpeningAtOnce();
    for (int i = 0; i < kSettleFrames; ++i) Frame();
  }

  // A free pair clicked: it flies from now on.
  void TakeAPair() {
    const CPathBuilder::TilePair pair = GetPathBuilder()->FindPair(Scene->GetBoard());
    if (pair.first < 0) return;
    Scene->OnTileClick(Scene->GetTiles()[static_cast<size_t>(pair.first)]);
    Scene->OnTileClick(Scene->GetTiles()[static_cast<size_t>(pair.second)]);
  }

  void Frame() { zeptest::RunRecordedFrame(Scene, App, Device, kFrame); }

  zeptest::ResourcesView View{kSource};
  CGameApplication* App = nullptr;
  platform::CRecordingDevice* Device = nullptr;
  CSceneMahjong* Scene = nullptr;
};

// One level for both benchmarks: the scene constructed last is the current one, which the
// animations use.
Level& GetLevel() {
  static Level level;
  return level;
}

void BM_PlayFrameWithAPairInFlight(benchmark::State& state) {
  Level& level = GetLevel();
  int frame = 0;
  long long paused = 0;
  const long long before = g_Allocations.load();
  for (auto _ : state) {
    if (frame % (kFramesPerPair * kPairsPerLoad) == 0) {
      state.PauseTiming();
      const long long mark = g_Allocations.load();
      level.Settle();
      paused += g_Allocations.load() - mark;
      state.ResumeTiming();
    }
    if (frame++ % kFramesPerPair == 0) level.TakeAPair();
    level.Frame();
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(g_Allocations.load() - before - paused),
                                                      benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayFrameWithAPairInFlight);

// For comparison: the same level at rest, nothing taken.
void BM_PlayFrameAtRest(benchmark::State& state) {
  Level& level = GetLevel();
  level.Settle();
  const long long before = g_Allocations.load();
  for (auto _ : state) level.Frame();
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(g_Allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayFrameAtRest);

}  // namespace

BENCHMARK_MAIN();
