// Every window and screen a player or a level designer can reach, opened the way the game opens
// it with the game's real content, in every language of the strings table, each edition a test of
// its own (so that ctest runs them side by side), on a window of the size the game opens (1366 x
// 768) and on one of the canvas's (1024 x 768), and audited by the rules of LayoutAudit.h once
// it has settled, in every state a player meets it in. Which subjects a screen has, what they stand on and what each one says come from
// the layouts and the strings alone. Every layout that no view shows is audited as it loads. With
// ZEP_SHOTS naming a folder, each audited screen is also written there as a PNG; with
// ZEP_AUDIT_DUMP naming a part of a view's name ("desktop_paid/ru/title"), the subjects of the
// views that match are listed; with ZEP_AUDIT_PASSES so, what each exemption let pass in them,
// under the exemption's name. Each piece of every layout opened must be seen shown in some view
// (LayoutCoverage.h); what none shows is listed with its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "ZEP/Atlas.h"
#include "ZEP/Font.h"
#include "ZEP/PlayersManager.h"
#include "ZEP/ui/CheckboxWidget.h"
#include "ZEP/ui/ImageWidget.h"
#include "ZEP/ui/InputTextWidget.h"
#include "ZEP/ui/ScenesManager.h"
#include "ZEP/ui/WidgetLayout.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"
#include "layout/LayoutAudit.h"
#include "layout/LayoutCoverage.h"
#include "layout/LayoutDrawing.h"
#include "mahjong/LevelWindows.h"
#include "support/MahjongSetup.h"
#include "mahjong/NormalGoalsWindow.h"
#include "mahjong/NormalWinWindow.h"
#include "mahjong/PauseWindow.h"
#include "mahjong/RelaxedGoalsWindow.h"
#include "mahjong/RelaxedWinWindow.h"
#include "mahjong/SceneMahjong.h"
#include "mahjong/TestLevelWindow.h"
#include "mahjong/editor/ChooseMarkWindow.h"
#include "mahjong/editor/ChooseTileWindow.h"
#include "mahjong/editor/EditorPanel.h"
#include "mahjong/editor/SceneMahjongEditor.h"
#include "nonograms/SceneNonograms.h"
#include "platform/Window.h"
#include "shell/AddPlayerWindow.h"
#include "shell/Comics.h"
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
#include "support/ShellWindowsRig.h"
#include "shell/TrophiesWindow.h"
#include "shell/TrophyWindow.h"
#include "shell/WindowSlot.h"
#include "support/PixelRig.h"
#include "support/Skips.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;
using ZEP::veldra::managers::CScenesManager;
using ZEP::veldra::managers::g_ScenesManager;

namespace {

const std::string kResources = std::string(ZEP_SOURCE_DIR) + "/Resources";

// The editions of the game: the folders of the editions folder.
std::vector<std::string> Editions() {
  std::vector<std::string> editions;
  for (const auto& entry : std::filesystem::directory_iterator(kResources + "/xml/editions"))
    if (entry.is_directory()) editions.push_back(entry.path().filename().string());
  std::sort(editions.begin(), editions.end());
  return editions;
}

// The strings table's keys that begin with the prefix and end with the suffix, without them.
std::vector<std::string> KeysBetween(const std::string& prefix, const std::string& suffix) {
  pugi::xml_document table;
  std::vector<std::string> keys;
  if (!table.load_file((kResources + "/xml/strings.xml").c_str())) return keys;
  for (pugi::xml_node row : table.child("strings_table").child("strings").children("s")) {
    const std::string key = row.attribute("key").value();
    if (key.size() > prefix.size() + suffix.size() && key.compare(0, prefix.size(), prefix) == 0 &&
        key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0)
      keys.push_back(key.substr(prefix.size(), key.size() - prefix.size() - suffix.size()));
  }
  return keys;
}

// Every layout of a screen or a window: the files under the screens folder, and those an edition
// puts in their place, as paths of the Resources folder.
std::vector<std::string> ScreenLayouts() {
  static const std::vector<std::string> layouts = [] {
    std::vector<std::string> found;
    const std::filesystem::path root(kResources);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "xml/screens"))
      if (entry.path().extension() == ".xml") found.push_back(entry.path().lexically_relative(root).string());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "xml/editions")) {
      const std::string name = entry.path().filename().string();
      // An edition's configuration, map and own texts are no layouts.
      if (entry.path().extension() == ".xml" && name != "config.xml" && name != "resources_map.xml" &&
          name != "strings.xml")
        found.push_back(entry.path().lexically_relative(root).string());
    }
    std::sort(found.begin(), found.end());
    return found;
  }();
  return layouts;
}

// The layouts that the views of each test show in an edition, as the game names them before an
// edition puts its own in their place. A view test checks that its views did show each one; every
// other layout is audited as it loads.
std::vector<std::string> TitleViewLayouts() {
  return {CSceneTitle::kLayoutFile,        CPlayersWindow::kLayoutFile,  CAddPlayerWindow::kLayoutFile,
          CConfirmWindow::kLayoutPath,     COptionsWindow::kLayoutFile,  CTrophiesWindow::kLayoutFile,
          CTrophyWindow::kLayoutFile,      CGameModeWindow::kLayoutFile, CSelectPackWindow::kLayoutFile,
          CSelectLevelWindow::kLayoutFile, CCreditsWindow::kLayoutFile};
}
std::vector<std::string> LevelViewLayouts(bool nonograms, bool cheats) {
  std::vector<std::string> layouts{CComics::kLayoutFile};
  if (nonograms) {
    layouts.push_back(CSceneNonograms::kLayoutPath);
    return layouts;
  }
  for (const char* layout : {CSceneMahjong::kLayoutPath, CNormalGoalsWindow::kLayoutFile,
                             CRelaxedGoalsWindow::kLayoutFile, CPauseWindow::kLayoutFile, CNormalWinWindow::kLayoutFile,
                             CRelaxedWinWindow::kLayoutFile, COptionsWindow::kLayoutFile, CConfirmWindow::kLayoutPath})
    layouts.push_back(layout);
  if (cheats)
    for (const char* layout : {CEditorPanel::kLayoutFile, CChooseTileWindow::kLayoutFile,
                               CChooseMarkWindow::kLayoutFile, CTestLevelWindow::kLayoutFile})
      layouts.push_back(layout);
  return layouts;
}

// The pieces of layouts that no view need show, each with its reason: pieces that no settled
// state of the game shows, or that an audited view cannot hold still.
std::vector<zeptest::CLayoutCoverage::Exemption> Exemptions() {
  const char* const firstPackOpen = "the first pack is always open: its locked look never shows";
  const char* const fadeCover = "the black cover of a screen while it fades in or out: no settled view shows it";
  return {
      {"xml/screens/mahjong/mahjong.xml", "overlay", fadeCover},
      {"xml/screens/title/title.xml", "cover", fadeCover},
      {"xml/screens/preloader/preloader.xml", "finish", fadeCover},
      {"xml/screens/splash/splash.xml", "splash_glow",
       "a clip, whose pictures a thread decodes at no fixed moment: no audited view can hold one steadily "
       "(its frames are checked by the splash's own tests)"},
      {"xml/screens/nonograms/nonograms.xml", "cover", fadeCover},
      {"xml/screens/mahjong/normal_win.xml", "missed_1", "a won level earns at least one star"},
      {"xml/screens/common/select_pack.xml", "page_panel_1/pack_1_locked*", firstPackOpen},
      {"xml/screens/common/select_pack.xml", "page_panel_1/pack_1_plate_locked*", firstPackOpen},
      {"xml/editions/nonograms/select_pack.xml", "page_panel_1/pack_1_locked*", firstPackOpen},
      {"xml/editions/nonograms/select_pack.xml", "page_panel_1/pack_1_plate_locked*", firstPackOpen},
  };
}

// What a test runs on: an edition, on a window of that width.
struct Screen {
  std::string Edition;
  int Width = zeptest::kCanvasWidth;
};

// "desktop_paid at 1366" in gtest's messages.
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.Edition << " at " << screen.Width; }

std::vector<Screen> ScreensOfWidth(int width) {
  std::vector<Screen> screens;
  for (const std::string& edition : Editions()) screens.push_back(Screen{edition, width});
  return screens;
}

// Each test runs in one edition on one window, its parameter.
class LayoutAudit : public ::testing::TestWithParam<Screen> {
 protected:
  static constexpr float kStep = 0.02f;
  // A screen whose windows still open or close after this long never settles.
  static constexpr float kSettleSeconds = 3.0f;

  void SetUp() override {
    ZEP_NEED_VIDEO();
    App = zeptest::MakeWidgetApplication();
    Width = GetParam().Width;
    ASSERT_TRUE(zeptest::StartContentCanvas(App, kResources + "/", Width));
    Languages = App->Localization.GetLanguages();
    ASSERT_FALSE(Languages.empty());
    SetTrophyPresenter(&Silent);
    delete g_ScenesManager;
    Manager = new CScenesManager();
    g_ScenesManager = Manager;
    Manager->CreateRoot();
  }

  void TearDown() override {
    SetTrophyPresenter(nullptr);
    // A SetUp that stopped early (no video driver, no canvas) made no scenes manager to release.
    if (Manager == nullptr) return;
    ReleaseWindows();
    delete Manager;
    g_ScenesManager = nullptr;
    CWidgetRegistry::Get().DeleteQueued();
    if (App != nullptr) ClearFonts(App->Fonts);
    for (const std::string& line : Coverage.NeverSeen()) std::cout << "never seen shown: " << line << "\n";
    for (const std::string& fault : Coverage.Faults()) Found.push_back(fault);
    EXPECT_TRUE(Found.empty()) << Report();
  }

  // The layouts the test's views are to show in this edition, each as the edition reads it, and
  // every piece of each in this language.
  void ExpectLayouts(const std::vector<std::string>& layouts) {
    for (const std::string& layout : layouts) {
      const std::string real = App->ResourcesMap.GetRealPath(layout);
      EXPECT_TRUE(Coverage.Expect(Scope(), real)) << real << " cannot be read";
    }
  }
  // Every layout expected shown by some view of the test.
  void CheckLayoutsShown() {
    for (const std::string& layout : Coverage.NeverOpened())
      Found.push_back(Edition + ": " + zeptest::Rule("SeenInSomeView").Name + ": " + layout +
                      " is shown by no view that was audited");
  }

  // The game's windows given back, for the next edition or language to have them made anew
  // from its own layouts and texts.
  void ReleaseWindows() {
    Manager->SetScene(nullptr);
    Manager->EndFrame();
    DestroySlotWindows();
  }

  // The edition's files in place of the common ones (the real Resources seen through a folder of
  // links whose edition file names it), its configuration and fresh players of its game.
  void UseEdition(const std::string& edition) {
    ReleaseWindows();
    const std::filesystem::path root = std::filesystem::path(Folder.Path) / ("edition-" + edition);
    if (!std::filesystem::exists(root)) {
      zeptest::LinkEntries(kResources, root, {"edition.xml"});
      zeptest::WriteText((root / "edition.xml").string(),
                         "<elements><element id=\"edition\" type=\"string\" value=\"" + edition + "\"/></elements>");
    }
    App->Environment.ResourcesPath = root.string() + "/";
    // What the cache read from the previous edition's folder (its edition file among it) is read
    // again from this one.
    App->Resources.ReleaseUnused();
    App->ResourcesMap.Init(App->EditionFile, App->EditionsFolder);
    ASSERT_TRUE(App->Config.LoadFromXML(App->ConfigFile));
    Edition = edition;
    const std::filesystem::path profiles = std::filesystem::path(Folder.Path) / ("profiles-" + edition);
    std::filesystem::remove_all(profiles);
    std::filesystem::create_directories(profiles);
    App->Players.InitPlayers([] { return new CMahjongPlayer(); });
    App->Players.SetProfileFolderPath(profiles.string() + "/");
    App->Players.LoadAll();
    Player = dynamic_cast<CMahjongPlayer*>(App->Players.GetCurrentPlayer());
    ASSERT_NE(Player, nullptr);
    KeepWindowed();
    zeptest::KeepWindowSize(App, Width);
  }

  // Every player keeps the window in its mode: a player's wish for full screen, applied as the
  // players window closes, would give the window the offscreen desktop's size.
  void KeepWindowed() {
    for (int slot = 0; slot < App->Players.GetPlayersInUse(); ++slot)
      if (CBasePlayer* player = App->Players.GetPlayer(slot)) player->Fullscreen = App->Fullscreen;
  }

  // Players of those names, as far as the list has room for them.
  template <size_t N>
  void AddPlayers(const wchar_t* const (&names)[N]) {
    for (const wchar_t* name : names)
      if (App->Players.GetPlayersInUse() < CPlayersManager::kMaxSlots && !App->Players.IsNameTaken(false, name))
        App->Players.AddPlayer(name);
    KeepWindowed();
    zeptest::KeepWindowSize(App, Width);
  }

  void UseLanguage(const std::string& language) {
    ReleaseWindows();
    App->Environment.Locale = language;
    ASSERT_TRUE(App->Localization.LoadFromXML(App->StringsFile));
    Language = language;
  }

  bool IsNonograms() const {
    std::string type = "mahjong";
    App->Config.GetString("game_type", &type);
    return type == "nonograms";
  }
  bool HasCheats() const {
    bool cheats = false;
    App->Config.GetBool("cheats", &cheats);
    return cheats;
  }

  // The test's edition and every language in turn, the body run in each from fresh players, so
  // that every language shows the same progress (what one language's views earn, the trophies
  // among it, would change what the next one shows).
  void ForEachLanguage(const std::function<void()>& body) {
    for (const std::string& language : Languages) {
      UseEdition(GetParam().Edition);
      if (HasFatalFailure()) return;
      UseLanguage(language);
      body();
      if (HasFatalFailure()) return;
    }
  }

  // A scene made current with a picture behind everything, as a pack's background.
  CBaseWidget* PlainScene() {
    CBaseWidget* scene = CreateWidget<CBaseWidget>();
    CImageWidget* backdrop = CreateWidget<CImageWidget>();
    backdrop->SetTexture("images/game/backgrounds/1.jpg");
    scene->AddChild(backdrop);
    Manager->SetScene(scene);
    Manager->EndFrame();
    return scene;
  }

  CBaseWidget* TitleScene() {
    CBaseWidget* title = CreateSceneTitle();
    Manager->SetScene(title);
    Run(0.6f);
    return title;
  }

  // Frames of the loop for that long.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kStep) {
      Manager->Update(kStep);
      Manager->EndFrame();
      CWidgetRegistry::Get().DeleteQueued();
    }
  }

  // A window attached to the current scene, shown and its opening run.
  template <typename Window>
  Window* Open(Window* window) {
    Manager->GetCurrentScene()->AddChild(window);
    window->Show();
    Run(0.5f);
    return window;
  }

  void Close(CWindowWidget* window) {
    window->Hide();
    Run(0.5f);
  }

  // The pointer moved there, pressed and released, through the root.
  void Click(CBaseWidget* widget) {
    ASSERT_NE(widget, nullptr);
    const std::vector<Vector>& quad = widget->GetWorldQuad();
    const Vector middle = (quad[0] + quad[2]) * 0.5f;
    Manager->GetRoot()->OnMouseMove(middle);
    Manager->GetRoot()->OnMouseDown(middle, 0);
    Manager->GetRoot()->OnMouseUp(middle, 0);
    Run(0.6f);
  }

  // The screen drawn as the game draws it, and the box of it read back: only that box is drawn.
  zeptest::PixelPatch DrawScreen(const zeptest::PixelBox& box) {
    return zeptest::DrawScreenBox(App, Manager->GetRoot(), ScreenBox(), box);
  }

  // The whole window in design units, one pixel a unit, design (0, 0) in its middle.
  zeptest::PixelBox ScreenBox() const {
    return zeptest::PixelBox{-Width / 2, -zeptest::kCanvasHeight / 2, Width, zeptest::kCanvasHeight};
  }

  // The whole screen, kept as a shot under that name when ZEP_SHOTS names a folder.
  void Shoot(const std::string& name) {
    if (getenv("ZEP_SHOTS") == nullptr) return;
    zeptest::SavePixelsShot(DrawScreen(ScreenBox()).Pixels, Width, zeptest::kCanvasHeight, name);
  }

  std::string ViewName(const std::string& view) const {
    return Edition + "/" + Language + "/" + std::to_string(Width) + "/" + view;
  }

  // The screen audited, once it has settled, with the widget given as the window or screen it
  // shows; and, over a window beneath it, the rows of buttons of the two.
  void Audit(CBaseWidget* root, const std::string& view, CBaseWidget* beneath = nullptr) {
    ASSERT_NE(root, nullptr) << view;
    const std::string name = ViewName(view);
    ASSERT_EQ(static_cast<int>(App->Environment.WindowSize.x), Width) << name << ": the window has changed its size";
    ++Views;
    for (float waited = 0; !zeptest::CLayoutAudit::Unsettled(Manager->GetRoot(), root).empty(); waited += kStep) {
      if (waited >= kSettleSeconds) {
        Found.push_back(name + ": never settles, " + zeptest::CLayoutAudit::Unsettled(Manager->GetRoot(), root));
        break;
      }
      Run(kStep);
    }
    std::string shot = Edition + "-" + Language + "-" + std::to_string(Width) + "-" + view;
    std::replace(shot.begin(), shot.end(), '/', '_');  // a layout's path names one file
    Shoot(shot);
    auto draw = [this](const zeptest::PixelBox& box) { return DrawScreen(box); };
    const zeptest::PixelBox screen = ScreenBox();
    zeptest::CLayoutAudit audit(root, Manager->GetRoot(), screen, draw, RollingColumn);
    const char* passes = getenv("ZEP_AUDIT_PASSES");
    audit.ListPasses(passes != nullptr && name.find(passes) != std::string::npos);
    for (const std::string& fault : audit.Run(name)) Found.push_back(fault);
    for (const std::string& pass : audit.Passes()) std::cout << "passes: " << pass << "\n";
    EXPECT_GT(audit.SubjectCount(), 0u) << name << " shows nothing to audit";
    Frames += audit.FramesDrawn();
    Coverage.NoteSeen(Scope(), root, audit.SeenShown());
    if (beneath == nullptr) return;
    for (const std::string& fault :
         zeptest::CLayoutAudit::ButtonsOutOfRowWithThoseBeneath(beneath, root, screen, draw, name))
      Found.push_back(fault);
  }

  // Where the coverage of pieces is counted: an edition and a language.
  std::string Scope() const { return Edition + "/" + Language; }

  // Whether the widget and everything it lies in are shown.
  static bool Shows(const CBaseWidget* widget) {
    for (; widget != nullptr; widget = widget->GetParent())
      if (!widget->IsVisible()) return false;
    return true;
  }

  // The pointer moved through the root over an item of a selection window that is open on its
  // current page, lighting it up; false for an item that is not.
  bool Hover(const CSelectionWindow::Item& item) {
    if (item.OpenLook == nullptr || !Shows(item.OpenLook)) return false;
    const std::vector<Vector>& quad = item.HitArea->GetWorldQuad();
    Manager->GetRoot()->OnMouseMove((quad[0] + quad[2]) * 0.5f);
    Run(0.1f);
    return Shows(item.HitArea);
  }
  // The pointer moved to the screen's corner, over nothing.
  void Unhover() {
    Manager->GetRoot()->OnMouseMove(Vector(static_cast<float>(-Width / 2 + 1), -383.0f, 0.0f));
    Run(0.1f);
  }

  // The levels of a pack as the player's stars make them, and with a level under the pointer.
  void AuditLevels(int pack, const std::string& view, CBaseWidget* beneath, int hovered = -1) {
    CSelectLevelWindow* levels = GetSelectLevelWindow();
    levels->SetPack(pack);
    Open(levels);
    if (hovered < 0) {
      Audit(levels, view, beneath);
    } else {
      EXPECT_TRUE(Hover(levels->GetItems().at(static_cast<size_t>(hovered)))) << ViewName(view) << " lights nothing";
      Audit(levels, view, beneath);
      Unhover();
    }
    Close(levels);
  }

  // The credits measured at the points of their roll at which each line in turn stands wholly on
  // the screen, a margin inside its edges: the roll moves at its fixed speed, so the wait for a
  // line to reach the top follows from where it stands now; the view then holds every line below
  // it that fits too.
  void AuditCredits(CCreditsWindow* credits) {
    CBaseWidget* content = credits->GetChildByTag(CCreditsWindow::kContentTag);
    ASSERT_NE(content, nullptr);
    constexpr float kMargin = 8.0f;
    const float top = -zeptest::kCanvasHeight / 2 + kMargin, bottom = zeptest::kCanvasHeight / 2 - kMargin;
    const float speed = CCreditsWindow::kScrollUnits / CCreditsWindow::kScrollSeconds;
    struct Line {
      float Top, Bottom;
    };
    std::vector<Line> lines;  // where each line stands now, top-down
    for (const CBaseWidget* line : content->GetChildren()) {
      const zeptest::PixelBox box = zeptest::CLayoutAudit::ExtentOf(line);
      if (box.Width > 0 && box.Height <= bottom - top)
        lines.push_back(Line{static_cast<float>(box.Top), static_cast<float>(box.Bottom())});
    }
    std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.Top < b.Top; });
    const float start = content->GetPosition().y;
    RollingColumn = content;
    int part = 0;
    for (size_t first = 0; first < lines.size();) {
      const float wait = (lines[first].Top - (start - content->GetPosition().y) - top) / speed;
      if (wait > 0) Run(wait);
      const float rolled = start - content->GetPosition().y;  // design units moved up since then
      Audit(credits, "credits-" + std::to_string(part++));
      while (first < lines.size() && lines[first].Bottom - rolled <= bottom) ++first;
      if (first < lines.size() && lines[first].Top - rolled < top) ++first;  // taller than the screen
    }
    RollingColumn = nullptr;
  }

  // The tutorial taken, every note of it in the order the game shows them: the first pair, the
  // key, the darker button, the free flowers, seasons and (in normal mode) gold found after the
  // note that asks to go on, then the shuffle and the last note.
  void AuditTutorial(CSceneMahjong* scene, bool relaxed, const std::string& view) {
    CTutorialHelper& tutorial = scene->GetTutorial();
    auto audit = [&] {
      Run(0.5f);
      Audit(scene, view + "-" + std::to_string(tutorial.GetStep()));
    };
    scene->StartTutorial();
    audit();
    for (int done = 0; done < 3; ++done) {
      tutorial.CompleteStep();
      audit();
    }
    std::vector<int> found{3, 4};
    if (!relaxed) found.push_back(6);
    for (int step : found) {
      tutorial.ShowStep(step);
      audit();
      tutorial.CompleteStep();
    }
    tutorial.ShowStep(CTutorialHelper::kShuffleStep);
    audit();
    tutorial.CompleteStep();
    audit();
    EXPECT_EQ(tutorial.GetStep(), CTutorialHelper::kEndStep) << ViewName(view);
  }

  // The trophies window, every tab and page.
  void AuditTrophies(const std::string& view, CBaseWidget* beneath) {
    CTrophiesWindow* trophies = Open(GetTrophiesWindow());
    for (GameMode mode : {GameMode_Normal, GameMode_Relaxed}) {
      trophies->ChooseMode(mode);
      for (int page = 0; page < trophies->GetPageCount(); ++page) {
        trophies->ShowPage(page);
        Audit(trophies, view + std::to_string(mode) + "-" + std::to_string(page), beneath);
      }
    }
    Close(trophies);
  }

  // The options as they open, then with each of their boxes the other way, and back.
  void AuditOptions(COptionsWindow* options, const std::string& view, CBaseWidget* beneath) {
    Audit(options, view, beneath);
    std::vector<CCheckboxWidget*> boxes;
    for (int tag : {COptionsWindow::kCursorTag, COptionsWindow::kFullscreenTag})
      if (auto* box = dynamic_cast<CCheckboxWidget*>(options->GetChildByTag(tag))) boxes.push_back(box);
    EXPECT_EQ(boxes.size(), 2u) << ViewName(view);
    for (CCheckboxWidget* box : boxes) box->SetChecked(!box->IsChecked());
    Run(0.1f);
    Audit(options, view + "-boxes_flipped", beneath);
    for (CCheckboxWidget* box : boxes) box->SetChecked(!box->IsChecked());
  }

  // The confirm window prepared as the game prepares it, over what is current, and audited.
  void AuditDialog(const std::string& key, int mode, CBaseWidget* beneath, const std::wstring& name = L"") {
    CConfirmWindow* dialog = GetConfirmWindow();
    Manager->GetCurrentScene()->AddChild(dialog);
    dialog->Setup(mode, nullptr, nullptr);
    std::wstring text = App->Localization.GetText("dialog_" + key + "_text");
    const size_t at = text.find(L"%s");
    if (at != std::wstring::npos) text.replace(at, 2, name);
    dialog->SetTexts(App->Localization.GetText("dialog_" + key + "_title"), text);
    dialog->BringToFront();
    dialog->Show();
    Run(0.5f);
    Audit(dialog, "dialog_" + key, beneath);
    Close(dialog);
  }

  std::string Report() const {
    std::string report = std::to_string(Found.size()) + " faults in " + std::to_string(Views) + " views (" +
                         std::to_string(Frames) + " frames):\n";
    for (const std::string& fault : Found) report += "  " + fault + "\n";
    return report;
  }

  CGameApplication* App = nullptr;
  CScenesManager* Manager = nullptr;
  zeptest::TempFolder Folder;
  zeptest::SilentTrophies Silent;
  CMahjongPlayer* Player = nullptr;
  std::vector<std::string> Languages;
  zeptest::CLayoutCoverage Coverage{kResources, Exemptions()};
  std::string Edition, Language;
  int Width = zeptest::kCanvasWidth;
  std::vector<std::string> Found;
  int Views = 0;
  // The column of the view that rolls through the screen (the credits' lines), while it is audited.
  const CBaseWidget* RollingColumn = nullptr;
  int Frames = 0;
};

// Names of the widest kind the name field takes (twelve wide capitals, Latin and Cyrillic), with
// accents above the capitals (of Latin-1 and Latin Extended-A, with a hyphen and an apostrophe),
// and a short one, beside the default player.
const wchar_t* const kNames[] = {L"WMWMWMWMWMWM", L"ЖШЖШЖШЖШЖШЖШ", L"ÅSA ŘŮŽ-O'ŠÉ", L"Пётр"};
constexpr int kWideNames = 2;
// The players that fill the list to its limit.
const wchar_t* const kMoreNames[] = {L"MWMWMWMWMWMW", L"ШЖШЖШЖШЖШЖШЖ"};

TEST_P(LayoutAudit, TheTitleAndItsWindows) {
  ForEachLanguage([this] {
    ExpectLayouts(TitleViewLayouts());
    AddPlayers(kNames);
    // The welcome plate with each of the widest names, then with the first player.
    CBaseWidget* title = nullptr;
    for (int slot = 0; slot < App->Players.GetPlayersInUse(); ++slot) {
      const std::wstring shown = App->Players.GetPlayer(slot)->GetName();
      if (std::find(kNames, kNames + kWideNames, shown) == kNames + kWideNames) continue;
      App->Players.CurrentIndex = slot;
      title = TitleScene();
      Audit(title, "title-" + std::to_string(slot));
    }
    App->Players.CurrentIndex = 0;
    title = TitleScene();
    Audit(title, "title");

    // The players window, and over it the question before a player is deleted.
    CPlayersWindow* players = GetPlayersWindow();
    players->RefreshList();
    Open(players);
    Audit(players, "players", title);
    Click(players->GetChildByTag(CPlayersWindow::kDeleteTag));
    Audit(GetConfirmWindow(), "dialog_delete_player", players);
    Close(GetConfirmWindow());

    // The add-player window in rename mode, as the players window opens it for the current
    // player: the first one, then each of the widest names.
    for (int slot = 0; slot < App->Players.GetPlayersInUse(); ++slot) {
      const std::wstring shown = App->Players.GetPlayer(slot)->GetName();
      const bool wide = std::find(kNames, kNames + kWideNames, shown) != kNames + kWideNames;
      if (slot != 0 && !wide) continue;
      App->Players.CurrentIndex = slot;
      players->RefreshList();
      Click(players->GetChildByTag(CPlayersWindow::kRenameTag));
      CAddPlayerWindow* rename = GetAddPlayerWindow();
      EXPECT_TRUE(rename->IsEditMode()) << ViewName("rename_player");
      Audit(rename, "rename_player-" + std::to_string(slot), players);
      Close(rename);
    }
    App->Players.CurrentIndex = 0;

    // The list full, the last rows with wide names too.
    AddPlayers(kMoreNames);
    EXPECT_EQ(App->Players.GetPlayersInUse(), CPlayersManager::kMaxSlots);
    for (int slot : {0, App->Players.GetPlayersInUse() - 1}) {
      App->Players.CurrentIndex = slot;
      players->RefreshList();
      Run(0.1f);
      Audit(players, "players_full-" + std::to_string(slot), title);
    }
    App->Players.CurrentIndex = 0;
    players->RefreshList();

    // The add-player window, empty and with a name, and over it its two messages.
    CAddPlayerWindow* add = GetAddPlayerWindow();
    Manager->GetCurrentScene()->AddChild(add);
    add->ShowAdd();
    Run(0.5f);
    Audit(add, "add_player", players);
    Click(add->GetChildByTag(CAddPlayerWindow::kOkTag));
    Audit(GetConfirmWindow(), "dialog_empty_name", add);
    Close(GetConfirmWindow());
    for (int k = 0; k < kWideNames; ++k) {
      add->GetNameInput()->SetText(kNames[k]);
      add->GetNameInput()->SetCaretIndex(12);
      Audit(add, "add_player_named-" + std::to_string(k), players);
    }
    Click(add->GetChildByTag(CAddPlayerWindow::kOkTag));
    Audit(GetConfirmWindow(), "dialog_duplicate_name", add);
    Close(GetConfirmWindow());
    Close(add);
    Close(players);

    // Options, and over them the message of a screen too small for a window.
    COptionsWindow* options = Open(GetOptionsWindow());
    AuditOptions(options, "options", title);
    AuditDialog("low_resolution", ConfirmWindowMode_Ok, options);
    Close(options);

    // The trophies, every tab and page.
    AuditTrophies("trophies-", title);

    // The title's own messages.
    Click(title->GetChildByTag(CSceneTitle::kExitTag));
    Audit(GetConfirmWindow(), "dialog_exit", title);
    Close(GetConfirmWindow());
    for (int k = 0; k < kWideNames; ++k) AuditDialog("profile_corrupted", ConfirmWindowMode_Ok, title, kNames[k]);

    // The popup of every trophy.
    CTrophyWindow* popup = GetTrophyWindow();
    for (const std::string& id : KeysBetween("trophy_", "_title")) {
      if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos) continue;
      popup->ShowTrophy("trophy_" + id);
      Open(popup);
      Audit(popup, "trophy_" + id, title);
      Close(popup);
    }

    // The game mode question, then the packs and the levels, locked and open.
    CGameModeWindow* modes = Open(GetGameModeWindow());
    Audit(modes, "game_mode", title);
    Close(modes);
    // The packs, locked and open, each open pack under the pointer (its glow), and the levels of
    // every pack, locked, with mixed stars and open.
    const int perPack = CMahjongPlayer::GetLevelsInPack();
    const int packCount = Player->GetLevelsCount() / perPack;
    auto packsAndLevels = [&](bool open) {
      for (int index = 1; index <= Player->GetLevelsCount(); ++index)
        Player->SetLevelStars(index, open ? 1 + index % 3 : 0);
      const std::string state = open ? "open-" : "locked-";
      CSelectPackWindow* packs = Open(GetSelectPackWindow());
      for (int page = 0; page < packs->GetPages().GetPageCount(); ++page) {
        packs->ShowPage(page);
        Run(0.1f);
        Audit(packs, "select_pack-" + state + std::to_string(page), title);
        for (size_t item = 0; item < packs->GetItems().size(); ++item)
          if (Hover(packs->GetItems()[item])) Audit(packs, "select_pack-" + state + "hover-" + std::to_string(item), title);
        Unhover();
      }
      Close(packs);
      for (int pack = 0; pack < packCount; ++pack)
        AuditLevels(pack, "select_level-" + state + std::to_string(pack + 1), title);
    };
    packsAndLevels(false);
    // Mixed stars: in each view one level is the first still to play (open, no star earned) and
    // under the pointer (its glow), those before it earned one, two or three stars, and those
    // after it are locked; each place of a pack's page so in turn, spread over the packs. Stars
    // are only ever raised, so the views go from the first pack to the last, before every level
    // is open.
    for (int pack = 0; pack < packCount; ++pack)
      for (int level = pack % packCount; level < perPack; level += packCount) {
        const int next = pack * perPack + level + 1;
        for (int index = 1; index < next; ++index) Player->SetLevelStars(index, 1 + index % 3);
        AuditLevels(pack, "select_level-mixed-" + std::to_string(pack + 1) + "-" + std::to_string(level + 1), title,
                    level);
      }
    packsAndLevels(true);

    // The credits at the points of their roll at which each line in turn is wholly on the screen.
    CCreditsWindow* credits = Open(GetCreditsWindow());
    AuditCredits(credits);
    Close(credits);

    // The trophies again, every one of both modes earned.
    const GameMode playing = Player->GetMode();
    for (GameMode mode : {GameMode_Normal, GameMode_Relaxed}) {
      Player->SetMode(mode);
      const std::map<std::string, Trophy> trophies = Player->GetTrophies(mode);
      for (const auto& [id, trophy] : trophies) Player->AddTrophyProgress(id, trophy.need - trophy.count);
    }
    Player->SetMode(playing);
    AuditTrophies("trophies_earned-", title);
  });
  CheckLayoutsShown();
}

TEST_P(LayoutAudit, TheLevelsTheirWindowsAndTheStory) {
  ForEachLanguage([this] {
    ExpectLayouts(LevelViewLayouts(IsNonograms(), HasCheats()));
    const int packs = Player->GetLevelsCount() / CMahjongPlayer::GetLevelsInPack();
    if (IsNonograms()) {
      // A puzzle of the first pack and one of the last, with its clues.
      for (int pack : {1, packs}) {
        auto* scene = dynamic_cast<CSceneNonograms*>(CreateSceneNonograms());
        ASSERT_NE(scene, nullptr);
        scene->SetLevel(pack, CMahjongPlayer::GetLevelsInPack());
        Manager->SetScene(scene);
        Manager->EndFrame();
        Run(1.0f);
        Audit(scene, "nonograms-" + std::to_string(pack));
      }
    } else {
      // The first level, which offers the tutorial over its goals, then the last one, whose
      // numbers are the widest: its goals, the pause with its questions and the options over it,
      // and the win windows.
      for (bool relaxed : {false, true}) {
        for (int pack : {1, packs}) {
          const int level = pack == 1 ? 1 : CMahjongPlayer::GetLevelsInPack();
          auto* scene = dynamic_cast<CSceneMahjong*>(CreateSceneMahjong());
          ASSERT_NE(scene, nullptr);
          scene->LoadLevel(pack, level, relaxed);
          Manager->SetScene(scene);
          Manager->EndFrame();
          Run(4.0f);
          const std::string mode = relaxed ? "relaxed" : "normal";
          const std::string where = mode + "-" + std::to_string(pack) + "-" + std::to_string(level);
          CWindowWidget* goals = relaxed ? static_cast<CWindowWidget*>(GetRelaxedGoalsWindow())
                                         : static_cast<CWindowWidget*>(GetNormalGoalsWindow());
          // The tutorial's question waits, unseen, beneath the goals (a modal window holds back
          // the windows below it) and opens once they close.
          Audit(goals, "goals-" + where, scene);
          Close(goals);
          if (GetConfirmWindow()->GetParent() != nullptr) {
            Audit(GetConfirmWindow(), "dialog_tutorial-" + where, scene);
            Close(GetConfirmWindow());
          }
          // The scene's counters and buttons around the board. The tiles are the level's content,
          // stacked over each other as a level's floors are; the level tests check them.
          scene->GetTilesContainer()->SetVisible(false);
          Audit(scene, "board-" + where);
          if (pack == 1) {
            AuditTutorial(scene, relaxed, "tutorial-" + mode);
            continue;
          }
          // The shuffle spent: the bar that charges it again, half full over its empty back.
          scene->OnShuffleButton();
          for (int charge = 0; charge < scene->GetChargeRequired() / 2; ++charge) scene->ChargeShuffle();
          Run(1.0f);
          Audit(scene, "board_charging-" + where);
          scene->GetTilesContainer()->SetVisible(true);

          scene->ShowPauseWindow();
          Run(0.5f);
          CPauseWindow* pause = GetPauseWindow();
          Audit(pause, "pause-" + mode, scene);
          for (int tag : {CPauseWindow::kLeaveLevelTag, CPauseWindow::kRestartTag, CPauseWindow::kLeaveMenuTag}) {
            Click(pause->GetChildByTag(tag));
            Audit(GetConfirmWindow(), "dialog_pause_" + std::to_string(tag) + "-" + mode, pause);
            Close(GetConfirmWindow());
          }
          Click(pause->GetChildByTag(CPauseWindow::kOptionsTag));
          AuditOptions(GetOptionsWindow(), "options_in_game-" + mode, pause);
          Close(GetOptionsWindow());
          Close(pause);

          // The messages of a board without a pair.
          for (const char* key : {"shuffle", "shuffle_no", "deadlock"}) AuditDialog(key, ConfirmWindowMode_Ok, scene);

          if (relaxed) {
            Audit(Open(GetRelaxedWinWindow()), "relaxed_win", scene);
            Close(GetRelaxedWinWindow());
          } else {
            CNormalWinWindow* win = GetNormalWinWindow();
            for (int stars = 1; stars <= 3; ++stars) {
              win->SetResult(36, 1000, stars);
              Open(win);
              Audit(win, "normal_win-" + std::to_string(stars), scene);
              Close(win);
            }
          }
        }
      }
    }

    // Every page of both stories, with its subtitle.
    for (const char* story : {"start", "final"}) {
      CComics* comics = CreateComics();
      Manager->GetCurrentScene()->AddChild(comics);
      comics->BringToFront();
      comics->Load(std::string("xml/comics/") + story + ".xml");
      Run(1.5f);
      for (int page = 0; page < comics->GetPageCount(); ++page) {
        Audit(comics, std::string("comics_") + story + "-" + std::to_string(page));
        if (page + 1 < comics->GetPageCount()) {
          Click(comics->GetButton());
          Run(1.5f);
        }
      }
      comics->Destroy();
      Run(0.1f);
    }

    // The level editor of the developer edition: its panel, its pickers, its messages and the
    // level tester's window with the results of a run.
    if (!HasCheats() || IsNonograms()) return;
    auto* editor = dynamic_cast<CSceneMahjongEditor*>(CreateSceneMahjongEditor());
    ASSERT_NE(editor, nullptr);
    Manager->SetScene(editor);
    Manager->EndFrame();
    Run(0.5f);
    Audit(editor, "editor");
    // The panel's fields filled as a level designer types them, the widest each takes.
    ASSERT_NE(editor->GetPanel(), nullptr);
    for (const auto& [field, text] : std::vector<std::pair<int, std::wstring>>{{CEditorPanel::kPackField, L"888"},
                                                                            {CEditorPanel::kLevelField, L"888"},
                                                                            {CEditorPanel::kDistanceField, L"888"},
                                                                            {CEditorPanel::kMinStepField, L"8888"},
                                                                            {CEditorPanel::kMaxStepField, L"8888"}})
      editor->GetPanel()->SetFieldText(field, text);
    Run(0.1f);
    Audit(editor, "editor_filled");
    // The play key, released on an empty grid, shows why the level cannot be played.
    editor->OnKeyUp(CSceneMahjongEditor::kPlayKey);
    Run(0.5f);
    Audit(GetConfirmWindow(), "editor_message", editor);
    Close(GetConfirmWindow());
    editor->OnToolbarButton(CEditorPanel::kClearButton);
    Run(0.5f);
    Audit(GetConfirmWindow(), "editor_question", editor);
    Close(GetConfirmWindow());
    editor->ShowTilePicker();
    Run(0.5f);
    Audit(editor->GetTilePicker(), "editor_tiles", editor);
    Close(editor->GetTilePicker());
    editor->ShowMarkPicker();
    Run(0.5f);
    Audit(editor->GetMarkPicker(), "editor_marks", editor);
    Close(editor->GetMarkPicker());
    editor->OpenTestWindow(1, 2);
    Run(0.5f);
    CTestLevelWindow* tester = GetTestLevelWindow();
    Audit(tester, "tester", editor);
    auto* count = dynamic_cast<CInputTextWidget*>(tester->GetChildByTag(CTestLevelWindow::kCountField));
    ASSERT_NE(count, nullptr);
    count->SetText(L"20");
    Run(0.1f);
    Audit(tester, "tester_count", editor);
    testing::internal::CaptureStderr();
    tester->RunTests();
    testing::internal::GetCapturedStderr();
    Run(0.5f);
    Audit(tester, "tester_results", editor);
    Close(tester);
  });
  CheckLayoutsShown();
}

// A layout that no view opens (a window or screen added later) is audited as it loads, over a
// plain scene, in every language: each layout of the screens folder that no edition's views show,
// in the first edition, and each of an edition's own layouts that its views do not show, in that
// edition.
TEST_P(LayoutAudit, EveryOtherLayoutAsItLoads) {
  const std::vector<std::string> editions = Editions();
  std::set<std::string> shown;  // by the views of some edition, as that edition reads it
  std::string first;
  for (const std::string& edition : editions) {
    UseEdition(edition);
    if (HasFatalFailure()) return;
    std::vector<std::string> layouts = TitleViewLayouts();
    for (const std::string& layout : LevelViewLayouts(IsNonograms(), HasCheats())) layouts.push_back(layout);
    for (const std::string& layout : layouts) shown.insert(App->ResourcesMap.GetRealPath(layout));
  }
  const std::string edition = GetParam().Edition;
  const std::string own = "xml/editions/" + edition + "/";
  std::vector<std::string> left;
  for (const std::string& layout : ScreenLayouts()) {
    if (shown.count(layout) != 0) continue;
    const bool editions_own = layout.compare(0, 13, "xml/editions/") == 0;
    if (editions_own ? layout.compare(0, own.size(), own) == 0 : edition == editions.front()) left.push_back(layout);
  }
  for (const std::string& layout : left) std::cout << "audited as it loads: " << layout << "\n";
  ForEachLanguage([&] {
    for (const std::string& layout : left) {
      PlainScene();
      pugi::xml_document document;
      ASSERT_TRUE(document.load_file((kResources + "/" + layout).c_str())) << layout;
      const bool window = std::string(document.document_element().name()) == "window";
      CBaseWidget* root = window ? CreateWidget<CWindowWidget>() : CreateWidget<CBaseWidget>();
      root->LoadFromXmlFile(layout);
      Manager->GetCurrentScene()->AddChild(root);
      if (auto* opened = dynamic_cast<CWindowWidget*>(root)) opened->Show();
      Run(1.0f);
      EXPECT_TRUE(Coverage.Expect(Scope(), layout)) << layout;
      Audit(root, layout);
    }
  });
}

// Named by the edition alone, so that "*/<edition>" runs both windows of it, and
// "Window1366/*/<edition>" one of them.
std::string EditionName(const ::testing::TestParamInfo<Screen>& screen) { return screen.param.Edition; }
INSTANTIATE_TEST_SUITE_P(Window1366, LayoutAudit, ::testing::ValuesIn(ScreensOfWidth(zeptest::kGameWindowWidth)),
                         EditionName);
INSTANTIATE_TEST_SUITE_P(Window1024, LayoutAudit, ::testing::ValuesIn(ScreensOfWidth(zeptest::kCanvasWidth)),
                         EditionName);

}  // namespace
