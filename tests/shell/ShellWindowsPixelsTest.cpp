// The pack, level, game mode and options windows drawn for real on an offscreen frame over a
// pack background, with the game's atlases, fonts and texts: open packs in colour and locked ones
// grey, earned stars in gold, the two mode buttons in their colours, the volume slider filled to
// its value; and the labels, stars and page buttons of the windows on panels, and the labels of
// the title's menu, clear of every line beneath them, in each language, and so the widest names
// the name field takes wherever a name is shown. With ZEP_SHOTS naming a folder, each frame is
// also written there as a PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "ZEP/Atlas.h"
#include "ZEP/Font.h"
#include "ZEP/ui/ImageWidget.h"
#include "ZEP/ui/ScenesManager.h"
#include "ZEP/ui/TextWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"
#include "mahjong/LevelWindows.h"
#include "support/MahjongSetup.h"
#include "mahjong/NormalWinWindow.h"
#include "mahjong/RelaxedWinWindow.h"
#include "platform/Window.h"
#include "shell/AddPlayerWindow.h"
#include "shell/ConfirmWindow.h"
#include "shell/GameModeWindow.h"
#include "shell/MahjongPlayer.h"
#include "shell/OptionsWindow.h"
#include "shell/PlayersWindow.h"
#include "shell/SelectLevelWindow.h"
#include "shell/SceneFactories.h"
#include "shell/ScenePreloader.h"
#include "shell/SceneTitle.h"
#include "shell/SelectPackWindow.h"
#include "support/ShellWindowsRig.h"
#include "shell/TrophiesWindow.h"
#include "shell/WindowPages.h"
#include "shell/WindowSlot.h"
#include "support/PixelRig.h"
#include "support/QuadBounds.h"
#include "support/Skips.h"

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
  // Design pixels that stay clear between a label or a star and any line beneath it.
  static constexpr int kLineClearance = 4;
  // A wider room for the trophies window's texts, the cells' lines beside its page arrows.
  static constexpr int kArrowClearance = 6;
  // How far a line's colour stands apart from what lies on both sides of it: the frame lines on
  // paper and the rims of bands and plates by 45 and more, while the paper's and the bands'
  // shading barely changes over a few pixels.
  static constexpr int kLineContrast = 24;

  void SetUp() override {
    ZEP_NEED_VIDEO();
    App = zeptest::MakeWidgetApplication();
    ASSERT_TRUE(zeptest::StartContentCanvas(App, std::string(ZEP_SOURCE_DIR) + "/Resources/"));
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
    // Every window made, those a scene's change has detached included, goes while the
    // application whose pictures it holds still exists.
    DestroySlotWindows();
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

  // Pixels as dark as full text on paper (faded text, dark enough to read, is still lighter) in the
  // design rectangle [x0, x1) x [y0, y1).
  int DarkPixels(int x0, int y0, int x1, int y1) const {
    int dark = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) dark += Mean(x, y, 0).Light() < 80 ? 1 : 0;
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

  // The mean colour around a design point, as Mean.
  Rgb MeanAt(const Vector& point, int half = 6) const {
    return Mean(static_cast<int>(std::floor(point.x)), static_cast<int>(std::floor(point.y)), half);
  }

  // The middle of a widget as it is drawn (of its world quad), and the point at the fractions of
  // its drawn box across and down from its upper-left corner.
  static Vector MiddleOf(const CBaseWidget* widget) { return PointOf(widget, 0.5f, 0.5f); }
  static Vector PointOf(const CBaseWidget* widget, float across, float down) {
    return zeptest::QuadBounds::Of(widget).PointAt(across, down);
  }

  // Dark pixels (see DarkPixels) in the drawn box of a widget, grown by the margins.
  int DarkPixelsIn(const CBaseWidget* widget, int marginX = 0, int marginY = 0) const {
    const zeptest::QuadBounds box = zeptest::QuadBounds::Of(widget);
    return DarkPixels(static_cast<int>(std::floor(box.Left)) - marginX, static_cast<int>(std::floor(box.Top)) - marginY,
                      static_cast<int>(std::ceil(box.Right)) + marginX, static_cast<int>(std::ceil(box.Bottom)) + marginY);
  }

  // The game's texts in that language; the windows are given back, so that those made afterwards
  // read their layouts' texts in it.
  void UseLocale(const std::string& locale) {
    DestroySlotWindows();
    CWidgetRegistry::Get().DeleteQueued();
    App->Environment.Locale = locale;
    ASSERT_TRUE(App->Localization.LoadFromXML(App->StringsFile));
  }

  // The edition's files in place of the common ones: the real Resources seen through a folder of
  // links whose edition file names it.
  void UseEdition(const std::string& edition) {
    const std::filesystem::path root = std::filesystem::path(Folder.Path) / ("edition-" + edition);
    zeptest::LinkEntries(std::filesystem::path(ZEP_SOURCE_DIR) / "Resources", root, {"edition.xml"});
    zeptest::WriteText((root / "edition.xml").string(), "<elements><element id=\"edition\" type=\"string\" value=\"" +
                                                            edition + "\"/></elements>");
    App->Environment.ResourcesPath = root.string() + "/";
    App->ResourcesMap.Init(App->EditionFile, App->EditionsFolder);
  }

  // A win window's title as it reads for the game's last level, the widest number (the window
  // fills it from the level being played, and here none is).
  void NameLastLevel(CWindowWidget* window) {
    auto* title = dynamic_cast<CTextWidget*>(window->GetChildByTag(kLevelTitleTag));
    ASSERT_NE(title, nullptr);
    title->SetText(FillNumber(title->GetText(), L"%v", Player->GetLevelsCount()));
  }

  // Whether the widget and every parent up to the window show.
  static bool ShowsIn(const CBaseWidget* widget, const CBaseWidget* window) {
    for (; widget != nullptr && widget != window; widget = widget->GetParent())
      if (!widget->IsVisible()) return false;
    return widget == window;
  }

  // The design pixels a widget's drawing covers: those that differ between the frame drawn with
  // it and the one drawn without it, looked for a little beyond its quad (a text's glyphs may
  // reach past its line box).
  static zeptest::PixelBox CoveredBox(const CBaseWidget* widget, const zeptest::CanvasFrame& with,
                                      const zeptest::CanvasFrame& without) {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const Vector& corner : widget->GetWorldQuad()) {
      left = std::min(left, corner.x);
      right = std::max(right, corner.x);
      top = std::min(top, corner.y);
      bottom = std::max(bottom, corner.y);
    }
    constexpr int kReach = 6;
    const int x0 = std::max(static_cast<int>(std::floor(left)) - kReach, -zeptest::kCanvasWidth / 2);
    const int y0 = std::max(static_cast<int>(std::floor(top)) - kReach, -zeptest::kCanvasHeight / 2);
    const int x1 = std::min(static_cast<int>(std::ceil(right)) + kReach, zeptest::kCanvasWidth / 2);
    const int y1 = std::min(static_cast<int>(std::ceil(bottom)) + kReach, zeptest::kCanvasHeight / 2);
    int l = x1, t = y1, r = x0 - 1, b = y0 - 1;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (with.At(x, y) != without.At(x, y)) {
          l = std::min(l, x);
          r = std::max(r, x);
          t = std::min(t, y);
          b = std::max(b, y);
        }
    if (r < l) return zeptest::PixelBox();
    return zeptest::PixelBox{l, t, r - l + 1, b - t + 1};
  }

  // Where the frame has a line (a frame line, a band's or a plate's rim) within the box grown by
  // the margin; "" where it has none.
  static std::string LineIn(const zeptest::CanvasFrame& frame, const zeptest::PixelBox& box, int margin) {
    constexpr int kHalfWidth = zeptest::kLineHalfWidth;
    const int x0 = std::max(box.Left - margin, -zeptest::kCanvasWidth / 2 + kHalfWidth);
    const int y0 = std::max(box.Top - margin, -zeptest::kCanvasHeight / 2 + kHalfWidth);
    const int x1 = std::min(box.Right() + margin, zeptest::kCanvasWidth / 2 - kHalfWidth);
    const int y1 = std::min(box.Bottom() + margin, zeptest::kCanvasHeight / 2 - kHalfWidth);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (zeptest::IsLineAt(frame, x, y, kLineContrast))
          return "a line at " + std::to_string(x) + "," + std::to_string(y);
    return "";
  }

  // Every label the window shows (or the scene, or one widget of them with what it holds), and
  // the pictures given, keeps clear of the lines beneath it: the screen is drawn once without
  // them, and no line of that frame lies within the margin around what any of them covers.
  void ExpectClearOfLines(CBaseWidget* window, const std::vector<CBaseWidget*>& pictures, const std::string& view,
                          int margin = kLineClearance) {
    std::vector<CBaseWidget*> covering;
    std::vector<CBaseWidget*> pending(window->GetChildren().begin(), window->GetChildren().end());
    while (!pending.empty()) {
      CBaseWidget* widget = pending.back();
      pending.pop_back();
      auto* text = dynamic_cast<CTextWidget*>(widget);
      if (text != nullptr && text->GetUsedGlyphs() > 0 && ShowsIn(text, window)) covering.push_back(text);
      if (text == nullptr) pending.insert(pending.end(), widget->GetChildren().begin(), widget->GetChildren().end());
    }
    for (CBaseWidget* picture : pictures)
      if (picture != nullptr && ShowsIn(picture, window)) covering.push_back(picture);
    ASSERT_FALSE(covering.empty()) << view;
    DrawScreen(view);
    const zeptest::CanvasFrame with = Frame;
    for (CBaseWidget* widget : covering) widget->SetVisible(false);
    DrawScreen(view + "-beneath");
    for (CBaseWidget* widget : covering) widget->SetVisible(true);
    for (CBaseWidget* widget : covering) {
      const zeptest::PixelBox box = CoveredBox(widget, with, Frame);
      if (box.Width == 0) continue;  // drawn nowhere on the canvas
      const auto* text = dynamic_cast<CTextWidget*>(widget);
      EXPECT_EQ(LineIn(Frame, box, margin), "")
          << view << ": " << widget->GetName() << " \"" << (text ? pugi::as_utf8(text->GetShownText()) : "")
          << "\" at " << zeptest::Describe(box);
    }
  }

  // The name of a slot's row in the players window.
  static CBaseWidget* Row(CPlayersWindow* players, int slot) {
    CBaseWidget* row = players->GetChildByTag(CPlayersWindow::kFirstRowTag + slot);
    return row != nullptr ? row->GetChildByTag(CPlayersWindow::kRowNameTag, false) : nullptr;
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
  // The first page's three cards, found where they are drawn (the hit area lies over each card);
  // packs 1 and 2 are open, pack 3 is locked. Away from the lock: the hills of pack 1, the sky of
  // pack 3.
  CBaseWidget* card1 = packs->GetChildByTag(110);
  CBaseWidget* card3 = packs->GetChildByTag(112);
  ASSERT_TRUE(card1 != nullptr && card3 != nullptr);
  const Rgb open1 = MeanAt(PointOf(card1, 0.78f, 0.65f), 8), locked3 = MeanAt(PointOf(card3, 0.25f, 0.4f), 6);
  // The window's paper below the cards' plates, and the title band behind the title.
  CBaseWidget* plate1 = packs->GetChildByTag(1);
  ASSERT_NE(plate1, nullptr);
  EXPECT_GT(MeanAt(Vector(MiddleOf(packs).x, zeptest::QuadBounds::Of(plate1).Bottom + 40, 0)).Light(), 200);
  CBaseWidget* title = packs->GetChildByName("title");
  ASSERT_NE(title, nullptr);
  const Rgb band = MeanAt(MiddleOf(title) - Vector(150, 0, 0), 4);
  EXPECT_GT(band.R, band.G + 40) << "the lacquer title band";

  // Pack 3 opened: the same place of its card turns from grey to its scene's colours.
  for (int index = 26; index <= 39; ++index) Player->SetLevelStars(index, 1);
  packs->Hide();
  Run(0.5f);
  ShowAndDraw(packs, "select_pack_more");
  const Rgb open3 = MeanAt(PointOf(card3, 0.25f, 0.4f), 6);
  EXPECT_LT(locked3.Saturation(), 35);
  EXPECT_GT(open3.Saturation(), locked3.Saturation() + 20);
  EXPECT_GT(open1.G, open1.R + 20) << "the jade hills of the misty lake";
}

TEST_F(ShellWindowsPixels, OpenLevelsAreIvoryWithGoldStarsAndLockedOnesDark) {
  Player->SetLevelStars(1, 3);
  CSelectLevelWindow* levels = GetSelectLevelWindow();
  levels->SetPack(0);
  ShowAndDraw(levels, "select_level");
  // Level 1's open tile and the last level's locked one, where they are drawn: the face beside
  // the number, above the row of stars.
  CBaseWidget* level1 = levels->GetChildByTag(1000);
  CBaseWidget* level2 = levels->GetChildByTag(1001);
  CBaseWidget* lastLocked = levels->GetChildByTag(1100 + Player->GetLevelsInPack() - 1);
  ASSERT_TRUE(level1 != nullptr && level2 != nullptr && lastLocked != nullptr);
  const Vector faceOffset(-18, -14, 0);
  const Rgb first = MeanAt(MiddleOf(level1) + faceOffset, 3), locked = MeanAt(MiddleOf(lastLocked) + faceOffset, 3);
  EXPECT_GT(first.Light(), 200);
  EXPECT_LT(locked.Light(), first.Light() - 40);
  const Rgb star = MeanAt(MiddleOf(level1->GetChildByTag(CSelectLevelWindow::kFirstEarnedStarTag + 1)), 2);
  EXPECT_GT(star.R, star.B + 60) << "gold";
  // Level 2 is open without stars: its star places are empty.
  const Rgb none = MeanAt(MiddleOf(level2->GetChildByTag(CSelectLevelWindow::kFirstEmptyStarTag + 1)), 2);
  EXPECT_LT(none.R, star.R - 40);

  // The pointer over level 2 lights it up: its hit area shows, added around the tile (its face
  // ends about 29 px left of its middle, the halo a few pixels beyond), and leaves the face as it
  // was.
  const Vector middle2 = MiddleOf(levels->GetChildByTag(111));
  const Rgb face = MeanAt(middle2 - Vector(24, 0, 0), 2), around = MeanAt(middle2 - Vector(33, 0, 0), 1);
  Manager->GetRoot()->OnMouseMove(middle2);
  Frame = zeptest::DrawCanvasFrame(App->Renderer, [this] { Manager->GetRoot()->Render(); });
  zeptest::SaveFrameShot(Frame, "select_level_hover");
  const Rgb litAround = MeanAt(middle2 - Vector(33, 0, 0), 1), litFace = MeanAt(middle2 - Vector(24, 0, 0), 2);
  EXPECT_GE(litAround.B, around.B + 10);
  EXPECT_LE(std::abs(litFace.B - face.B), 4) << "the halo leaves the face uncovered";
}

TEST_F(ShellWindowsPixels, TheModeButtonsShowInTheirColours) {
  CGameModeWindow* modes = GetGameModeWindow();
  ShowAndDraw(modes, "game_mode");
  // Below the buttons' labels, in the lower part of each button as drawn.
  const Rgb normal = MeanAt(PointOf(modes->GetChildByTag(CGameModeWindow::kNormalTag), 0.5f, 0.8f), 3);
  const Rgb relaxed = MeanAt(PointOf(modes->GetChildByTag(CGameModeWindow::kRelaxedTag), 0.5f, 0.8f), 3);
  EXPECT_GT(normal.G, normal.R + 30) << "jade";
  EXPECT_GT(relaxed.R, relaxed.G + 30) << "lacquer";
}

TEST_F(ShellWindowsPixels, TheVolumeSlidersAreFilledToTheirValue) {
  Player->MusicVolume = 25.0f;
  Player->SoundVolume = 75.0f;
  COptionsWindow* options = GetOptionsWindow();
  ShowAndDraw(options, "options");
  // Along each slider as it is drawn: a quarter of the music slider filled, three quarters of the
  // sound slider.
  CBaseWidget* music = options->GetChildByTag(COptionsWindow::kMusicTag);
  CBaseWidget* sound = options->GetChildByTag(COptionsWindow::kSoundTag);
  ASSERT_TRUE(music != nullptr && sound != nullptr);
  const Rgb musicFilled = MeanAt(PointOf(music, 0.13f, 0.5f), 2), musicEmpty = MeanAt(PointOf(music, 0.64f, 0.5f), 2);
  const Rgb soundFilled = MeanAt(PointOf(sound, 0.64f, 0.5f), 2), soundEmpty = MeanAt(PointOf(sound, 0.9f, 0.5f), 2);
  EXPECT_GT(musicFilled.G, musicFilled.R + 30) << "jade fill";
  EXPECT_LT(musicEmpty.Light(), 90) << "the dark groove";
  EXPECT_GT(soundFilled.G, soundFilled.R + 30);
  EXPECT_LT(soundEmpty.Light(), 90);
}

TEST_F(ShellWindowsPixels, LabelsStarsAndPageButtonsKeepClearOfTheLinesBeneathThem) {
  for (const char* locale : {"en", "ru"}) {
    UseLocale(locale);
    const std::string language = locale;
    // One star earned shows both looks: the earned one on the left, the missed ones beside it.
    CNormalWinWindow* normal = CreateNormalWinWindow();
    normal->SetResult(12, 160, 1);
    ShowAndDraw(normal, "normal_win-" + language);
    NameLastLevel(normal);
    std::vector<CBaseWidget*> stars;
    for (int k = 0; k < 3; ++k)
      for (int first : {CNormalWinWindow::kFirstStarTag, CNormalWinWindow::kFirstMissedStarTag})
        stars.push_back(normal->GetChildByTag(first + k));
    ExpectClearOfLines(normal, stars, "normal_win-" + language);
    normal->Destroy();

    CRelaxedWinWindow* relaxed = CreateRelaxedWinWindow();
    ShowAndDraw(relaxed, "relaxed_win-" + language);
    NameLastLevel(relaxed);
    ExpectClearOfLines(relaxed, {}, "relaxed_win-" + language);
    relaxed->Destroy();

    CTrophiesWindow* trophies = GetTrophiesWindow();
    ShowAndDraw(trophies, "trophies-" + language);
    for (GameMode mode : {GameMode_Normal, GameMode_Relaxed}) {
      trophies->ChooseMode(mode);
      for (int page = 0; page < trophies->GetPageCount(); ++page) {
        trophies->ShowPage(page);
        ExpectClearOfLines(trophies, {},
                           "trophies-" + language + "-" + std::to_string(mode) + "-" + std::to_string(page),
                           kArrowClearance);
      }
    }
    trophies->Hide();
    Run(0.5f);

    // The labels of the two mode buttons.
    CGameModeWindow* modes = GetGameModeWindow();
    ShowAndDraw(modes, "game_mode-" + language);
    for (int tag : {CGameModeWindow::kNormalTag, CGameModeWindow::kRelaxedTag})
      ExpectClearOfLines(modes->GetChildByTag(tag), {}, "game_mode-" + language);
    modes->Hide();
    Run(0.5f);

    // The one page button, which marks the current page, below the last row of levels.
    Player->SetLevelStars(1, 3);
    CSelectLevelWindow* levels = GetSelectLevelWindow();
    levels->SetPack(0);
    ShowAndDraw(levels, "select_level-" + language);
    CBaseWidget* page = levels->GetChildByTag(CWindowPages::kFirstPageButtonTag);
    ExpectClearOfLines(page, {page}, "select_level-" + language);
    levels->Hide();
    Run(0.5f);
  }
  // The title's menu, last: the title scene takes the place of the backdrop.
  for (const char* locale : {"en", "ru"}) {
    UseLocale(locale);
    CBaseWidget* title = CreateSceneTitle();
    Manager->SetScene(title);
    Run(0.6f);
    ExpectClearOfLines(title, {}, std::string("title-") + locale);
  }
}

TEST_F(ShellWindowsPixels, PackNamesFitTheirPlatesInBothEditions) {
  for (const char* edition : {"desktop_paid", "nonograms"}) {
    UseEdition(edition);
    for (const char* locale : {"en", "ru"}) {
      UseLocale(locale);
      CSelectPackWindow* packs = GetSelectPackWindow();
      // The locked plates (all but the first pack's) first, then every pack open.
      for (bool open : {false, true}) {
        for (int index = 1; index <= Player->GetLevelsCount(); ++index) Player->SetLevelStars(index, open ? 1 : 0);
        const std::string view = std::string("select_pack-") + edition + "-" + locale + (open ? "-open" : "-locked");
        ShowAndDraw(packs, view);
        for (int page = 0; page < packs->GetPages().GetPageCount(); ++page) {
          packs->ShowPage(page);
          ExpectClearOfLines(packs, {}, view + "-" + std::to_string(page));
        }
        packs->Hide();
        Run(0.5f);
      }
    }
  }
}

}  // namespace

TEST_F(ShellWindowsPixels, TheTitleShowsItsMenuOnceTheCoverHasFaded) {
  CBaseWidget* title = CreateSceneTitle();
  Manager->SetScene(title);
  Run(0.6f);
  DrawScreen("title");
  // Beside each button's label, where the buttons are drawn.
  const Rgb play = MeanAt(PointOf(title->GetChildByTag(CSceneTitle::kPlayTag), 0.15f, 0.5f), 4);
  EXPECT_GT(play.G, play.R + 30) << "the jade play button";
  const Rgb quit = MeanAt(PointOf(title->GetChildByTag(CSceneTitle::kExitTag), 0.12f, 0.5f), 4);
  EXPECT_GT(quit.R, quit.G + 40) << "the lacquer quit button";
  EXPECT_GT(MeanAt(PointOf(title, 0.8f, 0.34f)).Light(), 120) << "the morning sky, not the cover";
}

TEST_F(ShellWindowsPixels, ScreenPicturesCoverEveryPixelToTheScreensEdges) {
  // Drawn at the pixel centres of their quads' corners plus half a pixel, the screen-sized
  // pictures of each screen reach the centres of its first and last rows and columns, on a screen
  // as wide as the art and on a narrower one.
  const char* layouts[] = {"xml/screens/title/title.xml", "xml/screens/preloader/preloader.xml",
                           "xml/screens/mahjong/mahjong.xml", "xml/screens/nonograms/nonograms.xml",
                           "xml/screens/common/credits.xml"};
  for (const char* layout : layouts) {
    CBaseWidget* root = CreateWidget<CBaseWidget>();
    root->LoadFromXmlFile(layout);
    Manager->GetCurrentScene()->AddChild(root);
    Run(0.04f);
    Vector middle;
    for (const Vector& corner : root->GetWorldQuad()) middle = middle + corner / 4.0f;
    int pictures = 0;
    for (CBaseWidget* child : root->GetChildren()) {
      auto* picture = dynamic_cast<CImageWidget*>(child);
      if (picture == nullptr || picture->GetSize().x < 1300 || picture->GetSize().y < 700) continue;
      ++pictures;
      const zeptest::QuadBounds quad = zeptest::QuadBounds::Of(picture);
      const float left = quad.Left - middle.x + 0.5f, top = quad.Top - middle.y + 0.5f;
      const float right = quad.Right - middle.x + 0.5f, bottom = quad.Bottom - middle.y + 0.5f;
      for (const float width : {1366.0f, 1024.0f}) {
        // Pixel centres from -width / 2 to width / 2 - 1: a centre on the top or left edge is in.
        EXPECT_LE(left, -width / 2) << layout << ": " << picture->GetName() << " at width " << width;
        EXPECT_GT(right, width / 2 - 1) << layout << ": " << picture->GetName() << " at width " << width;
      }
      EXPECT_LE(top, -384.0f) << layout << ": " << picture->GetName();
      EXPECT_GT(bottom, 383.0f) << layout << ": " << picture->GetName();
    }
    EXPECT_GT(pictures, 0) << layout;
    root->Destroy();
    Run(0.04f);
  }

  // Drawn, with the screen's stencil mask: no black line along any edge of the title.
  Manager->SetScene(CreateSceneTitle());
  Run(0.6f);
  DrawScreen("title-edges");
  int black = 0;
  for (int x = -zeptest::kCanvasWidth / 2; x < zeptest::kCanvasWidth / 2; ++x)
    for (int y : {-zeptest::kCanvasHeight / 2, zeptest::kCanvasHeight / 2 - 1}) black += Frame.At(x, y) == 0 ? 1 : 0;
  for (int y = -zeptest::kCanvasHeight / 2; y < zeptest::kCanvasHeight / 2; ++y)
    for (int x : {-zeptest::kCanvasWidth / 2, zeptest::kCanvasWidth / 2 - 1}) black += Frame.At(x, y) == 0 ? 1 : 0;
  EXPECT_EQ(black, 0);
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
  // The rows' names where they are drawn: the current one (Anna, the second) in full, the others
  // faded.
  EXPECT_GT(DarkPixelsIn(Row(players, 1)), 20);
  EXPECT_EQ(DarkPixelsIn(Row(players, 2)), 0);
  EXPECT_FALSE(players->GetChildByTag(CPlayersWindow::kFirstRowTag + 3)->IsVisible()) << "a slot not in use";

  CAddPlayerWindow* add = GetAddPlayerWindow();
  Manager->GetCurrentScene()->AddChild(add);
  add->ShowAdd();
  Run(0.4f);
  DrawScreen("add_player_empty");
  EXPECT_LT(DarkPixelsIn(add->GetNameInput()), 60) << "only the caret";
  add->GetNameInput()->SetText(L"Їжак");
  add->GetNameInput()->SetCaretIndex(4);
  DrawScreen("add_player");
  EXPECT_GT(DarkPixelsIn(add->GetNameInput()), 80) << "dark letters on the ivory field";
}

TEST_F(ShellWindowsPixels, TheWidestNamesKeepClearOfTheRimsOfTheirPlates) {
  // Twelve of the widest capitals, as many as the name field takes, on the title's welcome plate,
  // in the players' rows, in the name field with its caret and in the damaged-profile message.
  const std::wstring names[] = {L"WMWMWMWMWMWM", L"ЖШЖШЖШЖШЖШЖШ"};
  int slots[2] = {};
  for (int k = 0; k < 2; ++k) {
    ASSERT_TRUE(App->Players.AddPlayer(names[k]));
    slots[k] = App->Players.CurrentIndex;
  }
  for (int current = 0; current < 2; ++current) {
    const std::string view = current == 0 ? "latin" : "cyrillic";
    App->Players.CurrentIndex = slots[current];
    auto* title = dynamic_cast<CSceneTitle*>(CreateSceneTitle());
    Manager->SetScene(title);
    Run(0.6f);
    ASSERT_EQ(title->GetPlayerNameLabel()->GetShownText(), names[current]);
    ExpectClearOfLines(title, {}, "title-name-" + view);

    CPlayersWindow* players = GetPlayersWindow();
    players->RefreshList();
    ShowAndDraw(players, "players-names-" + view);
    ExpectClearOfLines(players, {}, "players-names-" + view);

    CAddPlayerWindow* add = GetAddPlayerWindow();
    title->AddChild(add);
    add->ShowEdit();
    Run(0.4f);
    ASSERT_EQ(add->GetNameInput()->GetText(), names[current]);
    add->GetNameInput()->SetFocused(true);
    ExpectClearOfLines(add, {}, "add_player-name-" + view);
    add->Hide();
    players->Hide();
    Run(0.5f);

    CConfirmWindow* dialog = GetConfirmWindow();
    title->AddChild(dialog);
    dialog->Setup(ConfirmWindowMode_Ok, nullptr, nullptr);
    std::wstring text = App->Localization.GetText("dialog_profile_corrupted_text");
    text.replace(text.find(L"%s"), 2, names[current]);
    dialog->SetTexts(App->Localization.GetText("dialog_profile_corrupted_title"), text);
    ShowAndDraw(dialog, "dialog_profile_corrupted-" + view);
    ExpectClearOfLines(dialog, {}, "dialog_profile_corrupted-" + view);
    dialog->Hide();
    Run(0.5f);
  }
}

TEST_F(ShellWindowsPixels, ThePreloaderBarFillsAsTheStepsGoOn) {
  RegisterSceneFactories();
  auto* preloader = dynamic_cast<CScenePreloader*>(CreateScenePreloader());
  ASSERT_NE(preloader, nullptr);
  Manager->SetScene(preloader);
  Run(1.0f);
  DrawScreen("preloader");
  // The bar where it is drawn: filled near its left end, empty near its right end.
  const Rgb filled = MeanAt(PointOf(preloader->GetBar(), 0.05f, 0.5f), 3);
  const Rgb empty = MeanAt(PointOf(preloader->GetBar(), 0.95f, 0.5f), 3);
  EXPECT_GT(std::abs(filled.R - empty.R) + std::abs(filled.G - empty.G) + std::abs(filled.B - empty.B), 60);
}
