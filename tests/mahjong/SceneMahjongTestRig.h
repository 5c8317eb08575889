#pragma once
// A test application for the mahjong scene and its tiles: the game's real Resources seen through
// a private folder (every entry linked, so that a test can write its own level as the editor's
// "xml/levels/temp.xml" without touching the real content), the real configuration, and a
// recording device that keeps textures. The scene comes from the real layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ZEP/RenderMutex.h"
#include "ZEP/Transform.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "engine/FakeServices.h"
#include "engine/TempFolder.h"
#include "mahjong/GameTile.h"
#include "mahjong/SceneMahjong.h"
#include "mahjong/TilesAnimator.h"
#include "platform/RecordingDevice.h"

namespace zeptest {

// Links every entry of `from` into `to`, except those named in `skip`.
inline void LinkEntries(const std::filesystem::path& from, const std::filesystem::path& to,
                        const std::vector<std::string>& skip) {
  std::filesystem::create_directories(to);
  if (!std::filesystem::is_directory(from)) return;
  for (const auto& entry : std::filesystem::directory_iterator(from)) {
    const std::string name = entry.path().filename().string();
    if (std::find(skip.begin(), skip.end(), name) != skip.end()) continue;
    std::filesystem::create_symlink(entry.path(), to / name);
  }
}

// The Resources folder as a view: real everywhere, with a writable "xml/levels/".
class ResourcesView {
 public:
  ResourcesView() {
    const std::filesystem::path real = std::filesystem::path(ZEP_SOURCE_DIR) / "Resources";
    const std::filesystem::path root = Folder.Path;
    LinkEntries(real, root, {"xml"});
    LinkEntries(real / "xml", root / "xml", {"levels"});
    LinkEntries(real / "xml" / "levels", root / "xml" / "levels", {"temp.xml"});
  }

  // "<view>/" as the application's Resources folder.
  std::string Path() const { return Folder.Path + "/"; }
  // The editor's scratch level of the view.
  void WriteTempLevel(const std::string& text) const { WriteText(Folder / "xml/levels/temp.xml", text); }
  void CopyTempLevel(const std::string& fixture) const {
    WriteTempLevel(ReadText(std::string(ZEP_FIXTURES_DIR) + "/levels/" + fixture));
  }

 private:
  TempFolder Folder;
};

class SceneMahjongTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ZEP::g_RenderMutex) ZEP::g_RenderMutex = new std::mutex;
    App = MakeTestApplication();
    ZEP::InitSinTable();
    App->Environment.ResourcesPath = View.Path();
    App->Environment.UpdateViewport(App->WindowedSize, App->CurrentSize);
    App->Renderer.SetDevice(std::make_unique<ZEP::platform::CRecordingDevice>());
    App->Renderer.CreateDirect3D();
    App->TextureManager->Init();
    ASSERT_TRUE(App->Config.LoadFromXML("xml/config.xml"));
  }

  void TearDown() override {
    for (ZEP::veldra::ui::CBaseWidget* widget : Made) widget->Destroy();
    // The one animator's emitters hold textures of this test's application.
    ReleaseTilesAnimatorPool();
    ZEP::veldra::ui::CWidgetRegistry::Get().DeleteQueued();
  }

  // A scene from the real layout, current, destroyed with the test.
  CSceneMahjong* MakeScene() {
    CSceneMahjong* scene = ZEP::veldra::ui::CreateWidget<CSceneMahjong>();
    Made.push_back(scene);
    return scene;
  }

  // A scene with the level text loaded as the editor's level.
  CSceneMahjong* LoadScene(const std::string& levelText, bool relaxed = false) {
    View.WriteTempLevel(levelText);
    CSceneMahjong* scene = MakeScene();
    scene->LoadLevel(-1, -1, relaxed);
    return scene;
  }

  ResourcesView View;
  ZEP::CGameApplication* App = nullptr;
  std::vector<ZEP::veldra::ui::CBaseWidget*> Made;

 public:
  // The middle of a widget on the screen.
  static ZEP::Vector Centre(ZEP::veldra::ui::CBaseWidget* widget) {
    const std::vector<ZEP::Vector>& quad = widget->GetWorldQuad();
    ZEP::Vector sum;
    for (const ZEP::Vector& point : quad) sum = sum + point;
    return quad.empty() ? sum : sum / static_cast<float>(quad.size());
  }

  // A full click (press and release) at a point, as the root hands it to the scene.
  static void Click(CSceneMahjong* scene, const ZEP::Vector& point) {
    scene->OnMouseDown(point, 0);
    scene->OnMouseUp(point, 0);
  }

  // Advances the tree in small frame steps, each ended as a rendered frame ends.
  static void Run(CSceneMahjong* scene, float seconds, float step = 0.02f) {
    for (float t = 0.0f; t < seconds; t += step) {
      scene->Update(step);
      ZEP::veldra::ui::EndRenderedFrame(scene);
    }
  }

};

}  // namespace zeptest
