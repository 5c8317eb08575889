#pragma once
// The shell's windows with the game's real content: configuration, texts, fonts and layouts from
// Resources/, a scenes manager with a root and a scene to attach windows to, and the players in a
// temporary profile folder. The operating system runs on a fake window whose desktop size a test
// may choose, so that full screen and the window sizes can be checked.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ZEP/Font.h"
#include "ZEP/ui/ButtonWidget.h"
#include "ZEP/ui/ScenesManager.h"
#include "ZEP/ui/TextWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "ZEP/ui/WindowWidget.h"
#include "support/ScenesManagerRig.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"
#include "support/WindowTestSupport.h"
#include "shell/AddPlayerWindow.h"
#include "shell/ConfirmWindow.h"
#include "shell/CreditsWindow.h"
#include "shell/GameModeWindow.h"
#include "shell/MahjongPlayer.h"
#include "shell/OptionsWindow.h"
#include "shell/PlayersWindow.h"
#include "shell/SceneFactories.h"
#include "shell/SceneTitle.h"
#include "shell/SelectLevelWindow.h"
#include "shell/SelectPackWindow.h"
#include "shell/TrophiesWindow.h"
#include "shell/TrophyWindow.h"
#include "shell/WindowSlot.h"

namespace zeptest {

// Keeps earned trophies off the screen: a shown popup is modal and would hold the windows still.
class SilentTrophies : public ITrophyPresenter {
 public:
  bool IsShowing() override { return false; }
  void Present(const Trophy&) override {}
};

class ShellWindowsTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  explicit ShellWindowsTest(int desktopWidth = 1920, int desktopHeight = 1080)
      : DesktopWidth(desktopWidth), DesktopHeight(desktopHeight) {}

  void SetUp() override {
    PrepareWidgetProcess();
    Rig = MakeWindowRig(DesktopWidth, DesktopHeight);
    App = Rig->App;
    StartRecordingRenderer(App);
    App->Environment.ResourcesPath = std::string(ZEP_SOURCE_DIR) + "/Resources/";
    ASSERT_TRUE(App->Config.LoadFromXML("xml/config.xml"));
    ASSERT_TRUE(App->Localization.LoadFromXML("xml/strings.xml"));
    ASSERT_TRUE(ZEP::LoadFonts("xml/fonts.xml"));
    SetTrophyPresenter(&Silent);

    Manager = StartScenesManager();
    Player = StartPlayers();
    ASSERT_NE(Player, nullptr);
  }

  void TearDown() override {
    SetTrophyPresenter(nullptr);
    // Every window the test made, a message or the credits opened from another among them, goes
    // while the application whose pictures it holds still exists.
    DestroySlotWindows();
    delete Manager;
    ZEP::veldra::managers::g_ScenesManager = nullptr;
    ZEP::veldra::ui::CWidgetRegistry::Get().DeleteQueued();
    ZEP::ClearFonts(App->Fonts);
  }

  // The players over the temporary folder, loaded again from it.
  CMahjongPlayer* StartPlayers() {
    App->Players.InitPlayers([] { return new CMahjongPlayer(); });
    App->Players.SetProfileFolderPath(Folder.Path + "/");
    App->Players.LoadAll();
    return dynamic_cast<CMahjongPlayer*>(App->Players.GetCurrentPlayer());
  }

  // A window attached to the scene.
  template <typename T>
  T* Attach(T* window) {
    Scene()->AddChild(window);
    return window;
  }

  ZEP::veldra::ui::CBaseWidget* Scene() { return Manager->GetCurrentScene(); }

  // The game's configuration with one flag changed (a parse replaces the whole store).
  void SetFlag(const std::string& key, bool value) {
    ASSERT_TRUE(App->Config.LoadFromXML("xml/config.xml"));
    ParseConfig(App, "<element id=\"levels_in_pack\" type=\"int\" value=\"20\"/>"
                     "<element id=\"levels_count\" type=\"int\" value=\"120\"/>"
                     "<element id=\"use_default_player\" type=\"bool\" value=\"true\"/>"
                     "<element id=\"" + key + "\" type=\"bool\" value=\"" + (value ? "true" : "false") + "\"/>");
  }

  // Frames of the loop for that long: update, then the end of a rendered frame.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kStep) {
      Manager->Update(kStep);
      Manager->EndFrame();
      ZEP::veldra::ui::CWidgetRegistry::Get().DeleteQueued();
    }
  }

  static ZEP::Vector Middle(ZEP::veldra::ui::CBaseWidget* widget) {
    const std::vector<ZEP::Vector>& quad = widget->GetWorldQuad();
    return (quad[0] + quad[2]) * 0.5f;
  }

  // The pointer moved there, pressed and released, through the root.
  void ClickAt(const ZEP::Vector& at) {
    Manager->GetRoot()->OnMouseMove(at);
    Manager->GetRoot()->OnMouseDown(at, 0);
    Manager->GetRoot()->OnMouseUp(at, 0);
  }
  void Click(ZEP::veldra::ui::CBaseWidget* widget) { ClickAt(Middle(widget)); }

  static std::wstring Text(ZEP::veldra::ui::CBaseWidget* widget) {
    auto* text = dynamic_cast<ZEP::veldra::ui::CTextWidget*>(widget);
    return text ? text->GetShownText() : L"<no text>";
  }

  // Stars for the levels from 1 to last (indices of the current mode).
  void CompleteLevels(int last, int stars = 1) {
    for (int index = 1; index <= last; ++index) Player->SetLevelStars(index, stars);
  }

  int DesktopWidth;
  int DesktopHeight;
  std::unique_ptr<WindowRig> Rig;
  ZEP::CGameApplication* App = nullptr;
  ZEP::veldra::managers::CScenesManager* Manager = nullptr;
  TempFolder Folder;
  CMahjongPlayer* Player = nullptr;
  SilentTrophies Silent;
};

// The shell's windows over the title: windows an earlier test left behind hold that test's fonts,
// so they are made anew here.
class TitleScreenTest : public ShellWindowsTest {
 protected:
  void SetUp() override {
    ShellWindowsTest::SetUp();
    DestroySlotWindows();
  }

  // The title as the current scene, its opening fade over.
  CSceneTitle* OpenTitle() {
    auto* title = dynamic_cast<CSceneTitle*>(CreateSceneTitle());
    EXPECT_NE(title, nullptr);
    Manager->SetScene(title);
    Run(0.5f);
    return title;
  }
};

}  // namespace zeptest
