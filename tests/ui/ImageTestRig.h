#pragma once
// A test application for picture widgets: the picture fixtures as the Resources folder, the
// test atlas loaded, a recording device (textures keep their pixels on the CPU), and the layout
// types of the picture widgets registered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "ZEP/Atlas.h"
#include "ZEP/ui/AreaWidget.h"
#include "ZEP/ui/CursorWidget.h"
#include "ZEP/ui/ImageWidget.h"
#include "ZEP/ui/WidgetFactory.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "platform/RecordingDevice.h"
#include "support/UiTestApp.h"

namespace zeptest {

inline void RegisterPictureWidgetTypes() {
  using namespace ZEP::veldra::ui;
  CWidgetTypeFactory::Get().RegisterType<CAreaWidget>("area");
  CWidgetTypeFactory::Get().RegisterType<CImageWidget>("image");
}

class PictureWidgetTest : public MadeWidgetsTest {
 protected:
  void SetUp() override {
    MadeWidgetsTest::SetUp();
    App->Environment.ResourcesPath = std::string(ZEP_FIXTURES_DIR) + "/pictures/";
    Device = StartRecordingRenderer(App);
    Device->KeepGeometry = true;
    ZEP::LoadAtlasFile("atlases", "atlases/test.xml", "test");
    RegisterPictureWidgetTypes();
  }

  // How many holders the cache counts for a path (-1 when it holds nothing under it).
  int UseCount(const std::string& path) { return CacheHolders(App, path); }

  ZEP::platform::CRecordingDevice* Device = nullptr;
};

}  // namespace zeptest
