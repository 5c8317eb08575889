#pragma once
// The nonograms game under test: the real Resources seen through a private folder whose
// "xml/levels_nonograms/test/" takes levels written by the test, the nonograms edition's
// configuration, the game's texts and fonts, a current player whose profile lives in a temporary
// folder, and a scenes manager whose frames the test runs, with a stand-in title scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ZEP/Font.h"
#include "ZEP/SoundManager.h"
#include "ZEP/ui/ScenesManager.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"
#include "support/MahjongSetup.h"
#include "nonograms/NonogramsField.h"
#include "nonograms/NonogramsNumbers.h"
#include "nonograms/SceneNonograms.h"
#include "shell/MahjongPlayer.h"
#include "shell/NonogramsPlayer.h"
#include "shell/SceneFactories.h"
#include "shell/WindowSlot.h"

namespace zeptest {

constexpr const char* kNonogramsConfig = "xml/editions/nonograms/config.xml";

class NonogramsTitleStandIn : public ZEP::veldra::ui::CBaseWidget {};

// Keeps the trophies that would pop up off the screen.
class NoTrophyPopups : public ITrophyPresenter {
 public:
  bool IsShowing() override { return false; }
  void Present(const Trophy&) override {}
};

class NonogramsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("ALSOFT_DRIVERS", "null", 0);
    const std::filesystem::path real = std::filesystem::path(ZEP_SOURCE_DIR) / "Resources";
    const std::filesystem::path root = Folder.Path + "/res";
    LinkEntries(real, root, {"xml"});
    LinkEntries(real / "xml", root / "xml", {"levels_nonograms"});
    LinkEntries(real / "xml" / "levels_nonograms", root / "xml" / "levels_nonograms", {});
    std::filesystem::create_directories(root / "xml/levels_nonograms/test");
    App = MakeWidgetApplication();
    App->Environment.ResourcesPath = root.string() + "/";
    StartRenderer();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(App->Config.LoadFromXML(kNonogramsConfig));
    ASSERT_TRUE(App->Localization.LoadFromXML("xml/strings.xml"));
    ASSERT_TRUE(ZEP::LoadFonts(App->FontsFile));
    SetTrophyPresenter(&Trophies);
    App->Players.InitPlayers([] { return new CNonogramsPlayer(); });
    App->Players.SetProfileFolderPath(Profiles.Path + "/");
    App->Players.LoadAll();
    Player = dynamic_cast<CMahjongPlayer*>(App->Players.GetCurrentPlayer());
    ASSERT_NE(Player, nullptr);
    Player->SetMode(GameMode_Relaxed);
  }

  virtual void StartRenderer() { StartRecordingRenderer(App); }

  void TearDown() override {
    SetTrophyPresenter(nullptr);
    DestroySlotWindows();
    for (ZEP::veldra::ui::CBaseWidget* widget : Made) widget->Destroy();
    if (Manager) {
      delete Manager;
      Manager = nullptr;
      ZEP::veldra::managers::g_ScenesManager = nullptr;
    }
    ZEP::veldra::ui::CWidgetRegistry::Get().DeleteQueued();
    if (App) {
      App->SoundManager.Shutdown();
      ZEP::ClearFonts(App->Fonts);
    }
  }

  // Writes "xml/levels_nonograms/test/<name>.xml" and returns its path.
  std::string WriteLevel(const std::string& name, const std::string& text) {
    const std::string path = "xml/levels_nonograms/test/" + name + ".xml";
    WriteText(Folder.Path + "/res/" + path, text);
    return path;
  }

  // A level text of a picture: one string per row, "." empty, "a".."z" level colours 0.. (each
  // level colour k is palette index k).
  static std::string LevelText(const std::vector<std::string>& rows) {
    std::string cells;
    int colours = 0;
    for (size_t y = 0; y < rows.size(); ++y) {
      for (size_t x = 0; x < rows[y].size(); ++x) {
        if (rows[y][x] == '.') continue;
        const int c = rows[y][x] - 'a';
        colours = std::max(colours, c + 1);
        cells += "<cell x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" color=\"" + std::to_string(c) + "\"/>";
      }
    }
    std::string text = "<cells width=\"" + std::to_string(rows.empty() ? 0 : rows[0].size()) + "\" height=\"" +
                       std::to_string(rows.size()) + "\">" + cells + "</cells><colors>";
    for (int c = 0; c < colours; ++c) text += "<color color_id=\"" + std::to_string(c) + "\"/>";
    return text + "</colors>";
  }

  // A scene of the real layout with the level file loaded on its board (no scenes manager).
  CSceneNonograms* SceneWithLevel(const std::string& path) {
    auto* scene = ZEP::veldra::ui::CreateWidget<CSceneNonograms>();
    Made.push_back(scene);
    scene->GetField()->LoadLevelFile(path, scene->GetBoard());
    return scene;
  }
  CNonogramsField* FieldWith(const std::vector<std::string>& rows) {
    return SceneWithLevel(WriteLevel("level", LevelText(rows)))->GetField();
  }

  // The middle of a widget on the screen.
  static ZEP::Vector Centre(ZEP::veldra::ui::CBaseWidget* widget) {
    const std::vector<ZEP::Vector>& quad = widget->GetWorldQuad();
    ZEP::Vector sum;
    for (const ZEP::Vector& point : quad) sum = sum + point;
    return quad.empty() ? sum : sum / static_cast<float>(quad.size());
  }
  static ZEP::Vector CellPoint(CNonogramsField* field, int x, int y) { return Centre(field->GetCell(x, y)->Cursor); }
  static void Click(CNonogramsField* field, int x, int y, int button) {
    const ZEP::Vector point = CellPoint(field, x, y);
    field->OnMouseMove(point);
    field->OnMouseDown(point, button);
    field->OnMouseUp(point, button);
  }

  // A scenes manager with the game's nonograms factory and a stand-in title.
  void StartManager() {
    App->SoundManager.Init();
    delete ZEP::veldra::managers::g_ScenesManager;
    Manager = new ZEP::veldra::managers::CScenesManager();
    ZEP::veldra::managers::g_ScenesManager = Manager;
    Manager->CreateRoot();
    Manager->GetSceneFactories()["nonograms"] = CreateSceneNonograms;
    Manager->GetSceneFactories()["title"] = [] {
      return static_cast<ZEP::veldra::ui::CBaseWidget*>(ZEP::veldra::ui::CreateWidget<NonogramsTitleStandIn>());
    };
  }
  CSceneNonograms* StartLevel(int pack, int level) {
    auto* scene = dynamic_cast<CSceneNonograms*>(CreateSceneNonograms());
    scene->SetLevel(pack, level);
    Manager->SetScene(scene);
    Manager->EndFrame();
    return scene;
  }
  void RunFrames(float seconds, float step = 0.02f) {
    for (float t = 0; t < seconds - step * 0.5f; t += step) {
      Manager->Update(step);
      Manager->EndFrame();
      ZEP::veldra::ui::CWidgetRegistry::Get().DeleteQueued();
    }
  }
  CSceneNonograms* CurrentScene() const { return dynamic_cast<CSceneNonograms*>(Manager->GetCurrentScene()); }
  // Opens every filled cell of the field with the right button (which never counts as wrong).
  static void SolveWithRightClicks(CNonogramsField* field) {
    for (int y = 0; y < field->GetHeight(); ++y) {
      for (int x = 0; x < field->GetWidth(); ++x) {
        if (field->GetCell(x, y)->Colour >= 0) Click(field, x, y, 2);
      }
    }
  }

  TempFolder Folder;
  TempFolder Profiles;
  NoTrophyPopups Trophies;
  ZEP::CGameApplication* App = nullptr;
  CMahjongPlayer* Player = nullptr;
  ZEP::veldra::managers::CScenesManager* Manager = nullptr;
  std::vector<ZEP::veldra::ui::CBaseWidget*> Made;
};

}  // namespace zeptest
