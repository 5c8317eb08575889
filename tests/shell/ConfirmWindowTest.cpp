// The confirm dialog on the game's real layout, fonts, atlases and texts: the OK and yes/no
// forms and their callbacks, Esc, a second click while it closes, a callback that opens the
// dialog again, a scene going away under it, and the dialog drawn for real on an offscreen frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ZEP/Atlas.h"
#include "ZEP/Font.h"
#include "ZEP/ui/ImageWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "support/TestApplication.h"
#include "platform/RecordingDevice.h"
#include "platform/Window.h"
#include "shell/ConfirmWindow.h"
#include "support/PixelRig.h"
#include "support/Skips.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

constexpr float kStep = 0.05f;

// The game's content as it ships, a scene that offers input to the dialog, and the dialog.
class ConfirmWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App = zeptest::MakeWidgetApplication();
    App->Environment.ResourcesPath = std::string(ZEP_SOURCE_DIR) + "/Resources/";
    zeptest::SetWindowSize(App, 1024, 768);
    if (!StartRenderer()) return;
    App->TextureManager->Init();
    LoadAtlases(App->AtlasFolder);
    ASSERT_TRUE(LoadFonts(App->FontsFile));
    ASSERT_TRUE(App->Localization.LoadFromXML(App->StringsFile));

    Scene = MakeScene();
    Dialog = CreateConfirmWindow();
    ASSERT_NE(Dialog, nullptr);
  }

  void TearDown() override {
    if (Dialog != nullptr) {
      Dialog->SetPersistent(false);
      Dialog->Destroy();
    }
    for (CBaseWidget* scene : Scenes) scene->Destroy();
    EndRenderedFrame(nullptr);
    if (App != nullptr) ClearFonts(App->Fonts);
  }

  // A recording device; the drawing test starts a real one instead.
  virtual bool StartRenderer() {
    App->Renderer.SetDevice(std::make_unique<platform::CRecordingDevice>());
    App->Renderer.CreateDirect3D();
    return true;
  }

  CBaseWidget* MakeScene() {
    CBaseWidget* scene = CreateWidget<CBaseWidget>();
    scene->SetCatchTouch(true);
    Scenes.push_back(scene);
    return scene;
  }

  // The caller's protocol, with a log of the callbacks that run.
  void Open(int mode, const std::string& dialog) {
    Scene->AddChild(Dialog);
    Dialog->Setup(mode, [this] { Log.push_back("yes"); }, [this] { Log.push_back("no"); });
    Dialog->SetLocalizedTexts("dialog_" + dialog + "_title", "dialog_" + dialog + "_text");
    Dialog->Show();
  }

  // Frames of 0.05 s, each ended as a rendered frame ends.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kStep) {
      Scene->Update(kStep);
      EndRenderedFrame(Scene);
    }
  }

  Vector CentreOf(int tag) {
    const std::vector<Vector>& quad = Dialog->GetButton(tag)->GetWorldQuad();
    return Vector((quad[0].x + quad[2].x) / 2, (quad[0].y + quad[2].y) / 2, 0);
  }

  void Click(int tag) {
    const Vector at = CentreOf(tag);
    Scene->OnMouseMove(at);
    Scene->OnMouseDown(at, 0);
    Scene->OnMouseUp(at, 0);
  }

  bool Offers(int tag) {
    CButtonWidget* button = Dialog->GetButton(tag);
    return button->IsVisible() && !button->IsDisabled();
  }

  CGameApplication* App = nullptr;
  CBaseWidget* Scene = nullptr;
  std::vector<CBaseWidget*> Scenes;
  CConfirmWindow* Dialog = nullptr;
  std::vector<std::string> Log;
};

TEST_F(ConfirmWindowTest, TheLayoutHasEveryControlAndMakesAModalPersistentWindow) {
  for (int tag : {CConfirmWindow::kOkButton, CConfirmWindow::kYesButton, CConfirmWindow::kNoButton})
    EXPECT_NE(Dialog->GetButton(tag), nullptr) << tag;
  for (int tag : {CConfirmWindow::kTitleLabel, CConfirmWindow::kTextLabel}) EXPECT_NE(Dialog->GetLabel(tag), nullptr) << tag;
  EXPECT_TRUE(Dialog->IsModal());
  EXPECT_TRUE(Dialog->IsDarker());
  EXPECT_TRUE(Dialog->IsCloseByEsc());
  EXPECT_TRUE(Dialog->IsPersistent());
  EXPECT_FALSE(Dialog->IsShown());
  EXPECT_EQ(Dialog->GetColor().GetA(), 0);
  EXPECT_EQ(Dialog->GetResult(), CConfirmWindow::kNoResult);

  // Every dialog of the game has its title and text in both languages.
  const char* dialogs[] = {"profile_corrupted", "exit", "low_resolution", "empty_name", "duplicate_name",
                           "delete_player", "leave_level", "leave_menu", "restart_level", "tutorial",
                           "shuffle", "shuffle_no", "deadlock"};
  EXPECT_EQ(App->Localization.GetLanguages(), (std::vector<std::string>{"en", "ru"}));
  for (const char* dialog : dialogs) {
    for (const char* part : {"_title", "_text"}) {
      const std::string key = std::string("dialog_") + dialog + part;
      EXPECT_NE(App->Localization.GetText(key), L"default_text") << key;
    }
  }
  EXPECT_NE(App->Localization.GetText("dialog_profile_corrupted_text").find(L"%s"), std::wstring::npos);

  // The one instance of the game is made once and kept.
  CConfirmWindow* shared = GetConfirmWindow();
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(GetConfirmWindow(), shared);
  EXPECT_NE(shared, Dialog);
  // Deleted (which the game never does), it is made anew on the next request.
  shared->SetPersistent(false);
  shared->Destroy();
  EndRenderedFrame(nullptr);
  CConfirmWindow* again = GetConfirmWindow();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->IsPersistent());
  again->SetPersistent(false);
  again->Destroy();
}

TEST_F(ConfirmWindowTest, OkModeRunsYesOnOkAndNoOnEsc) {
  Open(ConfirmWindowMode_Ok, "exit");
  EXPECT_TRUE(Offers(CConfirmWindow::kOkButton));
  EXPECT_FALSE(Dialog->GetButton(CConfirmWindow::kYesButton)->IsVisible());
  EXPECT_FALSE(Dialog->GetButton(CConfirmWindow::kNoButton)->IsVisible());
  EXPECT_EQ(Dialog->GetLabel(CConfirmWindow::kTitleLabel)->GetShownText(), L"Quit the game");
  EXPECT_EQ(Dialog->GetLabel(CConfirmWindow::kTextLabel)->GetShownText(), L"Do you really want to quit?");
  Run(0.4f);

  Click(CConfirmWindow::kOkButton);
  EXPECT_EQ(Dialog->GetResult(), CConfirmWindow::kOkButton);
  EXPECT_FALSE(Dialog->IsShown());
  EXPECT_TRUE(Log.empty()) << "the answer waits for the close animation";
  Run(0.4f);
  EXPECT_EQ(Log, (std::vector<std::string>{"yes"}));
  EXPECT_EQ(Dialog->GetParent(), nullptr);
  EXPECT_EQ(Dialog->GetResult(), CConfirmWindow::kNoResult);

  Log.clear();
  Open(ConfirmWindowMode_Ok, "deadlock");
  Run(0.4f);
  EXPECT_EQ(Scene->OnKeyUp(CWindowWidget::kEscapeKey), ReturnCodes_Handled);
  Run(0.4f);
  EXPECT_EQ(Log, (std::vector<std::string>{"no"}));
  EXPECT_EQ(Dialog->GetParent(), nullptr);
}

TEST_F(ConfirmWindowTest, YesNoModeRunsOnlyTheAnswersCallbackOnce) {
  struct Case {
    int Button;
    const char* Expected;
  } cases[] = {{CConfirmWindow::kNoButton, "no"}, {CConfirmWindow::kYesButton, "yes"}};
  for (const Case& c : cases) {
    Log.clear();
    Open(ConfirmWindowMode_YesNo, "delete_player");
    EXPECT_FALSE(Dialog->GetButton(CConfirmWindow::kOkButton)->IsVisible());
    EXPECT_TRUE(Offers(CConfirmWindow::kYesButton));
    EXPECT_TRUE(Offers(CConfirmWindow::kNoButton));
    Run(0.4f);
    Click(c.Button);
    // A second click while it closes reaches nothing: the closing window is disabled.
    Run(0.1f);
    Click(CConfirmWindow::kYesButton);
    Click(CConfirmWindow::kNoButton);
    EXPECT_EQ(Dialog->GetResult(), c.Button);
    Run(0.4f);
    EXPECT_EQ(Log, (std::vector<std::string>{c.Expected})) << c.Expected;
  }
}

TEST_F(ConfirmWindowTest, ACallbackThatOpensTheDialogAgainKeepsTheNewDialog) {
  std::vector<std::string> second;
  Scene->AddChild(Dialog);
  Dialog->Setup(
      ConfirmWindowMode_Ok,
      [&] {
        // Opened again from inside the close of the first.
        Scene->AddChild(Dialog);
        Dialog->Setup(ConfirmWindowMode_YesNo, [&] { second.push_back("yes"); }, [&] { second.push_back("no"); });
        Dialog->SetLocalizedTexts("dialog_restart_level_title", "dialog_restart_level_text");
        Dialog->Show();
      },
      [&] { second.push_back("first no"); });
  Dialog->SetLocalizedTexts("dialog_shuffle_title", "dialog_shuffle_text");
  Dialog->Show();
  Run(0.4f);
  Click(CConfirmWindow::kOkButton);
  Run(0.6f);

  EXPECT_EQ(Dialog->GetParent(), Scene);
  EXPECT_TRUE(Scene->HasChild(Dialog));
  EXPECT_TRUE(Dialog->IsShown());
  EXPECT_FALSE(Dialog->IsDisabled());
  EXPECT_EQ(Dialog->GetColor().GetA(), 255);
  EXPECT_EQ(Dialog->GetMode(), ConfirmWindowMode_YesNo);
  EXPECT_EQ(Dialog->GetLabel(CConfirmWindow::kTitleLabel)->GetShownText(), L"Restart");
  EXPECT_TRUE(second.empty());

  Click(CConfirmWindow::kYesButton);
  Run(0.4f);
  EXPECT_EQ(second, (std::vector<std::string>{"yes"}));
  EXPECT_EQ(Dialog->GetParent(), nullptr);
}

TEST_F(ConfirmWindowTest, OtherModesOfferNoButtonAndPanelsFollowTheirButtons) {
  // Panels are optional in the layout; these stand in for them.
  for (int tag : {CConfirmWindow::kOkPanel, CConfirmWindow::kYesPanel, CConfirmWindow::kNoPanel}) {
    CBaseWidget* panel = CreateWidget<CBaseWidget>();
    panel->SetTag(tag);
    Dialog->AddChild(panel);
  }
  auto panelsShown = [this] {
    std::string shown;
    for (int tag : {CConfirmWindow::kOkPanel, CConfirmWindow::kYesPanel, CConfirmWindow::kNoPanel})
      shown += Dialog->GetChildByTag(tag)->IsVisible() ? "1" : "0";
    return shown;
  };
  Dialog->Setup(ConfirmWindowMode_Ok, nullptr, nullptr);
  EXPECT_EQ(panelsShown(), "100");
  Dialog->Setup(ConfirmWindowMode_YesNo, nullptr, nullptr);
  EXPECT_EQ(panelsShown(), "011");

  Open(2, "tutorial");
  EXPECT_EQ(panelsShown(), "000");
  for (int tag : {CConfirmWindow::kOkButton, CConfirmWindow::kYesButton, CConfirmWindow::kNoButton})
    EXPECT_FALSE(Dialog->GetButton(tag)->IsVisible()) << tag;
  Run(0.4f);
  Scene->OnKeyUp(CWindowWidget::kEscapeKey);
  Run(0.4f);
  EXPECT_EQ(Log, (std::vector<std::string>{"no"}));

  // An empty callback is skipped.
  Scene->AddChild(Dialog);
  Dialog->Setup(ConfirmWindowMode_Ok, nullptr, nullptr);
  Dialog->Show();
  Run(0.4f);
  Click(CConfirmWindow::kOkButton);
  Run(0.4f);
  EXPECT_EQ(Log.size(), 1u);
}

TEST_F(ConfirmWindowTest, ASceneThatGoesOnlyDetachesTheDialog) {
  Open(ConfirmWindowMode_YesNo, "leave_level");
  Run(0.4f);
  CBaseWidget* old = Scene;
  old->Destroy();
  EndRenderedFrame(nullptr);
  Scenes.erase(std::remove(Scenes.begin(), Scenes.end(), old), Scenes.end());
  EXPECT_EQ(Dialog->GetParent(), nullptr);
  EXPECT_FALSE(Dialog->IsDestroyed());

  Scene = MakeScene();
  Open(ConfirmWindowMode_YesNo, "leave_menu");
  Run(0.4f);
  Click(CConfirmWindow::kNoButton);
  Run(0.4f);
  EXPECT_EQ(Log, (std::vector<std::string>{"no"}));
}

// ---- drawn for real -----------------------------------------------------------------------

using zeptest::CanvasFrame;
using zeptest::kCanvasHeight;
using zeptest::kCanvasWidth;

class ConfirmWindowPixels : public ConfirmWindowTest {
 protected:
  bool StartRenderer() override {
    if (!platform::InitVideo()) {
      Skipped = true;
      return false;
    }
    return zeptest::StartWindowRenderer(App);
  }

  // Draws the scene in one frame and reads it back.
  CanvasFrame Draw() { return zeptest::DrawCanvasFrame(App->Renderer, [this] { Scene->Render(); }); }

  bool Skipped = false;
};

TEST_F(ConfirmWindowPixels, TheDialogShowsOnARealFrameWithItsTexts) {
  if (Skipped) ZEP_SKIP_FOR_WANT_OF(zeptest::NoVideoDriver());
  // A white screen behind the dialog, to see the darkening.
  CImageWidget* backdrop = CreateWidget<CImageWidget>();
  backdrop->SetSize(Vector(kCanvasWidth, kCanvasHeight, 0));
  Scene->AddChild(backdrop);

  Open(ConfirmWindowMode_YesNo, "exit");
  Run(0.4f);
  const CanvasFrame withTexts = Draw();
  Dialog->SetTexts(L"", L"");
  const CanvasFrame withoutTexts = Draw();

  // The title on the red band and the message in the body are drawn; nothing changes elsewhere.
  EXPECT_GT(CountDifferences(withTexts, withoutTexts, -260, -150, 260, -95), 300) << "title";
  EXPECT_GT(CountDifferences(withTexts, withoutTexts, -240, -60, 240, 120), 300) << "message";
  EXPECT_EQ(CountDifferences(withTexts, withoutTexts, -512, 180, 512, 384), 0);
  EXPECT_EQ(CountDifferences(withTexts, withoutTexts, -512, -384, -300, 384), 0);

  // The screen around the panel is darkened to half, the panel is not.
  const uint32_t dimmed = withTexts.At(-450, -300);
  for (int shift : {0, 8, 16}) {
    const uint32_t channel = (dimmed >> shift) & 0xFF;
    EXPECT_TRUE(channel >= 0x78 && channel <= 0x88) << std::hex << dimmed;
  }
  const uint32_t body = withTexts.At(0, 120);
  EXPECT_GT(body & 0xFF, 0xC0u) << std::hex << body << ": the panel's light body";
  // The yes and no buttons show, the OK button (centred between them) does not: each read on its
  // face below the sign in its middle.
  const int row = static_cast<int>(Dialog->GetChildByTag(CConfirmWindow::kYesButton)->GetPosition().y) + 20;
  const uint32_t yes = withTexts.At(-72, row), no = withTexts.At(72, row), ok = withTexts.At(0, row);
  EXPECT_GT((yes >> 8) & 0xFF, (yes >> 16) & 0xFF) << std::hex << yes << ": green";
  EXPECT_GT((no >> 16) & 0xFF, (no >> 8) & 0xFF) << std::hex << no << ": red";
  EXPECT_NE(ok, yes);
  EXPECT_NE(ok, no);
}

}  // namespace
