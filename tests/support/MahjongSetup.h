#pragma once
// Set-up shared by the mahjong tests and benchmarks (no test framework here): the game's real
// Resources seen through a private folder, so that a level can be written as the editor's
// "xml/levels/temp.xml" without touching the real content, and a game application running on it.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/EngineSetup.h"
#include "support/TempFolder.h"
#include "ZEP/Application.h"
#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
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

// The Resources folder of the source tree as a view: real everywhere, with a writable
// "xml/levels/temp.xml".
class ResourcesView {
 public:
  explicit ResourcesView(const std::filesystem::path& sourceFolder) : Source(sourceFolder) {
    const std::filesystem::path real = Source / "Resources";
    const std::filesystem::path root = Folder.Path;
    LinkEntries(real, root, {"xml"});
    LinkEntries(real / "xml", root / "xml", {"levels"});
    LinkEntries(real / "xml" / "levels", root / "xml" / "levels", {"temp.xml"});
  }

  // "<view>/" as the application's Resources folder.
  std::string Path() const { return Folder.Path + "/"; }
  // The editor's scratch level of the view.
  void WriteTempLevel(const std::string& text) const { WriteText(Folder / "xml/levels/temp.xml", text); }
  // A level of its own in place of a level of the game (its pack's other levels stay real).
  void WriteLevel(int pack, int level, const std::string& text) const { WriteText(OwnLevel(pack, level), text); }
  // A level of the game gone from the view (its pack's other levels stay real).
  void RemoveLevel(int pack, int level) const { OwnLevel(pack, level); }
  // A level of the test fixtures ("tests/fixtures/levels/") as the editor's scratch level.
  void CopyTempLevel(const std::string& fixture) const {
    WriteTempLevel(ReadText((Source / "tests/fixtures/levels" / fixture).string()));
  }

 private:
  // The path of a level in a pack folder of the view's own, whose other levels link to the real
  // ones; the level itself is not there.
  std::string OwnLevel(int pack, int level) const {
    const std::string packName = std::to_string(pack);
    const std::filesystem::path folder = std::filesystem::path(Folder / "xml/levels") / packName;
    const std::string file = std::to_string(level) + ".xml";
    if (std::filesystem::is_symlink(folder)) {
      std::filesystem::remove(folder);
      LinkEntries(Source / "Resources/xml/levels" / packName, folder, {file});
    }
    std::filesystem::remove(folder / file);
    return (folder / file).string();
  }

  std::filesystem::path Source;
  TempFolder Folder;
};

// A game application of its own, made current, on the view's Resources: the renderer on a
// recording device with the texture manager ready and the game's configuration read. The device
// stays the renderer's; it is handed back in `device` to be looked at.
inline ZEP::CGameApplication* MakeMahjongApplication(const ResourcesView& view,
                                                     ZEP::platform::CRecordingDevice** device = nullptr) {
  PrepareWidgetProcess();
  auto* app = new ZEP::CGameApplication();
  ZEP::g_Application = app;
  app->Environment.ResourcesPath = view.Path();
  ZEP::platform::CRecordingDevice* recording = UseRecordingDevice(app);
  if (device) *device = recording;
  app->TextureManager->Init();
  app->Config.LoadFromXML("xml/config.xml");
  return app;
}

// One frame of a scene as the game runs it, on the recording device: the update, the render, the
// end-of-frame pass; the device's records are dropped so that they do not pile up.
inline void RunRecordedFrame(ZEP::veldra::ui::CBaseWidget* scene, ZEP::CGameApplication* app,
                             ZEP::platform::CRecordingDevice* device, float seconds) {
  scene->Update(seconds);
  app->Renderer.BeginFrame();
  scene->Render();
  app->Renderer.EndFrame();
  ZEP::veldra::ui::EndRenderedFrame(scene);
  device->ClearRecords();
}

}  // namespace zeptest
