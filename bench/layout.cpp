// Cost of a screen of about 200 widgets: loading its layout (file read and parse through the
// resource cache, a template per window, every widget made, read, added and anchored) together
// with its teardown at the end of a frame, reading the already parsed layout alone, and one
// update walk plus one render walk over the loaded tree on the recording device.
//
// The layout is written to a temporary folder at start: a screen with 8 windows, each read from
// a template (title, close box, a row of 5 cells) and adding a grid with 15 cells of its own, so
// 8 x 25 widgets under the screen.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "ZEP/Application.h"
#include "ZEP/ResourceManager.h"
#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "support/EngineSetup.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

constexpr int kWindows = 8;
constexpr int kGridCells = 15;
constexpr int kRowCells = 5;
const char* const kScreenPath = "xml/screens/bench_screen.xml";

std::string WindowTemplate() {
  std::string xml =
      "<window name=\"window\" touch=\"1\" width=\"240\" height=\"180\" hot_spot=\"HS_UL\" "
      "color=\"#F0FFFFFF\">\n"
      "  <object type=\"container\" name=\"title\" y=\"8\" width=\"200\" height=\"24\" "
      "anchor=\"HS_MU\" hot_spot=\"HS_MU\" color=\"#FFE0E0FF\"/>\n"
      "  <object type=\"container\" name=\"close\" x=\"-6\" y=\"6\" width=\"20\" height=\"20\" "
      "anchor=\"HS_UR\" hot_spot=\"HS_UR\" layer=\"2\" touch=\"1\"/>\n"
      "  <object type=\"container\" name=\"row\" y=\"-10\" width=\"220\" height=\"30\" "
      "anchor=\"HS_MD\" hot_spot=\"HS_MD\" touch=\"1\">\n";
  for (int i = 0; i < kRowCells; ++i) {
    xml += "    <object type=\"container\" name=\"cell" + std::to_string(i) + "\" tag=\"" +
           std::to_string(100 + i) + "\" x=\"" + std::to_string(i * 44) +
           "\" width=\"40\" height=\"30\" anchor=\"HS_ML\" hot_spot=\"HS_ML\" touch=\"1\"/>\n";
  }
  xml += "  </object>\n</window>\n";
  return xml;
}

std::string Screen() {
  std::string xml = "<screen name=\"screen\" touch=\"1\">\n";
  for (int w = 0; w < kWindows; ++w) {
    const int column = w % 4, row = w / 4;
    xml += "  <object type=\"container\" template=\"xml/templates/bench_window.xml\" name=\"w" +
           std::to_string(w) + "\" tag=\"" + std::to_string(w) + "\" x=\"" +
           std::to_string(-500 + column * 250) + "\" y=\"" + std::to_string(-370 + row * 200) +
           "\" width=\"240\" height=\"180\" anchor=\"HS_UL\" hot_spot=\"HS_UL\" layer=\"" +
           std::to_string(w % 3) + "\">\n";
    xml += "    <object type=\"container\" name=\"grid\" y=\"36\" width=\"200\" height=\"90\" "
           "anchor=\"HS_MU\" hot_spot=\"HS_MU\" touch=\"1\">\n";
    for (int i = 0; i < kGridCells; ++i) {
      xml += "      <object type=\"container\" name=\"g" + std::to_string(i) + "\" x=\"" +
             std::to_string((i % 7) * 28) + "\" y=\"" + std::to_string((i / 7) * 30) +
             "\" width=\"26\" height=\"28\" anchor=\"HS_UL\" hot_spot=\"HS_UL\" "
             "color=\"#C0FFFFFF\" touch=\"1\"/>\n";
    }
    xml += "    </object>\n  </object>\n";
  }
  return xml + "</screen>\n";
}

bool WriteFile(const std::string& path, const std::string& text) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

// An application with the recording device whose resources folder holds the generated layout.
struct Bench {
  Bench() {
    zeptest::PrepareWidgetProcess();
    App = new CGameApplication();
    g_Application = App;
    zeptest::SetWindowSize(App, 1024, 768);
    zeptest::UseRecordingDevice(App);

    char folder[] = "/tmp/zep-bench-layout-XXXXXX";
    if (mkdtemp(folder) == nullptr) return;
    Folder = folder;
    mkdir((Folder + "/xml").c_str(), 0700);
    mkdir((Folder + "/xml/screens").c_str(), 0700);
    mkdir((Folder + "/xml/templates").c_str(), 0700);
    if (!WriteFile(Folder + "/" + kScreenPath, Screen()) ||
        !WriteFile(Folder + "/xml/templates/bench_window.xml", WindowTemplate()))
      return;
    App->Environment.ResourcesPath = Folder + "/";
    Ready = App->Renderer.HasDevice();
  }
  ~Bench() {
    std::remove((Folder + "/" + kScreenPath).c_str());
    std::remove((Folder + "/xml/templates/bench_window.xml").c_str());
    for (const char* sub : {"/xml/screens", "/xml/templates", "/xml", ""}) rmdir((Folder + sub).c_str());
  }

  CBaseWidget* Load() {
    CBaseWidget* screen = CreateWidget<CBaseWidget>();
    screen->LoadFromXmlFile(kScreenPath);
    return screen;
  }

  static int Count(const CBaseWidget* widget) {
    int count = 1;
    for (const CBaseWidget* child : widget->GetChildren()) count += Count(child);
    return count;
  }

  CGameApplication* App = nullptr;
  std::string Folder;
  bool Ready = false;
};

Bench& GetBench() {
  static Bench bench;
  g_Application = bench.App;
  return bench;
}

// Load from the file and delete again at the end of a rendered frame, which also drops the
// cached document, so every round reads and parses the files anew.
void BM_LoadScreenAndTearDown(benchmark::State& state) {
  Bench& bench = GetBench();
  if (!bench.Ready) {
    state.SkipWithError("no resources folder or renderer");
    return;
  }
  int widgets = 0;
  for (auto _ : state) {
    CBaseWidget* screen = bench.Load();
    widgets = Bench::Count(screen);
    screen->Destroy();
    EndRenderedFrame(nullptr);
  }
  state.counters["widgets"] = widgets;
}
BENCHMARK(BM_LoadScreenAndTearDown)->Unit(benchmark::kMicrosecond);

// The same load while the parsed documents stay in the cache (a screen opened again): widget
// creation, attribute reading and anchoring alone; the teardown is left out of the timing.
void BM_LoadScreenCached(benchmark::State& state) {
  Bench& bench = GetBench();
  if (!bench.Ready) {
    state.SkipWithError("no resources folder or renderer");
    return;
  }
  // Held for the whole run so that ReleaseUnused keeps both documents.
  CXMLResource* screenXml = bench.App->Resources.GetXML(kScreenPath);
  CXMLResource* windowXml = bench.App->Resources.GetXML("xml/templates/bench_window.xml");
  for (auto _ : state) {
    CBaseWidget* screen = bench.Load();
    state.PauseTiming();
    screen->Destroy();
    EndRenderedFrame(nullptr);
    state.ResumeTiming();
  }
  if (screenXml) screenXml->Release();
  if (windowXml) windowXml->Release();
}
BENCHMARK(BM_LoadScreenCached)->Unit(benchmark::kMicrosecond);

// One frame's walks over the loaded screen: Update, then Render inside the renderer's frame.
void BM_UpdateAndRenderWalk(benchmark::State& state) {
  Bench& bench = GetBench();
  if (!bench.Ready) {
    state.SkipWithError("no resources folder or renderer");
    return;
  }
  CBaseWidget* screen = bench.Load();
  CRender& render = bench.App->Renderer;
  for (auto _ : state) {
    screen->Update(0.016f);
    render.BeginFrame();
    screen->Render();
    render.EndFrame();
  }
  state.counters["widgets"] = Bench::Count(screen);
  screen->Destroy();
  EndRenderedFrame(nullptr);
}
BENCHMARK(BM_UpdateAndRenderWalk)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
