// The cost of moving on to the next level, on the recording device: from the update that finds
// the load flag set by the leaving fade (the fade itself is not timed) to the end of the new
// scene's first frame. That update makes the new scene from the layout, loads and deals the
// first pack's last level (144 tiles), moves the persistent windows into it and switches to it;
// the end of that frame deletes the old scene; then the new scene's first frame is updated and
// drawn.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "ZEP/Application.h"
#include "ZEP/Atlas.h"
#include "ZEP/Font.h"
#include "ZEP/Random.h"
#include "ZEP/ui/ScenesManager.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "mahjong/SceneMahjong.h"
#include "platform/RecordingDevice.h"
#include "shell/SceneFactories.h"
#include "support/MahjongSetup.h"

using namespace ZEP;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const std::filesystem::path kSource = std::filesystem::path(__FILE__).parent_path().parent_path();

struct Flow {
  Flow() {
    SeedRandom(1);
    App = zeptest::MakeMahjongApplication(View, &Device);
    LoadAtlases("atlases");
    // The windows the scene takes in carry texts.
    App->Localization.LoadFromXML("xml/strings.xml");
    LoadFonts(App->FontsFile);
    Manager = new veldra::managers::CScenesManager();
    veldra::managers::g_ScenesManager = Manager;
    Manager->CreateRoot();
    Manager->GetSceneFactories()["mahjong"] = CreateSceneMahjong;
    auto* scene = dynamic_cast<CSceneMahjong*>(CreateSceneMahjong());
    scene->LoadLevel(1, 19, false);
    Manager->SetScene(scene);
    Manager->EndFrame();
  }

  CSceneMahjong* Current() const { return dynamic_cast<CSceneMahjong*>(Manager->GetCurrentScene()); }

  void Frame() {
    Manager->Update(kFrame);
    App->Renderer.BeginFrame();
    Manager->GetRoot()->Render();
    App->Renderer.EndFrame();
    Manager->EndFrame();
    veldra::ui::CWidgetRegistry::Get().DeleteQueued();
    Device->ClearRecords();
  }

  zeptest::ResourcesView View{kSource};
  CGameApplication* App = nullptr;
  platform::CRecordingDevice* Device = nullptr;
  veldra::managers::CScenesManager* Manager = nullptr;
};

// The frames of the leaving fade before the one whose update finds the load flag set (the flag
// is set and acted on in that same update).
int FadeFrames(Flow& flow) {
  CSceneMahjong* old = flow.Current();
  old->StartLevel(1, 20);
  int frames = 0;
  while (flow.Current() == old) {
    flow.Frame();
    ++frames;
  }
  return frames - 1;
}

void BM_NextLevelToFirstFrame(benchmark::State& state) {
  static Flow flow;
  const int fade = FadeFrames(flow);
  for (auto _ : state) {
    state.PauseTiming();
    flow.Current()->StartLevel(1, 20);
    for (int i = 0; i < fade; ++i) flow.Frame();
    state.ResumeTiming();
    flow.Frame();  // the flag is set and acted on: the new scene replaces the old one
    flow.Frame();  // the new scene's first frame
  }
  state.counters["tiles"] = static_cast<double>(flow.Current()->GetTiles().size());
}
BENCHMARK(BM_NextLevelToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
