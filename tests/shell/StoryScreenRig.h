#pragma once
// The game's content as it ships under a scenes manager with one scene, for the story screens
// (comics and credits): configuration, texts, fonts and the sound list on the null OpenAL driver.
// The renderer records by default; the pixel tests start the real device of an offscreen window
// instead. Frames read back can be kept as PPM files for a look (ZEP_FRAME_DIR).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ZEP/Font.h"
#include "ZEP/SoundManager.h"
#include "ZEP/ui/ButtonWidget.h"
#include "ZEP/ui/ScenesManager.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "support/TestApplication.h"
#include "platform/Window.h"
#include "support/PixelRig.h"

namespace zeptest {

// A widget that counts its updates, its draws and the mouse presses it gets, to see what a screen
// over it lets through.
class CountingWidget : public ZEP::veldra::ui::CBaseWidget {
 public:
  ZEP::veldra::ui::ReturnCodes Update(float seconds) override {
    ++Updates;
    return CBaseWidget::Update(seconds);
  }
  ZEP::veldra::ui::ReturnCodes Draw() override {
    ++Draws;
    return ZEP::veldra::ui::ReturnCodes_Ok;
  }
  ZEP::veldra::ui::ReturnCodes OnMouseDown(const ZEP::Vector&, int) override {
    ++Presses;
    return ZEP::veldra::ui::ReturnCodes_Ok;
  }
  ZEP::veldra::ui::ReturnCodes OnKeyDown(int) override {
    ++Presses;
    return ZEP::veldra::ui::ReturnCodes_Ok;
  }
  int Updates = 0, Draws = 0, Presses = 0;
};

class StoryScreenTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override {
    setenv("ALSOFT_DRIVERS", "null", 0);
    App = MakeWidgetApplication();
    if (!StartRenderer()) return;
    App->TextureManager->Init();
    App->Environment.ResourcesPath = std::string(ZEP_SOURCE_DIR) + "/Resources/";
    ASSERT_TRUE(App->Config.LoadFromXML("xml/config.xml"));
    ASSERT_TRUE(App->Localization.LoadFromXML("xml/strings.xml"));
    ASSERT_TRUE(ZEP::LoadFonts("xml/fonts.xml"));
    App->SoundManager.Init();
    ASSERT_TRUE(App->SoundManager.LoadSounds("xml/sounds.xml"));

    delete ZEP::veldra::managers::g_ScenesManager;
    Manager = new ZEP::veldra::managers::CScenesManager();
    ZEP::veldra::managers::g_ScenesManager = Manager;
    Manager->CreateRoot();
    Scene = ZEP::veldra::ui::CreateWidget<ZEP::veldra::ui::CBaseWidget>();
    Manager->SetScene(Scene);
    Manager->EndFrame();
  }

  void TearDown() override {
    delete Manager;
    ZEP::veldra::managers::g_ScenesManager = nullptr;
    ZEP::veldra::ui::CWidgetRegistry::Get().DeleteQueued();
    if (App != nullptr) {
      App->SoundManager.Shutdown();
      ZEP::ClearFonts(App->Fonts);
    }
  }

  // The recording device; the pixel tests start a real one.
  virtual bool StartRenderer() {
    SetWindowSize(App, 1366, 768);
    UseRecordingDevice(App);
    return true;
  }

  // Frames of the loop for that long: update, then the end of a rendered frame.
  void Run(float seconds) {
    for (float t = 0; t < seconds - kStep * 0.5f; t += kStep) {
      Manager->Update(kStep);
      App->SoundManager.Update();
      Manager->EndFrame();
      ZEP::veldra::ui::CWidgetRegistry::Get().DeleteQueued();
    }
  }

  // A persistent window deleted for good, as the game never does.
  static void DestroyWindow(ZEP::veldra::ui::CBaseWidget* window) {
    window->SetPersistent(false);
    window->Destroy();
    ZEP::veldra::ui::CWidgetRegistry::Get().DeleteQueued();
  }

  // A click through the root at the middle of the widget.
  void Click(ZEP::veldra::ui::CBaseWidget* widget) {
    const std::vector<ZEP::Vector>& quad = widget->GetWorldQuad();
    const ZEP::Vector middle = (quad[0] + quad[2]) * 0.5f;
    Manager->GetRoot()->OnMouseMove(middle);
    Manager->GetRoot()->OnMouseDown(middle, 0);
    Manager->GetRoot()->OnMouseUp(middle, 0);
  }

  ZEP::CGameApplication* App = nullptr;
  ZEP::veldra::managers::CScenesManager* Manager = nullptr;
  ZEP::veldra::ui::CBaseWidget* Scene = nullptr;
};

// The same on the real OpenGL device of a canvas-sized offscreen window; skipped without a video
// driver.
class StoryScreenPixels : public StoryScreenTest {
 protected:
  bool StartRenderer() override {
    if (!ZEP::platform::InitVideo()) {
      Skipped = true;
      return false;
    }
    SetWindowSize(App, kCanvasWidth, kCanvasHeight);
    return StartWindowRenderer(App);
  }

  // The tree drawn from the root in one frame, read back.
  CanvasFrame Draw() {
    return DrawCanvasFrame(App->Renderer, [this] { Manager->GetRoot()->Render(); });
  }

  // With ZEP_FRAME_DIR set, the frame is kept there as <name>.ppm to be looked at.
  static void Keep(const CanvasFrame& frame, const std::string& name) {
    const char* folder = std::getenv("ZEP_FRAME_DIR");
    if (folder == nullptr) return;
    std::FILE* file = std::fopen((std::string(folder) + "/" + name + ".ppm").c_str(), "wb");
    if (file == nullptr) return;
    std::fprintf(file, "P6\n%d %d\n255\n", kCanvasWidth, kCanvasHeight);
    for (uint32_t pixel : frame.Pixels) {
      const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16), static_cast<unsigned char>(pixel >> 8),
                                    static_cast<unsigned char>(pixel)};
      std::fwrite(rgb, 1, 3, file);
    }
    std::fclose(file);
  }

  // How many distinct colours (to 4 bits a channel) a design rectangle holds: a picture has many,
  // a flat fill one.
  static int Colours(const CanvasFrame& frame, int left, int top, int right, int bottom) {
    std::vector<bool> seen(4096, false);
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        const uint32_t p = frame.At(x, y);
        const int key = static_cast<int>(((p >> 20) & 0xF) << 8 | ((p >> 12) & 0xF) << 4 | ((p >> 4) & 0xF));
        if (!seen[key]) {
          seen[key] = true;
          ++count;
        }
      }
    return count;
  }

  bool Skipped = false;
};

}  // namespace zeptest
