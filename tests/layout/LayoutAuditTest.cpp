// Every window and screen a player or a level designer can reach, opened the way the game opens
// it with the game's real content, in every language of the strings table, each edition a test of
// its own (so that ctest runs them side by side), and audited by the rules of LayoutAudit.h once
// it has settled. Which subjects a screen has, what they stand on and what each one says come from
// the layouts and the strings alone. Every layout that no view shows is audited as it loads. With
// ZEP_SHOTS naming a folder, each audited screen is also written there as a PNG; with
// ZEP_AUDIT_DUMP naming a part of a view's name ("desktop_paid/ru/title"), the subjects of the
// views that match are listed.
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
#include "ZEP/ui/ImageWidget.h"
#include "ZEP/ui/InputTextWidget.h"
#include "ZEP/ui/ScenesManager.h"
#include "ZEP/ui/WidgetLayout.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"
#include "layout/LayoutAudit.h"
#include "mahjong/LevelWindows.h"
#include "mahjong/MahjongSetup.h"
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
      if (entry.path().extension() == ".xml" && name != "config.xml" && name != "resources_map.xml")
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

// The names of a layout's top-level pieces (a path of the Resources folder).
std::multiset<std::string> TopLevelNames(const std::string& layout) {
  std::multiset<std::string> names;
  pugi::xml_document document;
  if (!document.load_file((kResources + "/" + layout).c_str())) return names;
  for (pugi::xml_node piece : document.document_element().children("object"))
    if (!piece.attribute("name").empty()) names.insert(piece.attribute("name").value());
  return names;
}

// Whether a widget of the tree was made from the layout whose top-level names are given: one
// whose children carry every one of them.
bool MadeFrom(const CBaseWidget* tree, const std::multiset<std::string>& names) {
  if (names.empty()) return false;
  std::vector<const CBaseWidget*> pending{tree};
  while (!pending.empty()) {
    const CBaseWidget* widget = pending.back();
    pending.pop_back();
    std::multiset<std::string> children;
    for (const CBaseWidget* child : widget->GetChildren()) {
      if (!child->GetName().empty()) children.insert(child->GetName());
      pending.push_back(child);
    }
    if (std::includes(children.begin(), children.end(), names.begin(), names.end())) return true;
  }
  return false;
}

// Each test runs in one edition, its parameter.
class LayoutAudit : public ::testing::TestWithParam<std::string> {
 protected:
  static constexpr float kStep = 0.02f;
  // A screen whose windows still open or close after this long never settles.
  static constexpr float kSettleSeconds = 3.0f;

  void SetUp() override {
    if (!platform::InitVideo()) GTEST_SKIP() << "no video driver";
    App = zeptest::MakeWidgetApplication();
    ASSERT_TRUE(zeptest::StartContentCanvas(App, kResources + "/"));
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
    ReleaseWindows();
    delete Manager;
    g_ScenesManager = nullptr;
    CWidgetRegistry::Get().DeleteQueued();
    if (App != nullptr) ClearFonts(App->Fonts);
    EXPECT_TRUE(Found.empty()) << Report();
  }

  // The layouts the test's views are to show in this edition, each as the edition reads it.
  void ExpectLayouts(const std::vector<std::string>& layouts) {
    for (const std::string& layout : layouts) Expected.emplace(App->ResourcesMap.GetRealPath(layout), false);
  }
  // Every layout expected shown by some view of the test.
  void CheckLayoutsShown() {
    for (const auto& [layout, shown] : Expected)
      if (!shown) Found.push_back(Edition + ": " + layout + " is shown by no view that was audited");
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
      UseEdition(GetParam());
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
    platform::IDevice* device = App->Renderer.GetDevice();
    device->SetScissor(box.Left + zeptest::kCanvasWidth / 2, box.Top + zeptest::kCanvasHeight / 2, box.Width,
                       box.Height);
    App->Renderer.BeginFrame();
    MarkScreenMask();
    Manager->GetRoot()->Render();
    EndStencilMask();
    App->Renderer.Flush(true);
    zeptest::PixelPatch patch;
    patch.Box = box;
    std::vector<uint8_t> rgba;
    if (box.Width > 0 &&
        App->Renderer.GetDevice()->ReadPixels(box.Left + zeptest::kCanvasWidth / 2,
                                              box.Top + zeptest::kCanvasHeight / 2, box.Width, box.Height, rgba)) {
      patch.Pixels.resize(static_cast<size_t>(box.Width) * box.Height);
      for (size_t k = 0; k < patch.Pixels.size(); ++k)
        patch.Pixels[k] = (uint32_t(rgba[k * 4]) << 16) | (uint32_t(rgba[k * 4 + 1]) << 8) | rgba[k * 4 + 2];
    } else {
      ADD_FAILURE() << "the screen could not be read at " << zeptest::Describe(box);
      patch.Pixels.assign(static_cast<size_t>(box.Width) * box.Height, 0);
    }
    App->Renderer.EndFrame();
    device->SetScissor(0, 0, 0, 0);
    return patch;
  }

  // The whole screen, kept as a shot under that name when ZEP_SHOTS names a folder.
  void Shoot(const std::string& name) {
    if (getenv("ZEP_SHOTS") == nullptr) return;
    const zeptest::PixelBox whole{-zeptest::kCanvasWidth / 2, -zeptest::kCanvasHeight / 2, zeptest::kCanvasWidth,
                                  zeptest::kCanvasHeight};
    zeptest::SaveFrameShot(zeptest::CanvasFrame{DrawScreen(whole).Pixels}, name);
  }

  std::string ViewName(const std::string& view) const { return Edition + "/" + Language + "/" + view; }

  // The screen audited, once it has settled, with the widget given as the window or screen it
  // shows; and, over a window beneath it, the rows of buttons of the two.
  void Audit(CBaseWidget* root, const std::string& view, CBaseWidget* beneath = nullptr) {
    ASSERT_NE(root, nullptr) << view;
    const std::string name = ViewName(view);
    ++Views;
    for (float waited = 0; !zeptest::CLayoutAudit::Unsettled(Manager->GetRoot(), root).empty(); waited += kStep) {
      if (waited >= kSettleSeconds) {
        Found.push_back(name + ": never settles, " + zeptest::CLayoutAudit::Unsettled(Manager->GetRoot(), root));
        break;
      }
      Run(kStep);
    }
    std::string shot = Edition + "-" + Language + "-" + view;
    std::replace(shot.begin(), shot.end(), '/', '_');  // a layout's path names one file
    Shoot(shot);
    auto draw = [this](const zeptest::PixelBox& box) { return DrawScreen(box); };
    const zeptest::PixelBox screenBox{-512, -384, 1024, 768};
    zeptest::CLayoutAudit audit(root, Manager->GetRoot(), screenBox, draw);
    EXPECT_GT(audit.SubjectCount(), 0u) << name << " shows nothing to audit";
    for (const std::string& fault : audit.Run(name)) Found.push_back(fault);
    Frames += audit.FramesDrawn();
    for (auto& [layout, shown] : Expected) shown = shown || MadeFrom(root, TopLevelNames(layout));
    if (beneath != nullptr)
      for (const std::string& fault : zeptest::CLayoutAudit::ButtonsOutOfRowWithThoseBeneath(beneath, root, screenBox, draw, name))
        Found.push_back(fault);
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
  std::map<std::string, bool> Expected;  // layout, shown by an audited view
  std::string Edition, Language;
  std::vector<std::string> Found;
  int Views = 0;
  int Frames = 0;
};

// Names of the widest kind the name field takes (twelve wide capitals, Latin and Cyrillic), with
// accents above the capitals, and a short one, beside the default player.
const wchar_t* const kNames[] = {L"WMWMWMWMWMWM", L"ЖШЖШЖШЖШЖШЖШ", L"ÅSA ØRSTEDÉW", L"Пётр"};
constexpr int kWideNames = 2;

TEST_P(LayoutAudit, TheTitleAndItsWindows) {
  ForEachLanguage([this] {
    ExpectLayouts(TitleViewLayouts());
    for (const wchar_t* name : kNames)
      if (!App->Players.IsNameTaken(false, name)) App->Players.AddPlayer(name);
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
    Audit(options, "options", title);
    AuditDialog("low_resolution", ConfirmWindowMode_Ok, options);
    Close(options);

    // The trophies, every tab and page.
    CTrophiesWindow* trophies = Open(GetTrophiesWindow());
    for (GameMode mode : {GameMode_Normal, GameMode_Relaxed}) {
      trophies->ChooseMode(mode);
      for (int page = 0; page < trophies->GetPageCount(); ++page) {
        trophies->ShowPage(page);
        Audit(trophies, "trophies-" + std::to_string(mode) + "-" + std::to_string(page), title);
      }
    }
    Close(trophies);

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
    for (bool open : {false, true}) {
      for (int index = 1; index <= Player->GetLevelsCount(); ++index)
        Player->SetLevelStars(index, open ? 1 + index % 3 : 0);
      CSelectPackWindow* packs = Open(GetSelectPackWindow());
      for (int page = 0; page < packs->GetPages().GetPageCount(); ++page) {
        packs->ShowPage(page);
        Audit(packs, std::string("select_pack-") + (open ? "open-" : "locked-") + std::to_string(page), title);
      }
      Close(packs);
      const int packCount = Player->GetLevelsCount() / CMahjongPlayer::GetLevelsInPack();
      for (int pack : {0, packCount - 1}) {
        CSelectLevelWindow* levels = GetSelectLevelWindow();
        levels->SetPack(pack);
        Open(levels);
        Audit(levels, std::string("select_level-") + (open ? "open-" : "locked-") + std::to_string(pack + 1), title);
        Close(levels);
      }
    }

    // The credits at the start of their scroll and further on.
    CCreditsWindow* credits = Open(GetCreditsWindow());
    for (int part = 0; part < 4; ++part) {
      Audit(credits, "credits-" + std::to_string(part));
      Run(6.0f);
    }
    Close(credits);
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
          scene->GetTilesContainer()->SetVisible(true);
          if (pack == 1) continue;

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
          Audit(GetOptionsWindow(), "options_in_game-" + mode, pause);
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
  const std::string edition = GetParam();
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
      Audit(root, layout);
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Editions, LayoutAudit, ::testing::ValuesIn(Editions()),
                         [](const ::testing::TestParamInfo<std::string>& edition) { return edition.param; });

}  // namespace
