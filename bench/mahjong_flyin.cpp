// Frame cost of a whole 144-tile board flying in, on the recording device, so the figures are the
// engine's and the game's own CPU work: the frame in which the fly-in starts (placing every tile
// at its side point and queueing its move, then the frame's update and render), and a frame in
// the middle of the flight with all 144 tiles on their way. The board is one floor of 16 x 9
// tiles, so every tile flies at once; the real scene with its layout and tile set 1. The same
// board at rest gives the share of the animation.
// The "allocs/frame" counter counts heap allocations inside the measured loop: 0 for the start
// frame too, once the action pool and the animator's flight queues are warm (the first frame of
// the program's first fly-in, before the loop, fills them).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ZEP/Application.h"
#include "ZEP/Random.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "mahjong/GameTile.h"
#include "mahjong/SceneMahjong.h"
#include "mahjong/TilesAnimator.h"
#include "platform/RecordingDevice.h"
#include "support/MahjongSetup.h"
#include "AllocationCounter.h"

using namespace ZEP;
using zepbench::g_Allocations;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const std::filesystem::path kSource = std::filesystem::path(__FILE__).parent_path().parent_path();

// The bench's board: one floor of 16 x 9 tiles.
std::string BoardLevel() {
  std::string text = "<tiles pack=\"1\" level=\"1\" distance=\"200\">\n";
  for (int x = 0; x <= 30; x += 2) {
    for (int y = 0; y <= 16; y += 2) {
      text += "<object x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" floor=\"0\" type=\"1\"/>\n";
    }
  }
  return text + "</tiles>\n";
}

struct Board {
  Board() {
    View.WriteTempLevel(BoardLevel());
    SeedRandom(1);
    App = zeptest::MakeMahjongApplication(View, &Device);
    Scene = veldra::ui::CreateWidget<CSceneMahjong>();
    Scene->LoadLevel(-1, -1, false);
    Scene->FinishOpeningAtOnce();
    Animator = GetTilesAnimator();
    Animator->Reset();
    Layer = Scene->GetChildByTag(SceneMahjongTag_AnimationLayer);
  }

  // Drops the finished or running fly-in from the layer, as the end of its scene does: its queue
  // is only detached and serves the next fly-in.
  void ClearAnimations() {
    const std::vector<veldra::ui::CBaseWidget*> queues = Layer->GetChildren();
    for (veldra::ui::CBaseWidget* queue : queues) queue->Destroy();
    veldra::ui::EndRenderedFrame(Scene);
  }

  void Frame() { zeptest::RunRecordedFrame(Scene, App, Device, kFrame); }

  zeptest::ResourcesView View{kSource};
  CGameApplication* App = nullptr;
  platform::CRecordingDevice* Device = nullptr;
  CSceneMahjong* Scene = nullptr;
  CTilesAnimator* Animator = nullptr;
  veldra::ui::CBaseWidget* Layer = nullptr;
};

Board& GetBoard() {
  static Board board;
  return board;
}

void Count(benchmark::State& state, long long before) {
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(g_Allocations.load() - before), benchmark::Counter::kAvgIterations);
  state.counters["tiles"] = static_cast<double>(GetBoard().Scene->GetTiles().size());
}

// The frame that starts the fly-in of the whole board.
void BM_FlyInStartFrame(benchmark::State& state) {
  Board& board = GetBoard();
  board.Frame();
  const long long before = g_Allocations.load();
  long long paused = 0;
  for (auto _ : state) {
    board.Animator->FlyTilesIn(board.Scene->GetTiles(), nullptr);
    board.Frame();
    state.PauseTiming();
    const long long mark = g_Allocations.load();
    board.ClearAnimations();
    paused += g_Allocations.load() - mark;
    state.ResumeTiming();
  }
  Count(state, before + paused);
}
BENCHMARK(BM_FlyInStartFrame);

// A frame with all 144 tiles in flight (the fly-in is started again every 15 frames, untimed).
void BM_FlyInFlightFrame(benchmark::State& state) {
  Board& board = GetBoard();
  int frame = 0;
  long long paused = 0;
  const long long before = g_Allocations.load();
  for (auto _ : state) {
    if (frame++ % 15 == 0) {
      state.PauseTiming();
      const long long mark = g_Allocations.load();
      board.ClearAnimations();
      board.Animator->FlyTilesIn(board.Scene->GetTiles(), nullptr);
      board.Frame();
      paused += g_Allocations.load() - mark;
      state.ResumeTiming();
    }
    board.Frame();
  }
  Count(state, before + paused);
}
BENCHMARK(BM_FlyInFlightFrame);

// For comparison: the same board at rest, nothing animating.
void BM_BoardAtRestFrame(benchmark::State& state) {
  Board& board = GetBoard();
  board.ClearAnimations();
  board.Frame();
  const long long before = g_Allocations.load();
  for (auto _ : state) board.Frame();
  Count(state, before);
}
BENCHMARK(BM_BoardAtRestFrame);

}  // namespace

BENCHMARK_MAIN();
