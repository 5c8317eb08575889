#include "ZEP/Application.h"

#include <algorithm>
#include <pugixml.hpp>

#include "ZEP/Atlas.h"
#include "ZEP/Diagnostics.h"
#include "ZEP/Font.h"
#include "ZEP/Random.h"
#include "ZEP/TextureManager.h"
#include "ZEP/Transform.h"
#include "platform/Process.h"
#include "platform/Shell.h"
#include "platform/Window.h"

namespace ZEP {

CGameApplication* g_Application = nullptr;

namespace {
// The largest time step a turn may take, the single-precision 0.04.
constexpr float MaxFrameTime = 0.04f;
// Time that must accumulate before the next frame is rendered.
constexpr float RenderInterval = 0.016f;
constexpr int MaxFramesPerSecond = 60;
constexpr int KeyTimeWarp = 187;
constexpr int KeyF5 = 116;
constexpr int KeyF6 = 117;
constexpr int KeyF7 = 118;

// Reads the "link" attribute of the first element of the survey link file; empty when missing.
std::string ReadSurveyLink(CGameApplication& app) {
  FileData file = app.FileSystem->ReadFile(app.ResourcesMap.GetRealPath("../link.xml"));
  if (file.NotFound) return std::string();
  pugi::xml_document document;
  if (!document.load_buffer(file.Data.get(), static_cast<size_t>(file.Size))) return std::string();
  return document.first_child().attribute("link").as_string();
}
}  // namespace

CGameApplication::CGameApplication()
    : OperatingSystem(std::make_unique<COperatingSystem>()),
      TimeManager(std::make_unique<CTimeManager>()),
      TextureManager(std::make_unique<CTextureManager>()),
      FileSystem(std::make_unique<CFileSystem>()) {
  ScreenQuad.MakeScreenQuad();
}

CGameApplication::~CGameApplication() {
  // The watcher thread reads the operating system service, which is destroyed before the sound
  // manager member; stop it first (a second call after Run's does nothing). The video worker goes
  // before it, and with it every clip's hold on a sound source.
  if (VideoManager) VideoManager->Shutdown();
  SoundManager.Shutdown();
  ReleaseAtlases(Atlases);
  ClearFonts(Fonts);
  // The fallback's device texture goes back to the device while the renderer still has it (the
  // renderer member is destroyed before the texture manager).
  if (TextureManager) TextureManager->ReleaseTexture(TextureManager->GetFallbackTexture());
}

bool CGameApplication::Init() {
  platform::KeepLargeBlocksOutOfTheHeap();
  // Without a display the game would run unseen and look hung: it stops before anything is read.
  StartProblem = platform::FindMissingDisplay();
  if (!StartProblem.empty()) return false;
  // The desktop size is read while the Resources folder is found, before any window exists.
  platform::InitVideo();
  InitSinTable();
  Environment.InitResourcesPath();
  ResourcesMap.Init(EditionFile, EditionsFolder);
  FileSystem->Init();
  // Every game parameter comes from the configuration: without it the game cannot run, and a run
  // would save every profile without the progress it could not place.
  if (!Config.LoadFromXML(ResourcesMap.GetRealPath(ConfigFile)))
    StartProblem = DescribeConfigFile() + " " + Config.GetLoadProblem();
  Localization.LoadFromXML(StringsFile);
  return StartProblem.empty();
}

std::string CGameApplication::DescribeConfigFile() const {
  return "the configuration " + Environment.GetResourcesPath() + ResourcesMap.GetRealPath(ConfigFile);
}

void CGameApplication::ReportStartFailure(const std::string& problem) {
  const std::string text = "The game cannot start: " + problem;
  PrintError("%s", text.c_str());
  platform::ShowErrorBox("Mahjong", text);
}

bool CGameApplication::Run() {
  CurrentSize = WindowedSize;
  Environment.UpdateViewport(WindowedSize, CurrentSize);
  if (!OperatingSystem->CreateMainWindow()) {
    ReportStartFailure("the game window could not be created: OpenGL 3.3 is needed.");
    return false;
  }
  TimeManager->Init();
  SeedRandom(static_cast<unsigned int>(TimeManager->GetTime()));
  Renderer.CreateDirect3D();
  if (!Renderer.HasDevice()) {
    ReportStartFailure("the game could not start drawing: OpenGL 3.3 is needed.");
    return false;
  }
  // A running game makes each picture's texture when it is first drawn.
  if (auto* textures = dynamic_cast<CTextureManager*>(TextureManager.get())) textures->SetUploadOnFirstDraw(true);
  InitServices();
  OperatingSystem->RunMessageLoop();
  // The clips give their sound sources back before the sound output closes.
  if (VideoManager) VideoManager->Shutdown();
  SoundManager.Shutdown();
  return true;
}

void CGameApplication::InitServices() {
  TextureManager->Init();
  LoadFonts(FontsFile);
  // The fonts keep what they read; their descriptors (megabytes of kerning) leave the cache now
  // rather than at the first level's load.
  Resources.ReleaseUnused();
  LoadAtlases(AtlasFolder);
  SoundManager.Init();
  if (!SoundsFile.empty()) SoundManager.LoadSounds(SoundsFile);
  StartVideoManager();
  std::string company, product, publisher;
  Config.GetString("company_name", &company);
  Config.GetString("product_name", &product);
  Config.GetString("publisher_name", &publisher);
  Players.SetProfileFolder(company, product, publisher);
  Players.LoadAll();
  Players.AfterLoadAll();
  if (InitHandler) InitHandler();
}

void CGameApplication::StartVideoManager() {
  if (VideoManager) return;
  VideoManager = std::make_unique<CVideoManager>();
  // The clip player's messages are not shown.
  VideoManager->SetLogFunction([](const std::string&) {});
  VideoManager->SetAudioInterfaceFactory(&VideoAudioFactory);
}

void CGameApplication::Update() {
  double step = TimeManager->GetDeltaTime();
  // A stall advances the game by at most one clamped step; a clock that steps back by none.
  FrameTime = std::clamp(step, 0.0, static_cast<double>(MaxFrameTime));

  RenderAccumulator += FrameTime;
  if (RenderAccumulator < RenderInterval) {
    RenderFlag = 0.0f;
  } else {
    RenderFlag = 1.0f;
    RenderAccumulator = 0.0;
  }

  bool cheats = false;
  Config.GetBool("cheats", &cheats);
  if (cheats && Input.Keys[KeyTimeWarp] == 1) FrameTime *= 10.0;

  SecondAccumulator += static_cast<float>(FrameTime);
  if (SecondAccumulator >= 1.0f) {
    SecondAccumulator = 0.0f;
    FramesThisSecond = 1;
  }
  TotalTime += FrameTime;
  SoundManager.Update();
  if (UpdateEnabled && UpdateHandler) UpdateHandler();
}

void CGameApplication::Render() {
  if (RenderFlag == 0.0f) return;
  if (FramesThisSecond > MaxFramesPerSecond) return;
  ++FramesThisSecond;

  // A frame that would show what is on screen already is not drawn; the turn goes on as if it
  // had been (deferred deletions and releases run from the frame-end hook).
  if (!SkipUnchangedFrames || FrameChanges.IsMarked()) DrawFrame();
  if (FrameEndHandler) FrameEndHandler();
}

void CGameApplication::DrawFrame() {
  FrameChanges.BeginDraw();
  Renderer.BeginFrame();
  MarkScreenMask();
  if (DrawHandler) DrawHandler();
  EndStencilMask();
  Renderer.EndFrame();
}

void CGameApplication::Quit() {
  if (Stopped) return;
  Stopped = true;
  Players.SaveAll();
  bool survey = false;
  Config.GetBool("survey", &survey);
  if (!survey) return;
  std::string link = ReadSurveyLink(*this);
  if (!link.empty()) platform::OpenLink(link);
}

void CGameApplication::SetFullscreen(bool on) {
  Fullscreen = on;
  CurrentSize = on ? FullscreenSize : WindowedSize;
  OperatingSystem->SetFullscreen(on);
}

void CGameApplication::OnMouseDown(int button) {
  if (MouseDownHandler) MouseDownHandler(button);
}

void CGameApplication::OnMouseUp(int button) {
  if (MouseUpHandler) MouseUpHandler(button);
}

void CGameApplication::OnMouseWheel(int steps) {
  if (MouseWheelHandler) MouseWheelHandler(steps);
}

void CGameApplication::OnKeyUp(int key) {
  // Developer batch keys, whatever the configuration says; they only show with "cheats".
  if (BatchKeysEnabled) {
    if (key == KeyF5) SetBatchLimit(-1);
    if (key == KeyF6) SetBatchLimit(std::max(-1, GetBatchLimit() - 1));
    if (key == KeyF7) SetBatchLimit(GetBatchLimit() + 1);
  }
  if (KeyUpHandler) KeyUpHandler(key);
}

}  // namespace ZEP
