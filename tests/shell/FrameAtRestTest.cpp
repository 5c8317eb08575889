// The game at rest draws nothing, and drawing only changed frames shows the same pictures as
// drawing every frame. The whole game runs through its frame loop and window procedure on a fake
// window, a fake clock and the recording device, through the splash with its clip, the title's
// cover fade, a button's hover, the custom cursor, an expose, a comics page turn, a level's fly-in, a pair in flight
// and the hint marker; once with the skipping of unchanged frames and once without, each in a
// process of its own (the game's globals start afresh). Every turn's device calls are digested by
// content (call order, state, vertices, indices, texture pixels), and the two runs are compared
// turn by turn: a frame the first run draws is the second run's frame of that turn, a turn it
// skips reaches the device with nothing and would have drawn what is on screen already.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "ZEP/Atlas.h"
#include "ZEP/Font.h"
#include "ZEP/Random.h"
#include "ZEP/TextureManager.h"
#include "ZEP/ui/ScenesManager.h"
#include "ZEP/ui/VideoWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "support/RunThisTestProgram.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"
#include "mahjong/GameTile.h"
#include "mahjong/NormalGoalsWindow.h"
#include "mahjong/PathBuilder.h"
#include "mahjong/SceneMahjong.h"
#include "platform/FakeWindow.h"
#include "shell/Comics.h"
#include "shell/GameHooks.h"
#include "shell/InitPlayers.h"
#include "shell/SceneFactories.h"
#include "shell/SceneTitle.h"
#include "support/Skips.h"


using namespace ZEP;
using namespace ZEP::veldra::ui;
using ZEP::platform::DeviceCall;

namespace {

constexpr const char* kOutputVariable = "ZEP_AT_REST_OUTPUT";
constexpr const char* kSkipVariable = "ZEP_AT_REST_SKIP";

uint64_t Mix(uint64_t hash, const void* data, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  for (size_t k = 0; k < size; ++k) hash = (hash ^ bytes[k]) * 1099511628211ull;
  return hash;
}

template <typename T>
uint64_t MixValue(uint64_t hash, const T& value) {
  return Mix(hash, &value, sizeof(value));
}

// The recording device with a digest of each texture's pixels, kept until the texture is written
// again or released.
class DigestDevice : public platform::CRecordingDevice {
 public:
  platform::ITexture* CreateTexture(int width, int height) override {
    platform::ITexture* texture = CRecordingDevice::CreateTexture(width, height);
    std::lock_guard<std::mutex> hold(Lock);
    Known.erase(texture);
    return texture;
  }
  void ReleaseTexture(platform::ITexture* texture) override {
    {
      std::lock_guard<std::mutex> hold(Lock);
      Known.erase(texture);
    }
    CRecordingDevice::ReleaseTexture(texture);
  }

  uint64_t TextureDigest(const platform::ITexture* texture) {
    if (texture == nullptr) return 0;
    const auto* recorded = static_cast<const Texture*>(texture);
    std::lock_guard<std::mutex> hold(Lock);
    auto found = Known.find(texture);
    if (found != Known.end() && found->second.first == recorded->Unlocks) return found->second.second;
    uint64_t hash = 1469598103934665603ull;
    hash = MixValue(hash, recorded->Width);
    hash = MixValue(hash, recorded->Height);
    hash = Mix(hash, recorded->Pixels.data(), recorded->Pixels.size());
    Known[texture] = {recorded->Unlocks, hash};
    return hash;
  }

  // The calls of the turn by content.
  uint64_t FrameDigest() {
    uint64_t hash = 1469598103934665603ull;
    size_t draw = 0;
    for (DeviceCall call : Calls) {
      hash = MixValue(hash, call);
      if (call != DeviceCall::Draw || draw >= Draws.size()) continue;
      const platform::RecordedDraw& made = Draws[draw++];
      const platform::DeviceState& s = made.State;
      for (auto value : {s.Width, s.Height, s.Reference, made.VertexCount, made.IndexCount})
        hash = MixValue(hash, value);
      for (auto value : {s.ScaleX, s.ScaleY}) hash = MixValue(hash, value);
      for (auto value : {s.Blending, s.Wrap, s.StencilEnabled}) hash = MixValue(hash, value);
      hash = MixValue(hash, s.Source);
      hash = MixValue(hash, s.Destination);
      hash = MixValue(hash, s.Compare);
      hash = MixValue(hash, s.OnFail);
      hash = MixValue(hash, s.OnPass);
      hash = Mix(hash, Vertices.data() + made.FirstVertex, sizeof(platform::RecordedVertex) * made.VertexCount);
      hash = Mix(hash, Indices.data() + made.FirstIndex, sizeof(uint16_t) * made.IndexCount);
      hash = MixValue(hash, TextureDigest(made.Texture));
    }
    return MixValue(hash, LastClearColor);
  }

 private:
  std::mutex Lock;
  std::map<const platform::ITexture*, std::pair<int, uint64_t>> Known;
};

// What one turn of one run brought to the device.
struct TurnRecord {
  std::string Phase;
  size_t Calls = 0;
  bool Presented = false;
  uint64_t Digest = 0;
};

// One run of the game in this process, writing a line per turn: phase, calls, presented, digest.
class GameRun {
 public:
  GameRun(bool skip, const std::string& output) : Out(output) {
    zeptest::PrepareWidgetProcess();
    g_IgnoreMouseClick = false;
    App = zeptest::MakeTestApplication(&Clock);
    auto window = std::make_unique<platform::CFakeWindow>();
    window->DesktopWidth = 1920;
    window->DesktopHeight = 1080;
    Window = window.get();
    auto system = std::make_unique<COperatingSystem>(std::move(window));
    System = system.get();
    System->SetSleepFunction([](int) {});
    App->SetOperatingSystem(std::move(system));
    App->FullscreenSize = Vector(1366, 768, 0);
    zeptest::SetWindowSize(App, 1366, 768);
    App->SkipUnchangedFrames = skip;

    App->Environment.ResourcesPath = std::string(ZEP_SOURCE_DIR) + "/Resources/";
    App->Config.LoadFromXML("xml/config.xml");
    App->Localization.LoadFromXML("xml/strings.xml");
    auto device = std::make_unique<DigestDevice>();
    device->KeepGeometry = true;
    Device = device.get();
    App->Renderer.SetDevice(std::move(device));
    App->Renderer.CreateDirect3D();
    if (auto* textures = dynamic_cast<CTextureManager*>(App->TextureManager.get()))
      textures->SetUploadOnFirstDraw(true);
    // The services as the game starts them, but for the sound output: without it a clip's clock
    // runs on the frame time, which both runs share.
    App->TextureManager->Init();
    LoadFonts(App->FontsFile);
    LoadAtlases(App->AtlasFolder);
    App->StartVideoManager();
    InitPlayers();
    App->Players.SetProfileFolderPath(Profiles.Path + "/");
    App->Players.LoadAll();
    App->Players.AfterLoadAll();

    App->SetInitHandler(HandleInit);
    App->SetMouseMoveHandler(HandleMouseMove);
    App->SetMouseUpHandler(HandleMouseUp);
    App->SetMouseDownHandler(HandleMouseDown);
    App->SetKeyUpHandler(HandleKeyUp);
    App->SetKeyDownHandler(HandleKeyDown);
    App->SetRenderChangeHandler(HandleRenderChange);
    App->SetFocusChangeHandler(HandleFocusChange);
    App->SetUpdateHandler(HandleUpdate);
    App->SetDrawHandler(HandleDraw);
    App->SetFrameEndHandler(HandleFrameEnd);
    SeedRandom(1);
    Clock->StepMs = 20;
  }

  // Turns of the loop for that long, each written under the phase's name.
  void Run(const std::string& phase, float seconds) {
    for (float t = 0.0f; t < seconds - 0.01f; t += 0.02f) Turn(phase);
  }

  void Turn(const std::string& phase) {
    // The clip decodes on its own thread: both runs wait for its pictures before each turn.
    if (CBaseWidget* scene = Scene()) {
      if (auto* video = dynamic_cast<CVideoWidget*>(scene->GetChildByName("splash_glow")))
        if (video->GetClip() != nullptr) video->GetClip()->WaitForCache(1.0f, 1.0f);
    }
    Device->ClearRecords();
    Clock->Now += Clock->StepMs;
    System->RunTurn();
    const bool presented = Device->CountCalls(DeviceCall::Present) > 0;
    Out << phase << ' ' << Device->Calls.size() << ' ' << presented << ' ' << (presented ? Device->FrameDigest() : 0)
        << '\n';
  }

  // The pointer moved onto the widget's middle through the window, as window pixels.
  void PointAt(CBaseWidget* widget) {
    const std::vector<Vector>& quad = widget->GetWorldQuad();
    const Vector middle = (quad[0] + quad[2]) * 0.5f;
    const CEnvironment& environment = App->Environment;
    const Vector& current = App->CurrentSize;
    const float x = middle.x * environment.ScaledWidth / current.x + environment.ScaledWidth / 2 -
                    environment.OffsetX;
    const float y = middle.y * environment.ScaledHeight / current.y + environment.ScaledHeight / 2 -
                    environment.OffsetY;
    Window->Push(platform::WindowMessage::MouseMoveMessage(static_cast<int>(x + 0.5f), static_cast<int>(y + 0.5f)));
  }
  void Click(CBaseWidget* widget) {
    PointAt(widget);
    Window->Push(platform::WindowMessage::ButtonMessage(true, 0));
    Window->Push(platform::WindowMessage::ButtonMessage(false, 0));
  }

  CBaseWidget* Scene() const {
    veldra::managers::CScenesManager* scenes = veldra::managers::g_ScenesManager;
    return scenes != nullptr ? scenes->GetCurrentScene() : nullptr;
  }

  // The sequence; false with a note on standard error where the game did not go as planned.
  bool Play() {
    App->InitHandler();
    Run("splash", 2.5f);

    GetScenesManager()->SetSceneByName("title");
    auto* title = dynamic_cast<CSceneTitle*>(Scene());
    if (title == nullptr) return Fail("no title");
    Run("title-fade", 2.0f);
    Run("title-still", 1.0f);
    PointAt(title->GetChildByTag(CSceneTitle::kPlayTag, false));
    Run("hover", 0.6f);
    Run("hover-still", 1.0f);
    // The custom cursor follows the pointer, also where nothing under it changes.
    GetScenesManager()->SetCustomCursor(true);
    PointAt(title->GetPlayerNameLabel());
    Run("cursor", 0.2f);
    Window->Push(platform::WindowMessage::MouseMoveMessage(200, 700));
    Run("cursor", 0.2f);
    Run("cursor-still", 0.5f);
    GetScenesManager()->SetCustomCursor(false);
    Window->Push(platform::WindowMessage::Make(platform::WindowMessage::Kind::Exposed));
    Turn("expose");
    Run("expose-still", 0.5f);

    CComics* comics = CreateComics();
    comics->Load("xml/comics/start.xml");
    title->AddChild(comics);
    Run("comics-open", 2.0f);
    CBaseWidget* pageButton = comics->GetChildByTag(CComics::kButtonTag);
    if (pageButton == nullptr) return Fail("no comics button");
    Click(pageButton);
    Run("comics-page", 1.5f);

    auto* level = dynamic_cast<CSceneMahjong*>(CreateSceneMahjong());
    if (level == nullptr) return Fail("no level scene");
    level->LoadLevel(1, 20, false);
    GetScenesManager()->SetScene(level);
    Run("level-opening", 5.0f);
    GetNormalGoalsWindow()->Hide();
    Run("goals-close", 1.0f);
    Run("level-still", 1.0f);
    const CPathBuilder::TilePair pair = GetPathBuilder()->FindPair(level->GetBoard());
    if (pair.first < 0) return Fail("no free pair");
    Click(level->GetTiles()[static_cast<size_t>(pair.first)]);
    Turn("pair");
    Click(level->GetTiles()[static_cast<size_t>(pair.second)]);
    Run("pair", 2.0f);
    Run("pair-still", 1.0f);
    Run("hint", 11.0f);
    Out << "END\n";
    return true;
  }

 private:
  bool Fail(const std::string& what) {
    std::fprintf(stderr, "the sequence stopped: %s\n", what.c_str());
    return false;
  }

  std::ofstream Out;
  zeptest::TempFolder Profiles;
  zeptest::FakeTimeManager* Clock = nullptr;
  CGameApplication* App = nullptr;
  platform::CFakeWindow* Window = nullptr;
  COperatingSystem* System = nullptr;
  DigestDevice* Device = nullptr;
};

// This test program run again with only the child test, skipping on or off; its turns, or
// nothing when it failed.
std::vector<TurnRecord> RunInChild(bool skip, const zeptest::TempFolder& folder) {
  const std::string output = folder.Path + (skip ? "/skip.txt" : "/full.txt");
  const int status = zeptest::RunThisTestProgram(
      "FrameAtRestRun.OneRunOfTheSequence",
      {std::string(kOutputVariable) + "=" + output, std::string(kSkipVariable) + "=" + (skip ? "1" : "0")});
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};

  std::vector<TurnRecord> turns;
  std::ifstream in(output);
  std::string line;
  bool ended = false;
  while (std::getline(in, line)) {
    if (line == "END") {
      ended = true;
      break;
    }
    std::istringstream fields(line);
    TurnRecord turn;
    fields >> turn.Phase >> turn.Calls >> turn.Presented >> turn.Digest;
    turns.push_back(turn);
  }
  return ended ? turns : std::vector<TurnRecord>{};
}

TEST(FrameAtRestRun, OneRunOfTheSequence) {
  const char* output = std::getenv(kOutputVariable);
  if (output == nullptr) ZEP_SKIP_BY_DESIGN("run by FrameAtRest.OnlyChangedFramesAreDrawnAndTheyAreTheSamePictures");
  const char* skip = std::getenv(kSkipVariable);
  GameRun run(skip != nullptr && std::string(skip) == "1", output);
  ASSERT_TRUE(run.Play());
}

TEST(FrameAtRest, OnlyChangedFramesAreDrawnAndTheyAreTheSamePictures) {
  zeptest::TempFolder folder;
  const std::vector<TurnRecord> skipping = RunInChild(true, folder);
  const std::vector<TurnRecord> full = RunInChild(false, folder);
  ASSERT_FALSE(skipping.empty()) << "the run with skipping did not finish";
  ASSERT_FALSE(full.empty()) << "the run drawing every frame did not finish";
  ASSERT_EQ(skipping.size(), full.size());

  std::map<std::string, int> presents;
  std::map<std::string, int> turns;
  uint64_t onScreen = 0;
  int mismatches = 0;
  for (size_t k = 0; k < full.size() && mismatches < 5; ++k) {
    const TurnRecord& shown = skipping[k];
    const TurnRecord& drawn = full[k];
    ASSERT_EQ(shown.Phase, drawn.Phase);
    ASSERT_TRUE(drawn.Presented) << "every turn passes the gate at 20 ms: turn " << k;
    ++turns[shown.Phase];
    if (shown.Presented) {
      ++presents[shown.Phase];
      onScreen = shown.Digest;
      if (shown.Digest != drawn.Digest) {
        ++mismatches;
        ADD_FAILURE() << "turn " << k << " (" << shown.Phase << "): the drawn frame differs from drawing every frame";
      }
    } else {
      EXPECT_EQ(shown.Calls, 0u) << "turn " << k << " (" << shown.Phase << "): a skipped turn reached the device";
      if (drawn.Digest != onScreen) {
        ++mismatches;
        ADD_FAILURE() << "turn " << k << " (" << shown.Phase << "): skipped, but the screen should have changed";
      }
    }
  }

  for (const char* still : {"title-still", "hover-still", "cursor-still", "expose-still", "level-still"})
    EXPECT_EQ(presents[still], 0) << still << " drew " << presents[still] << " of " << turns[still] << " turns";
  EXPECT_EQ(presents["expose"], 1) << "an exposed window is drawn again";
  for (const char* moving : {"splash", "title-fade", "hover", "cursor", "comics-page", "level-opening", "pair"})
    EXPECT_GT(presents[moving], 0) << moving;
  for (const auto& [phase, count] : turns)
    std::printf("%-14s %4d turns, %4d drawn\n", phase.c_str(), count, presents[phase]);
}

}  // namespace
