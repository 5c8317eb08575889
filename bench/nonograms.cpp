// What the nonograms game costs on the CPU: loading the largest shipped board (the scene's layout,
// the level file, six cell widgets a cell, the clue numbers, the pictures) and one frame of it on
// the recording device; and the line solver proving every shipped puzzle.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "ZEP/Application.h"
#include "ZEP/Font.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "nonograms/LineSolver.h"
#include "nonograms/NonogramsField.h"
#include "nonograms/SceneNonograms.h"
#include "support/MahjongSetup.h"

using namespace ZEP;

namespace {

const std::filesystem::path kSource = std::filesystem::path(__FILE__).parent_path().parent_path();
// The shipped level with the most cells (the first of equals).
std::string LargestShippedLevel() {
  std::string largest;
  int most = 0;
  for (int pack = 1; pack <= 6; ++pack) {
    for (int level = 1; level <= 20; ++level) {
      const std::string path = CNonogramsField::LevelPath(pack, level);
      pugi::xml_document document;
      if (!document.load_file((kSource / "Resources" / path).c_str())) continue;
      const pugi::xml_node cells = document.child("cells");
      const int count = cells.attribute("width").as_int() * cells.attribute("height").as_int();
      if (count > most) {
        most = count;
        largest = path;
      }
    }
  }
  return largest;
}

// The game on the real Resources and the nonograms edition's configuration.
struct Game {
  Game() {
    App = zeptest::MakeMahjongApplication(View, &Device);
    App->Config.LoadFromXML("xml/editions/nonograms/config.xml");
    LoadFonts(App->FontsFile);
  }
  zeptest::ResourcesView View{kSource};
  const std::string Level = LargestShippedLevel();
  CGameApplication* App = nullptr;
  platform::CRecordingDevice* Device = nullptr;
};

Game& Shared() {
  static Game game;
  return game;
}

CSceneNonograms* LoadBoard() {
  CSceneNonograms* scene = veldra::ui::CreateWidget<CSceneNonograms>();
  scene->GetField()->LoadLevelFile(Shared().Level, scene->GetBoard());
  // A level of its own: the frames do not load the default one.
  scene->SetNextLevel(1, 1);
  return scene;
}

void BM_LoadLargestBoard(benchmark::State& state) {
  Shared();
  for (auto _ : state) {
    CSceneNonograms* scene = LoadBoard();
    state.PauseTiming();
    scene->Destroy();
    veldra::ui::CWidgetRegistry::Get().DeleteQueued();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadLargestBoard)->Unit(benchmark::kMillisecond);

void BM_FrameOfLargestBoard(benchmark::State& state) {
  Game& game = Shared();
  CSceneNonograms* scene = LoadBoard();
  scene->GetCover()->SetVisible(false);
  for (auto _ : state) zeptest::RunRecordedFrame(scene, game.App, game.Device, 0.016f);
  scene->Destroy();
  veldra::ui::CWidgetRegistry::Get().DeleteQueued();
}
BENCHMARK(BM_FrameOfLargestBoard)->Unit(benchmark::kMicrosecond);

// Every shipped puzzle as a grid of its colours.
std::vector<std::pair<std::vector<std::vector<int>>, int>> ShippedPuzzles() {
  std::vector<std::pair<std::vector<std::vector<int>>, int>> puzzles;
  for (int pack = 1; pack <= 6; ++pack) {
    for (int level = 1; level <= 20; ++level) {
      const std::filesystem::path file = kSource / "Resources" / CNonogramsField::LevelPath(pack, level);
      pugi::xml_document document;
      if (!document.load_file(file.c_str())) continue;
      const pugi::xml_node cells = document.child("cells");
      std::vector<std::vector<int>> grid(cells.attribute("height").as_int(), std::vector<int>(cells.attribute("width").as_int(), -1));
      int colours = 0;
      for (pugi::xml_node cell : cells.children("cell")) {
        const int c = cell.attribute("color").as_int();
        colours = std::max(colours, c + 1);
        grid.at(cell.attribute("y").as_int()).at(cell.attribute("x").as_int()) = c;
      }
      puzzles.push_back({grid, colours});
    }
  }
  return puzzles;
}

void BM_SolveShippedPuzzles(benchmark::State& state) {
  const auto puzzles = ShippedPuzzles();
  for (auto _ : state) {
    int solved = 0;
    for (const auto& [grid, colours] : puzzles) solved += CLineSolver::Solve(grid, colours, nullptr);
    benchmark::DoNotOptimize(solved);
  }
  state.counters["puzzles"] = static_cast<double>(puzzles.size());
}
BENCHMARK(BM_SolveShippedPuzzles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
