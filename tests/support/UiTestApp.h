#pragma once
// Fixtures for widget tests on a fresh widget application (see MakeWidgetApplication), by who
// owns the widgets: the test itself, or the registry with the test destroying what it made.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "support/TestApplication.h"

namespace zeptest {

// Whether the change marked the application's frame change record, from a presented screen.
inline bool MarksFrame(ZEP::CGameApplication* app, const std::function<void()>& change) {
  app->FrameChanges.Presented();
  change();
  return app->FrameChanges.IsMarked();
}

// Reads one layout node given as text into the widget, as a layout file would.
inline void ReadLayoutNode(ZEP::veldra::ui::CBaseWidget* widget, const std::string& xml) {
  pugi::xml_document document;
  EXPECT_TRUE(document.load_string(xml.c_str())) << xml;
  widget->ReadXml(document.document_element());
}

// Widgets as plain objects that the test owns, outside the registry; deleted with the fixture in
// the order they were made, whatever tree they form.
class OwnedWidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override { App = MakeWidgetApplication(); }

  template <typename T = ZEP::veldra::ui::CBaseWidget>
  T* Make() {
    auto widget = std::make_unique<T>();
    T* raw = widget.get();
    Widgets.push_back(std::move(widget));
    return raw;
  }

  ZEP::CGameApplication* App = nullptr;
  std::vector<std::unique_ptr<ZEP::veldra::ui::CBaseWidget>> Widgets;
};

// Widgets made through the registry; those made with Make are destroyed after the test and the
// registry's deletion queue is emptied.
class MadeWidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override { App = MakeWidgetApplication(); }

  void TearDown() override {
    for (ZEP::veldra::ui::CBaseWidget* widget : Made) widget->Destroy();
    ZEP::veldra::ui::CWidgetRegistry::Get().DeleteQueued();
  }

  template <typename T = ZEP::veldra::ui::CBaseWidget>
  T* Make() {
    T* widget = ZEP::veldra::ui::CreateWidget<T>();
    Made.push_back(widget);
    return widget;
  }

  // A widget of that class read from one layout node given as text.
  template <typename T>
  T* Read(const std::string& xml) {
    T* widget = Make<T>();
    ReadLayoutNode(widget, xml);
    return widget;
  }

  ZEP::CGameApplication* App = nullptr;
  std::vector<ZEP::veldra::ui::CBaseWidget*> Made;
};

}  // namespace zeptest
