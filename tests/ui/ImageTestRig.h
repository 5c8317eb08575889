#pragma once
// A test application for picture widgets: the picture fixtures as the Resources folder, the
// test atlas loaded, a recording device (textures keep their pixels on the CPU), and the layout
// types of the picture widgets registered.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "ZEP/Atlas.h"
#include "ZEP/RenderMutex.h"
#include "ZEP/Transform.h"
#include "ZEP/ui/AreaWidget.h"
#include "ZEP/ui/CursorWidget.h"
#include "ZEP/ui/ImageWidget.h"
#include "ZEP/ui/WidgetFactory.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "engine/FakeServices.h"
#include "platform/RecordingDevice.h"

namespace zeptest {

inline void RegisterPictureWidgetTypes() {
  using namespace ZEP::veldra::ui;
  CWidgetTypeFactory::Get().RegisterType<CAreaWidget>("area");
  CWidgetTypeFactory::Get().RegisterType<CImageWidget>("image");
}

class PictureWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ZEP::g_RenderMutex) ZEP::g_RenderMutex = new std::mutex;
    App = MakeTestApplication();
    ZEP::InitSinTable();
    App->Environment.ResourcesPath = std::string(ZEP_FIXTURES_DIR) + "/pictures/";
    App->Environment.UpdateViewport(App->WindowedSize, App->CurrentSize);
    auto device = std::make_unique<ZEP::platform::CRecordingDevice>();
    Device = device.get();
    Device->KeepGeometry = true;
    App->Renderer.SetDevice(std::move(device));
    App->Renderer.CreateDirect3D();
    App->TextureManager->Init();
    ZEP::LoadAtlasFile("atlases", "atlases/test.xml", "test");
    RegisterPictureWidgetTypes();
  }

  void TearDown() override {
    for (ZEP::veldra::ui::CBaseWidget* widget : Made) widget->Destroy();
    ZEP::veldra::ui::CWidgetRegistry::Get().DeleteQueued();
  }

  // A widget destroyed with the test.
  template <typename T>
  T* Make() {
    T* widget = ZEP::veldra::ui::CreateWidget<T>();
    Made.push_back(widget);
    return widget;
  }

  // A widget of that class read from one layout node given as text.
  template <typename T>
  T* Read(const std::string& xml) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(xml.c_str())) << xml;
    T* widget = Make<T>();
    widget->ReadXml(document.document_element());
    return widget;
  }

  // How many holders the cache counts for a path (-1 when it holds nothing under it).
  int UseCount(const std::string& path) {
    if (!App->Resources.Contains(path)) return -1;
    ZEP::IResource* resource = App->Resources.GetResource(path);
    const int count = resource->RefCount - 1;
    resource->Release();
    return count;
  }

  ZEP::CGameApplication* App = nullptr;
  ZEP::platform::CRecordingDevice* Device = nullptr;
  std::vector<ZEP::veldra::ui::CBaseWidget*> Made;
};

}  // namespace zeptest
