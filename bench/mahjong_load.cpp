// What starting a mahjong level costs on the CPU: the scene's layout (Init), and loading a
// 144-tile level into it (reading the level file, making and placing the tile widgets, laying the
// board out, dealing the suits, the free-tile update with its shadow fades), on the recording
// device. Two boards: the 144-tile pyramid of the test fixtures (five floors) and the first level
// of pack 1 when it exists. The widgets of the previous round are deleted outside the timing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

#include <unistd.h>

#include "ZEP/Application.h"
#include "ZEP/Random.h"
#include "ZEP/RenderMutex.h"
#include "ZEP/Transform.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "mahjong/SceneMahjong.h"
#include "platform/RecordingDevice.h"

using namespace ZEP;
namespace fs = std::filesystem;

namespace {

const fs::path kSource = fs::path(__FILE__).parent_path().parent_path();

// The game's Resources seen through a scratch folder whose "xml/levels/temp.xml" is the
// pyramid; every other entry is a link to the real one.
class ResourcesView {
 public:
  ResourcesView() {
    Root = fs::temp_directory_path() / ("zep-bench-load-" + std::to_string(getpid()));
    const fs::path real = kSource / "Resources";
    Link(real, Root, "xml");
    Link(real / "xml", Root / "xml", "levels");
    Link(real / "xml" / "levels", Root / "xml" / "levels", "temp.xml");
    std::ifstream in(kSource / "tests/fixtures/levels/pyramid_144.xml");
    std::stringstream text;
    text << in.rdbuf();
    std::ofstream(Root / "xml/levels/temp.xml") << text.str();
  }
  ~ResourcesView() {
    std::error_code ignored;
    fs::remove_all(Root, ignored);
  }
  std::string Path() const { return Root.string() + "/"; }

 private:
  static void Link(const fs::path& from, const fs::path& to, const std::string& skip) {
    fs::create_directories(to);
    if (!fs::is_directory(from)) return;
    for (const auto& entry : fs::directory_iterator(from)) {
      if (entry.path().filename() != skip) fs::create_symlink(entry.path(), to / entry.path().filename());
    }
  }

  fs::path Root;
};

struct Game {
  Game() {
    if (!g_RenderMutex) g_RenderMutex = new std::mutex();
    InitSinTable();
    SeedRandom(1);
    App = new CGameApplication();
    g_Application = App;
    App->Environment.ResourcesPath = View.Path();
    App->Environment.UpdateViewport(App->WindowedSize, App->CurrentSize);
    App->Renderer.SetDevice(std::make_unique<platform::CRecordingDevice>());
    App->Renderer.CreateDirect3D();
    App->TextureManager->Init();
    App->Config.LoadFromXML("xml/config.xml");
  }
  ResourcesView View;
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
