// What starting a mahjong level costs on the CPU: the scene's layout (Init), and loading a
// 144-tile level into it (reading the level file, making and placing the tile widgets, laying the
// board out, dealing the suits, the free-tile update with its shadow fades), on the recording
// device. Two boards: the 144-tile pyramid of the test fixtures (five floors) and the first level
// of pack 1 when it exists. The widgets of the previous round are deleted outside the timing.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "ZEP/Application.h"
#include "ZEP/Random.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "mahjong/SceneMahjong.h"
#include "support/MahjongSetup.h"

using namespace ZEP;

namespace {

const std::filesystem::path kSource = std::filesystem::path(__FILE__).parent_path().parent_path();

// The game on the real Resources, with the pyramid as the editor's "xml/levels/temp.xml".
struct Game {
  Game() {
    View.CopyTempLevel("pyramid_144.xml");
    SeedRandom(1);
    App = zeptest::MakeMahjongApplication(View);
  }
  zeptest::ResourcesView View{kSource};
  CGameApplication* App = nullptr;
};

Game& Shared() {
  static Game game;
  return game;
}

void DeleteQueued() { veldra::ui::CWidgetRegistry::Get().DeleteQueued(); }

void BM_SceneInit(benchmark::State& state) {
  Shared();
  for (auto _ : state) {
    CSceneMahjong* scene = veldra::ui::CreateWidget<CSceneMahjong>();
    state.PauseTiming();
    scene->Destroy();
    DeleteQueued();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SceneInit)->Unit(benchmark::kMicrosecond);

void LoadLevel(benchmark::State& state, int pack, int level) {
  Shared();
  CSceneMahjong* scene = veldra::ui::CreateWidget<CSceneMahjong>();
  scene->LoadLevel(pack, level, false);
  if (scene->GetTiles().empty()) {
    state.SkipWithError("no such level");
    return;
  }
  state.counters["tiles"] = static_cast<double>(scene->GetTiles().size());
  for (auto _ : state) {
    state.PauseTiming();
    DeleteQueued();
    state.ResumeTiming();
    scene->LoadLevel(pack, level, false);
  }
  scene->Destroy();
  DeleteQueued();
}

void BM_LoadPyramid144(benchmark::State& state) { LoadLevel(state, -1, -1); }
BENCHMARK(BM_LoadPyramid144)->Unit(benchmark::kMillisecond);

void BM_LoadPack1Level1(benchmark::State& state) { LoadLevel(state, 1, 1); }
BENCHMARK(BM_LoadPack1Level1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
