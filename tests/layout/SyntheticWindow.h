#pragma once
// A small window made in code for the layout audit: the inside of a window layout (pictures,
// texts and buttons of the game's own Resources, its fonts and atlases) read into a window widget,
// opened over an empty scene of an offscreen window on the real device, of the width the test is
// given (each width the audit's views use: the window the game opens and the canvas's), and drawn
// by the same code as the audit's views draw the game's screens. Skipped when no video driver can
// be started.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "ZEP/Font.h"
#include "ZEP/ResourceManager.h"
#include "ZEP/ui/ScenesManager.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "ZEP/ui/WindowWidget.h"
#include "layout/LayoutAudit.h"
#include "layout/LayoutDrawing.h"
#include "platform/Window.h"
#include "support/PixelRig.h"
#include "support/ScenesManagerRig.h"
#include "support/TestApplication.h"
#include "support/Skips.h"

namespace zeptest {

// The widths of the windows the audit's views are drawn on.
inline std::vector<int> AuditedWidths() { return {kGameWindowWidth, kCanvasWidth}; }

// The test's parameter is the window's width.
class SyntheticWindowTest : public ::testing::TestWithParam<int> {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override {
    ZEP_NEED_VIDEO();
    App = MakeWidgetApplication();
    Screen = PixelBox{-GetParam() / 2, -kCanvasHeight / 2, GetParam(), kCanvasHeight};
    ASSERT_TRUE(StartContentCanvas(App, std::string(ZEP_SOURCE_DIR) + "/Resources/", GetParam()));
    Manager = StartScenesManager();
  }

  void TearDown() override {
    for (ZEP::IResource* resource : Held) resource->Release();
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

  // The faults the audit finds in the root as the screen shows it (a rolling column named), with
  // what its exemptions let pass and the contrast of each text kept by the text's name.
  std::vector<std::string> Audit(ZEP::veldra::ui::CBaseWidget* root, const ZEP::veldra::ui::CBaseWidget* rolling = nullptr) {
    CLayoutAudit audit(root, Manager->GetRoot(), Screen, [this](const PixelBox& box) { return DrawScreen(box); },
                       rolling);
    audit.ListPasses(true);
    std::vector<std::string> faults = audit.Run("synthetic");
    Hold();
    Passes = audit.Passes();
    Contrasts.clear();
    for (const CLayoutAudit::Subject& subject : audit.Subjects)
      if (subject.Type == CLayoutAudit::Kind::Text) Contrasts[subject.Widget->GetName()] = subject.Contrast;
    Seen = audit.SeenShown();
    return faults;
  }
  // What the windows so far hold of the resource cache, held until the test ends: a window of
  // the next case uses the same pictures and fonts, which the cache would otherwise let go of
  // with this one and read and decode again.
  void Hold() {
    for (const ZEP::ResourceUsage& usage : App->Resources.GetUsage())
      if (usage.RefCount > 0 && HeldNames.insert(usage.Name).second) Held.push_back(App->Resources.GetResource(usage.Name));
  }
  std::set<std::string> HeldNames;
  std::vector<ZEP::IResource*> Held;

  std::vector<std::string> Passes;
  std::map<std::string, double> Contrasts;
  std::vector<const ZEP::veldra::ui::CBaseWidget*> Seen;

  // The screen drawn as the game draws it, only the box of it, and that box read back.
  PixelPatch DrawScreen(const PixelBox& box) { return DrawScreenBox(App, Manager->GetRoot(), Screen, box); }

  // The whole offscreen window, in design units.
  PixelBox Screen;
  ZEP::CGameApplication* App = nullptr;
  ZEP::veldra::managers::CScenesManager* Manager = nullptr;
};

}  // namespace zeptest
