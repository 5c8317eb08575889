// Resident memory of the game, each figure from a process of its own on whatever video driver SDL
// picks (SDL_VIDEODRIVER=offscreen for the headless figures, DISPLAY=... for a real X server):
//   BM_MemoryTitle     the game started as its main starts it, two seconds into the title;
//   BM_MemoryLevel     then a 144-tile level started from the title and drawn for three seconds;
//   BM_MemoryLevels    then 1000 levels loaded in a row, one per frame: the resident size after the
//                      first 50, after 500 and after all of them ("growth_MB" from 50 to 1000,
//                      "growth_second_half_MB" from 500 to 1000);
//   BM_MemoryBare      a bare window with an OpenGL 3.3 context, cleared and presented for a second:
//                      the floor of the stack.
// Beside the resident size (and its anonymous and file-backed parts) each figure has the breakdown
// by owner from the engine's own counters: every texture by the bytes the device holds for it and
// those its object keeps on the CPU side, atlas pages one by one, the fonts' pages, the other
// pictures (those not drawn yet apart: their file's bytes only); the sounds' decoded samples and
// their files' bytes; the widgets alive; the heap in use.
// The breakdown is also printed as a table to standard error.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ChildProcess.h"
#include "GameChild.h"
#include "ZEP/Application.h"
#include "ZEP/RenderMutex.h"
#include "ZEP/ResourceManager.h"
#include "ZEP/StringUtils.h"
#include "ZEP/ui/ScenesManager.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "platform/Device.h"
#include "platform/Process.h"
#include "platform/Window.h"
#include "shell/GameMain.h"
#include "shell/SceneTitle.h"

namespace {

using zepbench::CurrentScene;
using zepbench::kLevelNumber;
using zepbench::kLevelPack;
using zepbench::NowSeconds;
using zepbench::StartLevel;

const std::filesystem::path kSource = std::filesystem::path(__FILE__).parent_path().parent_path();
constexpr double kMegabyte = 1024.0 * 1024.0;
constexpr int kLevelsInARow = 1000;
constexpr int kWarmLevels = 50;
// How long the title has shown when it is measured: its opening fade is over, the finished scenes
// before it are gone.
constexpr double kTitleSettleSeconds = 2.0;

// Figures of one child, in order, as "name value" lines.
using Figures = std::vector<std::pair<std::string, double>>;

void AddResident(Figures& figures, const std::string& prefix) {
  ZEP::platform::ResidentMemory memory;
  ZEP::platform::ReadResidentMemory(memory);
  figures.emplace_back(prefix + "rss_MB", memory.Total / kMegabyte);
  figures.emplace_back(prefix + "anon_MB", memory.Anonymous / kMegabyte);
  figures.emplace_back(prefix + "file_MB", memory.File / kMegabyte);
}

// The owner of a cached resource, as the breakdown names it.
std::string OwnerOf(const ZEP::ResourceUsage& usage) {
  if (usage.Type == ZEP::ResourceType_Texture) {
    if (usage.Name.rfind("atlases/", 0) == 0) return "page_" + ZEP::GetFileStem(usage.Name.substr(8));
    if (usage.Name.rfind("fonts/", 0) == 0) return "fonts";
    // A picture a screen holds but has not drawn yet keeps only its file's bytes (on the CPU side).
    if (usage.TextureBytes == 0 && usage.PixelBytes > 0) return "pictures_waiting";
    return "pictures";
  }
  if (usage.Type == ZEP::ResourceType_OGG) return "sound_files";
  return "xml";
}

// The engine's counters: device bytes and CPU bytes per owner, then the totals.
void AddBreakdown(Figures& figures) {
  std::map<std::string, std::pair<double, double>> owners;
  double device = 0, cpu = 0;
  for (const ZEP::ResourceUsage& usage : ZEP::g_Application->Resources.GetUsage()) {
    auto& owner = owners[OwnerOf(usage)];
    const double held = usage.Type == ZEP::ResourceType_Texture ? usage.TextureBytes : usage.FileBytes;
    owner.first += held / kMegabyte;
    owner.second += usage.TextureCpuBytes / kMegabyte;
    if (usage.Type == ZEP::ResourceType_Texture) device += held / kMegabyte;
    cpu += usage.TextureCpuBytes / kMegabyte;
  }
  for (const auto& [name, bytes] : owners) {
    figures.emplace_back(name + "_MB", bytes.first);
    if (bytes.second > 0) figures.emplace_back(name + "_cpu_MB", bytes.second);
  }
  figures.emplace_back("textures_device_MB", device);
  figures.emplace_back("textures_cpu_MB", cpu);
  figures.emplace_back("sounds_decoded_MB", ZEP::g_Application->SoundManager.GetHeldBytes() / kMegabyte);
  figures.emplace_back("widgets", static_cast<double>(ZEP::veldra::ui::CWidgetRegistry::Get().GetLiveCount()));
  figures.emplace_back("heap_MB", static_cast<double>(mallinfo2().uordblks) / kMegabyte);
}

// Run by hand ("bench_memory --title"), a child also lists every cached resource on standard error.
[[noreturn]] void Report(const Figures& figures) {
  if (ZEP::g_Application != nullptr) ZEP::g_Application->Resources.PrintStatistics();
  for (const auto& [name, value] : figures) std::printf("%s %.3f\n", name.c_str(), value);
  std::fflush(stdout);
  std::_Exit(0);
}

// The shipped levels, pack by pack, in play order.
std::vector<std::pair<int, int>> ShippedLevels() {
  std::vector<std::pair<int, int>> levels;
  for (int pack = 1;; ++pack) {
    const std::filesystem::path folder = kSource / "Resources/xml/levels" / std::to_string(pack);
    if (!std::filesystem::is_directory(folder)) break;
    for (int level = 1; std::filesystem::exists(folder / (std::to_string(level) + ".xml")); ++level)
      levels.emplace_back(pack, level);
  }
  return levels;
}

// The game started as its main starts it; the frame-end hook drives the steps of `mode`.
int ChildGame(const std::string& mode) {
  if (!ZEP::g_RenderMutex) ZEP::g_RenderMutex = new std::mutex();
  CreateGameApplication();
  static double titleSince = -1, levelSince = -1;
  static CSceneMahjong* scene = nullptr;
  static std::vector<std::pair<int, int>> levels;
  static int loaded = 0;
  static Figures figures;
  ZEP::g_Application->SetFrameEndHandler([mode] {
    HandleFrameEnd();
    const double now = NowSeconds();
    if (titleSince < 0) {
      if (dynamic_cast<CSceneTitle*>(CurrentScene()) != nullptr) titleSince = now;
      return;
    }
    if (scene == nullptr) {
      if (now - titleSince < kTitleSettleSeconds) return;
      if (mode == "--title") {
        AddResident(figures, "");
        AddBreakdown(figures);
        Report(figures);
      }
      scene = StartLevel(kLevelPack, kLevelNumber);
      if (scene == nullptr) std::_Exit(1);
      levelSince = now;
      levels = ShippedLevels();
      return;
    }
    if (mode == "--level") {
      if (now - levelSince < 3.0) return;
      figures.emplace_back("tiles", static_cast<double>(scene->GetTiles().size()));
      AddResident(figures, "");
      AddBreakdown(figures);
      Report(figures);
    }
    // One level more per frame, round the shipped ones.
    const auto& [pack, level] = levels[static_cast<size_t>(loaded) % levels.size()];
    scene->LoadLevel(pack, level, false);
    ++loaded;
    if (loaded == kWarmLevels) AddResident(figures, "after_50_");
    if (loaded == kLevelsInARow / 2) AddResident(figures, "after_500_");
    if (loaded == kLevelsInARow) {
      AddResident(figures, "after_1000_");
      figures.emplace_back("growth_MB", figures[figures.size() - 3].second - figures[0].second);
      figures.emplace_back("growth_second_half_MB", figures[figures.size() - 4].second - figures[3].second);
      AddBreakdown(figures);
      Report(figures);
    }
  });
  ZEP::g_Application->Run();
  return 1;
}

// The window and the context alone, cleared and presented for a second.
int ChildBare() {
  if (!ZEP::platform::InitVideo()) return 1;
  std::unique_ptr<ZEP::platform::IWindow> window = ZEP::platform::CreateSDLWindow();
  if (!window->Create("bare", 1366, 768, false)) return 1;
  std::unique_ptr<ZEP::platform::IDevice> device = ZEP::platform::CreateGLDevice();
  if (!device->Create(1366, 768)) return 1;
  for (const double start = NowSeconds(); NowSeconds() - start < 1.0;) {
    device->Clear(0xFF000000u);
    device->Present();
  }
  Figures figures;
  AddResident(figures, "");
  Report(figures);
}

void Measure(benchmark::State& state, const char* mode) {
  for (auto _ : state) {
    std::string output;
    if (!zepbench::RunChild(mode, output, true)) {
      state.SkipWithError("the child could not run");
      break;
    }
    std::istringstream lines(output);
    std::string name;
    double value = 0;
    std::fprintf(stderr, "%s\n", mode);
    while (lines >> name >> value) {
      state.counters[name] = value;
      std::fprintf(stderr, "  %-28s %10.3f\n", name.c_str(), value);
    }
  }
}

void BM_MemoryTitle(benchmark::State& state) { Measure(state, "--title"); }
void BM_MemoryLevel(benchmark::State& state) { Measure(state, "--level"); }
void BM_MemoryLevels(benchmark::State& state) { Measure(state, "--levels"); }
void BM_MemoryBare(benchmark::State& state) { Measure(state, "--bare"); }

}  // namespace

BENCHMARK(BM_MemoryTitle)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryLevel)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryLevels)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryBare)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--bare") == 0) return ChildBare();
  for (const char* mode : {"--title", "--level", "--levels"}) {
    if (argc == 2 && std::strcmp(argv[1], mode) == 0) return ChildGame(mode);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
