// What a won level costs on disk: saving the current player's whole profile (both modes' stars
// and trophies, scrambled, written to temporary files, flushed and renamed into place), and
// reading every profile back as the start-up does.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ZEP/Application.h"
#include "shell/MahjongPlayer.h"

using namespace ZEP;

namespace {

// An application over the game's real configuration, texts and trophies, with its profiles in a
// fresh temporary folder.
struct Profiles {
  Profiles() {
    App = new CGameApplication();
    g_Application = App;
    App->Environment.ResourcesPath =
        CEnvironment::ChooseResourcesPath(std::filesystem::path(ZEP_GAME_EXE).parent_path().string());
    App->Config.LoadFromXML("xml/config.xml");
    App->Localization.LoadFromXML("xml/strings.xml");
    // The players' full-screen choice is the application's already: loading switches nothing.
    App->Fullscreen = true;
    std::string pattern = (std::filesystem::temp_directory_path() / "zep-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) Folder = pattern;
    App->Players.InitPlayers([] { return new CMahjongPlayer(); });
    App->Players.SetProfileFolderPath(Folder + "/");
    App->Players.LoadAll();
    for (int n = 0; n < 3; ++n) App->Players.AddPlayer(L"Player " + std::to_wstring(n));
    auto* player = dynamic_cast<CMahjongPlayer*>(App->Players.GetCurrentPlayer());
    for (int index = 1; index <= 60; ++index) player->SetLevelStars(index, 1 + index % 3);
  }
  ~Profiles() {
    std::error_code ignored;
    std::filesystem::remove_all(Folder, ignored);
  }
  CGameApplication* App = nullptr;
  std::string Folder;
};

Profiles& Shared() {
  static Profiles profiles;
  return profiles;
}

void BM_SaveCurrentPlayer(benchmark::State& state) {
  Profiles& profiles = Shared();
  for (auto _ : state) profiles.App->Players.SaveCurrentPlayer();
}
BENCHMARK(BM_SaveCurrentPlayer)->Unit(benchmark::kMillisecond);

void BM_LoadAllProfiles(benchmark::State& state) {
  Profiles& profiles = Shared();
  for (auto _ : state) profiles.App->Players.LoadAll();
}
BENCHMARK(BM_LoadAllProfiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
