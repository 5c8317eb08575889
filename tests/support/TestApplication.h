#pragma once
// The steps that tests take again and again around a fresh test application: a widget
// application, a recording renderer, a real window renderer, the back buffer read as colours, what
// the resource cache holds, and configuration elements given as text.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "ZEP/Application.h"
#include "ZEP/OperatingSystem.h"
#include "ZEP/ResourceManager.h"
#include "support/EngineSetup.h"
#include "support/FakeServices.h"
#include "platform/Device.h"
#include "platform/RecordingDevice.h"

namespace zeptest {

// A fresh test application (see MakeTestApplication) with what widgets expect of the process.
inline ZEP::CGameApplication* MakeWidgetApplication(FakeTimeManager** clock = nullptr) {
  PrepareWidgetProcess();  // first: dropping the previous application may take the render mutex
  return MakeTestApplication(clock);
}

// The renderer on a recording device (see UseRecordingDevice) with the texture manager ready.
inline ZEP::platform::CRecordingDevice* StartRecordingRenderer(ZEP::CGameApplication* app) {
  ZEP::platform::CRecordingDevice* device = UseRecordingDevice(app);
  app->TextureManager->Init();
  return device;
}

// The renderer on the real OpenGL device of the application's main window (offscreen under the
// test drivers); the video subsystem must be started. False, with the failure reported, when
// either cannot be made.
inline bool StartWindowRenderer(ZEP::CGameApplication* app) {
  auto* system = static_cast<ZEP::COperatingSystem*>(app->OperatingSystem.get());
  if (!system->CreateMainWindow()) {
    ADD_FAILURE() << "the main window cannot be created";
    return false;
  }
  app->Renderer.CreateDirect3D();
  EXPECT_TRUE(app->Renderer.HasDevice()) << "the window has no device";
  return app->Renderer.HasDevice();
}

// The device's back buffer of width x height: rows top-down, one packed 0xRRGGBB per pixel
// (0 where the device gave nothing).
inline std::vector<uint32_t> ReadBackBuffer(ZEP::platform::IDevice* device, int width, int height) {
  std::vector<uint8_t> rgba;
  EXPECT_TRUE(device->ReadPixels(0, 0, width, height, rgba));
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0);
  for (size_t k = 0; k < pixels.size() && k * 4 + 2 < rgba.size(); ++k)
    pixels[k] = (uint32_t(rgba[k * 4]) << 16) | (uint32_t(rgba[k * 4 + 1]) << 8) | rgba[k * 4 + 2];
  return pixels;
}

// Draws one frame with `draw` on the renderer's recording device (which keeps geometry) and gives
// the vertices of the draws made without a texture, in drawing order.
template <typename DrawFunction>
std::vector<ZEP::platform::RecordedVertex> DrawUntextured(ZEP::CRender& render, ZEP::platform::CRecordingDevice* device,
                                                          DrawFunction&& draw) {
  device->ClearRecords();
  render.BeginFrame();
  draw();
  render.Flush(true);
  std::vector<ZEP::platform::RecordedVertex> vertices;
  for (const ZEP::platform::RecordedDraw& made : device->Draws)
    if (made.Texture == nullptr)
      for (int k = 0; k < made.VertexCount; ++k) vertices.push_back(device->Vertices[made.FirstVertex + k]);
  render.EndFrame();
  return vertices;
}

// How many holders the resource cache counts for a path, not counting this look-up; -1 when it
// holds nothing under it.
inline int CacheHolders(ZEP::CGameApplication* app, const std::string& path) {
  if (!app->Resources.Contains(path)) return -1;
  ZEP::IResource* resource = app->Resources.GetResource(path);
  const int count = resource->RefCount - 1;
  resource->Release();
  return count;
}

// Hands the configuration the <element> nodes given as text, as the config file would.
inline void ParseConfig(ZEP::CGameApplication* app, const std::string& elements) {
  pugi::xml_document document;
  const std::string xml = "<elements>" + elements + "</elements>";
  ASSERT_TRUE(document.load_string(xml.c_str())) << xml;
  app->Config.ParseElements(document.document_element());
}

}  // namespace zeptest
