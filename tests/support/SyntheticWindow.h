#pragma once
// A small window made in code for the layout audit: the inside of a window layout (pictures,
// texts and buttons of the game's own Resources, its fonts and atlases) read into a window widget,
// opened over an empty scene of a canvas-sized offscreen window on the real device, and drawn as
// the audit's views draw the game's screens. Skipped when no video driver can be started.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "ZEP/Font.h"
#include "ZEP/Render.h"
#include "ZEP/ui/ScenesManager.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "ZEP/ui/WindowWidget.h"
#include "layout/LayoutAudit.h"
#include "platform/Window.h"
#include "support/PixelRig.h"
#include "support/ScenesManagerRig.h"
#include "support/TestApplication.h"
#include "support/Skips.h"

namespace zeptest {

class SyntheticWindowTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;
  // The whole offscreen window, in design units.
  static constexpr PixelBox kScreen{-kCanvasWidth / 2, -kCanvasHeight / 2, kCanvasWidth, kCanvasHeight};

  void SetUp() override {
    ZEP_NEED_VIDEO();
    App = MakeWidgetApplication();
    ASSERT_TRUE(StartContentCanvas(App, std::string(ZEP_SOURCE_DIR) + "/Resources/"));
    Manager = StartScenesManager();
  }

  void TearDown() override {
    if (Manager == nullptr) return;
    Manager->SetScene(nullptr);
    Manager->EndFrame();
    delete Manager;
    ZEP::veldra::managers::g_ScenesManager = nullptr;
    ZEP::veldra::ui::CWidgetRegistry::Get().DeleteQueued();
    if (App != nullptr) ZEP::ClearFonts(App->Fonts);
  }

  // A window of that size holding those objects (what a layout's window element holds), shown and
  // opened over the scene.
  ZEP::veldra::ui::CWindowWidget* OpenWindow(const std::string& objects, int width = 560, int height = 340) {
    auto* window = Attach<ZEP::veldra::ui::CWindowWidget>("window", objects, width, height);
    window->Show();
    Run(0.6f);
    return window;
  }

  // A plain container of that size (no window, so no frame) holding those objects, over the scene.
  ZEP::veldra::ui::CBaseWidget* OpenScreen(const std::string& objects, int width = 560, int height = 340) {
    auto* screen = Attach<ZEP::veldra::ui::CBaseWidget>("screen", objects, width, height);
    Run(0.1f);
    return screen;
  }

  // A widget read from an element of that name and size holding the objects, attached to the scene.
  template <typename Widget>
  Widget* Attach(const std::string& element, const std::string& objects, int width, int height) {
    pugi::xml_document layout;
    const std::string text = "<" + element + " width=\"" + std::to_string(width) + "\" height=\"" +
                             std::to_string(height) + "\">" + objects + "</" + element + ">";
    EXPECT_TRUE(layout.load_string(text.c_str())) << text;
    auto* widget = ZEP::veldra::ui::CreateWidget<Widget>();
    widget->ReadXml(layout.document_element());
    Manager->GetCurrentScene()->AddChild(widget);
    return widget;
  }

  // Frames of the loop for that long.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kStep) {
      Manager->Update(kStep);
      Manager->EndFrame();
      ZEP::veldra::ui::CWidgetRegistry::Get().DeleteQueued();
    }
  }

  // The faults the audit finds in the root as the screen shows it.
  std::vector<std::string> Audit(ZEP::veldra::ui::CBaseWidget* root, const std::string& view = "synthetic") {
    CLayoutAudit audit(root, Manager->GetRoot(), kScreen, [this](const PixelBox& box) { return DrawScreen(box); });
    return audit.Run(view);
  }

  // The screen drawn as the game draws it, only the box of it, and that box read back.
  PixelPatch DrawScreen(const PixelBox& box) {
    ZEP::platform::IDevice* device = App->Renderer.GetDevice();
    const int left = box.Left - kScreen.Left, top = box.Top - kScreen.Top;
    device->SetScissor(left, top, box.Width, box.Height);
    App->Renderer.BeginFrame();
    ZEP::MarkScreenMask();
    Manager->GetRoot()->Render();
    ZEP::EndStencilMask();
    App->Renderer.Flush(true);
    PixelPatch patch;
    patch.Box = box;
    patch.Pixels.assign(static_cast<size_t>(box.Width) * box.Height, 0);
    std::vector<uint8_t> rgba;
    if (box.Width > 0 && device->ReadPixels(left, top, box.Width, box.Height, rgba))
      for (size_t k = 0; k < patch.Pixels.size(); ++k)
        patch.Pixels[k] = (uint32_t(rgba[k * 4]) << 16) | (uint32_t(rgba[k * 4 + 1]) << 8) | rgba[k * 4 + 2];
    else if (box.Width > 0)
      ADD_FAILURE() << "the screen could not be read at " << Describe(box);
    App->Renderer.EndFrame();
    device->SetScissor(0, 0, 0, 0);
    return patch;
  }

  ZEP::CGameApplication* App = nullptr;
  ZEP::veldra::managers::CScenesManager* Manager = nullptr;
};

}  // namespace zeptest
