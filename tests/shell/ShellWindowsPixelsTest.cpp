// The pack, level, game mode and options windows drawn for real on an offscreen frame over a
// pack background, with the game's atlases, fonts and texts: open packs in colour and locked ones
// grey, earned stars in gold, the two mode buttons in their colours, the volume slider filled to
// its value. With ZEP_SHOTS naming a folder, each frame is also written there as a PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ZEP/Atlas.h"
#include "ZEP/Font.h"
#include "ZEP/ui/ImageWidget.h"
#include "ZEP/ui/ScenesManager.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "engine/TempFolder.h"
#include "engine/TestApplication.h"
#include "platform/Window.h"
#include "shell/GameModeWindow.h"
#include "shell/MahjongPlayer.h"
#include "shell/OptionsWindow.h"
#include "shell/SelectLevelWindow.h"
#include "shell/SceneFactories.h"
#include "shell/ScenePreloader.h"
#include "shell/SceneTitle.h"
#include "shell/SelectPackWindow.h"
#include "shell/ShellWindowsRig.h"
#include "ui/PixelRig.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;
using ZEP::veldra::managers::CScenesManager;
using ZEP::veldra::managers::g_ScenesManager;

namespace {

struct Rgb {
  int R = 0, G = 0, B = 0;
  int Saturation() const { return std::max({R, G, B}) - std::min({R, G, B}); }
  int Light() const { return (R + G + B) / 3; }
};

class ShellWindowsPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!platform::InitVideo()) GTEST_SKIP() << "no video driver";
    App = zeptest::MakeWidgetApplication();
    App->Environment.ResourcesPath = std::string(ZEP_SOURCE_DIR) + "/Resources/";
    zeptest::SetWindowSize(App, zeptest::kCanvasWidth, zeptest::kCanvasHeight);
    ASSERT_TRUE(zeptest::StartWindowRenderer(App));
    App->TextureManager->Init();
    LoadAtlases(App->AtlasFolder);
    ASSERT_TRUE(LoadFonts(App->FontsFile));
    ASSERT_TRUE(App->Localization.LoadFromXML(App->StringsFile));
    ASSERT_TRUE(App->Config.LoadFromXML(App->ConfigFile));
    SetTrophyPresenter(&Silent);
    App->Players.InitPlayers([] { return new CMahjongPlayer(); });
    App->Players.SetProfileFolderPath(Folder.Path + "/");
    App->Players.LoadAll();
    Player = dynamic_cast<CMahjongPlayer*>(App->Players.GetCurrentPlayer());
    ASSERT_NE(Player, nullptr);

    delete g_ScenesManager;
    Manager = new CScenesManager();
    g_ScenesManager = Manager;
    Manager->CreateRoot();
    CBaseWidget* scene = CreateWidget<CBaseWidget>();
    Manager->SetScene(scene);
    CImageWidget* backdrop = CreateWidget<CImageWidget>();
    backdrop->SetTexture("images/game/backgrounds/1.jpg");
    scene->AddChild(backdrop);
    Manager->EndFrame();
  }

  void TearDown() override {
    SetTrophyPresenter(nullptr);
    zeptest::ReleaseShellWindows();
    zeptest::ReleaseStartWindows();
    delete Manager;
    g_ScenesManager = nullptr;
    CWidgetRegistry::Get().DeleteQueued();
    if (App != nullptr) ClearFonts(App->Fonts);
  }

  // Frames of the loop for that long.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.02f) {
      Manager->Update(0.02f);
      Manager->EndFrame();
    }
  }

  // Attached to the scene, shown, its animation run, drawn, and kept as a shot under that name.
  void ShowAndDraw(CWindowWidget* window, const std::string& name) {
    Manager->GetCurrentScene()->AddChild(window);
    window->Show();
    Run(0.4f);
    DrawScreen(name);
  }

  // The whole screen drawn as the game draws it, and kept as a shot under that name.
  void DrawScreen(const std::string& name) {
    Frame = zeptest::DrawCanvasFrame(App->Renderer, [this] {
      MarkScreenMask();
      Manager->GetRoot()->Render();
      EndStencilMask();
    });
    zeptest::SaveFrameShot(Frame, name);
  }

  // Pixels as dark as full text on paper (faded text is lighter) in the design rectangle [x0, x1) x [y0, y1).
  int DarkPixels(int x0, int y0, int x1, int y1) const {
    int dark = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) dark += Mean(x, y, 0).Light() < 100 ? 1 : 0;
    return dark;
  }

  // The mean colour of the design square of that half side around a point.
  Rgb Mean(int x, int y, int half = 6) const {
    Rgb sum;
    int count = 0;
    for (int dy = -half; dy <= half; ++dy)
      for (int dx = -half; dx <= half; ++dx) {
        const uint32_t pixel = Frame.At(x + dx, y + dy);
        sum.R += (pixel >> 16) & 0xFF;
        sum.G += (pixel >> 8) & 0xFF;
        sum.B += pixel & 0xFF;
        ++count;
      }
    return Rgb{sum.R / count, sum.G / count, sum.B / count};
  }

  CGameApplication* App = nullptr;
  CScenesManager* Manager = nullptr;
  zeptest::TempFolder Folder;
  CMahjongPlayer* Player = nullptr;
  zeptest::SilentTrophies Silent;
  zeptest::CanvasFrame Frame;
};

TEST_F(ShellWindowsPixels, OpenPacksShowTheirSceneInColourAndLockedOnesGrey) {
  for (int index = 1; index <= 25; ++index) Player->SetLevelStars(index, 2);
  CSelectPackWindow* packs = GetSelectPackWindow();
  ShowAndDraw(packs, "select_pack");
  // Cards at x -185, 0 and 185, y -30 on the first page; packs 1 and 2 are open, pack 3 is
  // locked. Away from the lock: the hills of pack 1, the sky of pack 3.
  const Rgb open1 = Mean(-185 + 45, -5, 8), locked3 = Mean(185 - 50, -55, 6);
  // The window's paper between the cards and the title band above them.
  EXPECT_GT(Mean(0, 150).Light(), 200);
  const Rgb band = Mean(-150, -214, 4);
  EXPECT_GT(band.R, band.G + 40) << "the lacquer title band";

  // Pack 3 opened: the same place of its card turns from grey to its scene's colours.
  for (int index = 26; index <= 39; ++index) Player->SetLevelStars(index, 1);
  packs->Hide();
  Run(0.5f);
  ShowAndDraw(packs, "select_pack_more");
  const Rgb open3 = Mean(185 - 50, -55, 6);
  EXPECT_LT(locked3.Saturation(), 35);
  EXPECT_GT(open3.Saturation(), locked3.Saturation() + 20);
  EXPECT_GT(open1.G, open1.R + 20) << "the jade hills of the misty lake";
}

TEST_F(ShellWindowsPixels, OpenLevelsAreIvoryWithGoldStarsAndLockedOnesDark) {
  Player->SetLevelStars(1, 3);
  CSelectLevelWindow* levels = GetSelectLevelWindow();
  levels->SetPack(0);
  ShowAndDraw(levels, "select_level");
  // Level 1 at (-200, -106), its stars along the tile's lower edge; the face beside the number.
  const Rgb first = Mean(-218, -120, 3), locked = Mean(200 - 18, 146 - 14, 3);
  EXPECT_GT(first.Light(), 200);
  EXPECT_LT(locked.Light(), first.Light() - 40);
  const Rgb star = Mean(-200, -106 + 29, 2);
  EXPECT_GT(star.R, star.B + 60) << "gold";
  // Level 2 is open without stars: its star places are empty.
  const Rgb none = Mean(-100, -106 + 29, 2);
  EXPECT_LT(none.R, star.R - 40);

  // The pointer over level 2 lights it up: its hit area shows, added onto the tile.
  const Rgb before = Mean(-100 - 24, -106, 2);
  Manager->GetRoot()->OnMouseMove(Vector(-100, -106, 0));
  Frame = zeptest::DrawCanvasFrame(App->Renderer, [this] { Manager->GetRoot()->Render(); });
  zeptest::SaveFrameShot(Frame, "select_level_hover");
  const Rgb lit = Mean(-100 - 24, -106, 2);
  EXPECT_GE(lit.B, before.B + 10);
}

TEST_F(ShellWindowsPixels, TheModeButtonsShowInTheirColours) {
  ShowAndDraw(GetGameModeWindow(), "game_mode");
  // Below the buttons' labels.
  const Rgb normal = Mean(-124, 20, 3), relaxed = Mean(124, 20, 3);
  EXPECT_GT(normal.G, normal.R + 30) << "jade";
  EXPECT_GT(relaxed.R, relaxed.G + 30) << "lacquer";
}

TEST_F(ShellWindowsPixels, TheVolumeSlidersAreFilledToTheirValue) {
  Player->MusicVolume = 25.0f;
  Player->SoundVolume = 75.0f;
  ShowAndDraw(GetOptionsWindow(), "options");
  // The sliders' fills run 308 units from x -64 at y -136 (music) and -76 (sound).
  const Rgb musicFilled = Mean(-64 + 30, -136, 2), musicEmpty = Mean(-64 + 200, -136, 2);
  const Rgb soundFilled = Mean(-64 + 200, -76, 2), soundEmpty = Mean(-64 + 290, -76, 2);
  EXPECT_GT(musicFilled.G, musicFilled.R + 30) << "jade fill";
  EXPECT_LT(musicEmpty.Light(), 90) << "the dark groove";
  EXPECT_GT(soundFilled.G, soundFilled.R + 30);
  EXPECT_LT(soundEmpty.Light(), 90);
}

}  // namespace

TEST_F(ShellWindowsPixels, TheTitleShowsItsMenuOnceTheCoverHasFaded) {
  Manager->SetScene(CreateSceneTitle());
  Run(0.6f);
  DrawScreen("title");
  const Rgb play = Mean(-90, 10, 4);
  EXPECT_GT(play.G, play.R + 30) << "the jade play button";
  const Rgb quit = Mean(-70, 260, 4);
  EXPECT_GT(quit.R, quit.G + 40) << "the lacquer quit button";
  EXPECT_GT(Mean(300, -120).Light(), 120) << "the morning sky, not the cover";
}

TEST_F(ShellWindowsPixels, ThePlayersShowTheCurrentOneBrighterAndTheNameFieldItsText) {
  Manager->SetScene(CreateSceneTitle());
  Run(0.6f);
  ASSERT_TRUE(App->Players.AddPlayer(L"Anna"));
  ASSERT_TRUE(App->Players.AddPlayer(L"Борис"));
  App->Players.CurrentIndex = 1;
  CPlayersWindow* players = GetPlayersWindow();
  players->RefreshList();
  ShowAndDraw(players, "players");
  // Rows at y -138, -96 and -54: the current one (Anna, the second) in full, the others faded.
  EXPECT_GT(DarkPixels(-40, -106, 40, -86), 20);
  EXPECT_EQ(DarkPixels(-40, -64, 40, -44), 0);
  EXPECT_FALSE(players->GetChildByTag(CPlayersWindow::kFirstRowTag + 3)->IsVisible()) << "a slot not in use";

  CAddPlayerWindow* add = GetAddPlayerWindow();
  Manager->GetCurrentScene()->AddChild(add);
  add->ShowAdd();
  Run(0.4f);
  DrawScreen("add_player_empty");
  EXPECT_LT(DarkPixels(-60, 5, 60, 35), 60) << "only the caret";
  add->GetNameInput()->SetText(L"Їжак");
  add->GetNameInput()->SetCaretIndex(4);
  DrawScreen("add_player");
  EXPECT_GT(DarkPixels(-60, 5, 60, 35), 80) << "dark letters on the ivory field";
}

TEST_F(ShellWindowsPixels, ThePreloaderBarFillsAsTheStepsGoOn) {
  RegisterSceneFactories();
  auto* preloader = dynamic_cast<CScenePreloader*>(CreateScenePreloader());
  ASSERT_NE(preloader, nullptr);
  Manager->SetScene(preloader);
  Run(1.0f);
  DrawScreen("preloader");
  // The bar at y 180 from x -246 to 246: filled on its left, empty on its right.
  const Rgb filled = Mean(-230, 180, 3), empty = Mean(230, 180, 3);
  EXPECT_GT(std::abs(filled.R - empty.R) + std::abs(filled.G - empty.G) + std::abs(filled.B - empty.B), 60);
}
