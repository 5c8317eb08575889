#pragma once
// The mahjong scene in its level flow: scenes made by the game's factories under a scenes manager
// that the frames run through, the sound list on the null OpenAL driver, and a stand-in title
// scene, so that the next level, a restart, the final comics and the title can be followed.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstdlib>
#include <string>
#include <vector>

#include "MahjongPlayRig.h"
#include "ZEP/SoundManager.h"
#include "ZEP/ui/ScenesManager.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "ZEP/ui/WindowWidget.h"
#include "mahjong/SceneMahjong.h"
#include "shell/SceneFactories.h"

namespace zeptest {

// What the scenes manager switches to for "title".
class TitleStandIn : public ZEP::veldra::ui::CBaseWidget {};

template <typename Base>
class LevelFlowRig : public MahjongPlayRig<Base> {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override {
    setenv("ALSOFT_DRIVERS", "null", 0);
    MahjongPlayRig<Base>::SetUp();
    if (this->HasFatalFailure() || this->IsSkipped()) return;
    this->App->SoundManager.Init();
    ASSERT_TRUE(this->App->SoundManager.LoadSounds("xml/sounds.xml"));
    delete ZEP::veldra::managers::g_ScenesManager;
    Manager = new ZEP::veldra::managers::CScenesManager();
    ZEP::veldra::managers::g_ScenesManager = Manager;
    Manager->CreateRoot();
    Manager->GetSceneFactories()["mahjong"] = CreateSceneMahjong;
    Manager->GetSceneFactories()["title"] = [] {
      return static_cast<ZEP::veldra::ui::CBaseWidget*>(ZEP::veldra::ui::CreateWidget<TitleStandIn>());
    };
  }

  void TearDown() override {
    DestroySlotWindows();
    delete Manager;
    Manager = nullptr;
    ZEP::veldra::managers::g_ScenesManager = nullptr;
    ZEP::veldra::ui::CWidgetRegistry::Get().DeleteQueued();
    if (this->App != nullptr) this->App->SoundManager.Shutdown();
    MahjongPlayRig<Base>::TearDown();
  }

  // A level scene made by the game's factory, loaded and made the manager's scene.
  CSceneMahjong* Start(int pack, int level, bool relaxed = false) {
    auto* scene = dynamic_cast<CSceneMahjong*>(CreateSceneMahjong());
    if (scene == nullptr) return nullptr;
    scene->LoadLevel(pack, level, relaxed);
    Manager->SetScene(scene);
    Manager->EndFrame();
    return scene;
  }

  // Frames of the loop for that long: the update, then the end of a rendered frame.
  void RunFrames(float seconds) {
    for (float t = 0; t < seconds - kStep * 0.5f; t += kStep) {
      Manager->Update(kStep);
      Manager->EndFrame();
      ZEP::veldra::ui::CWidgetRegistry::Get().DeleteQueued();
    }
  }

  // The opening done: the overlay faded, the tiles flown in, the goals window up.
  void RunOpening() { RunFrames(4.0f); }

  // A click through the root in the middle of the widget.
  void ClickThroughRoot(ZEP::veldra::ui::CBaseWidget* widget) {
    const ZEP::Vector middle = SceneMahjongTest::Centre(widget);
    Manager->GetRoot()->OnMouseMove(middle);
    Manager->GetRoot()->OnMouseDown(middle, 0);
    Manager->GetRoot()->OnMouseUp(middle, 0);
  }

  // A button of a window by tag, clicked through the root.
  void ClickButton(ZEP::veldra::ui::CBaseWidget* window, int tag) {
    ZEP::veldra::ui::CBaseWidget* button = window->GetChildByTag(tag);
    ASSERT_NE(button, nullptr) << "no button " << tag;
    ClickThroughRoot(button);
  }

  // The game's configuration with one element set (added when missing).
  void SetConfig(const std::string& id, const char* type, const std::string& value) {
    pugi::xml_document config;
    ASSERT_TRUE(config.load_file((std::string(ZEP_SOURCE_DIR) + "/Resources/xml/config.xml").c_str()));
    pugi::xml_node elements = config.child("elements");
    pugi::xml_node element = elements.find_child_by_attribute("element", "id", id.c_str());
    if (!element) {
      element = elements.append_child("element");
      element.append_attribute("id") = id.c_str();
      element.append_attribute("type") = type;
      element.append_attribute("value") = "";
    }
    element.attribute("value") = value.c_str();
    this->App->Config.ParseElements(elements);
  }

  CSceneMahjong* CurrentScene() const {
    return dynamic_cast<CSceneMahjong*>(Manager->GetCurrentScene());
  }

  // How often the widget is listed among the parent's children.
  static int CountIn(const ZEP::veldra::ui::CBaseWidget* parent, const ZEP::veldra::ui::CBaseWidget* child) {
    int count = 0;
    for (const ZEP::veldra::ui::CBaseWidget* listed : parent->GetChildren()) count += listed == child;
    return count;
  }

  ZEP::veldra::managers::CScenesManager* Manager = nullptr;
};

}  // namespace zeptest
