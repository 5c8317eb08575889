#pragma once
// Set-up steps shared by the tests and the benchmarks (no test framework here): what widgets
// expect of the process, a window size with the design canvas fitted onto it, and the renderer
// on the recording device.
#include <memory>
#include <mutex>

#include "ZEP/Application.h"
#include "ZEP/RenderMutex.h"
#include "ZEP/Transform.h"
#include "platform/RecordingDevice.h"

namespace zeptest {

// The render mutex and the sine table, which every widget uses.
inline void PrepareWidgetProcess() {
  if (!ZEP::g_RenderMutex) ZEP::g_RenderMutex = new std::mutex;
  ZEP::InitSinTable();
}

// A window of width x height with the design canvas fitted onto it.
inline void SetWindowSize(ZEP::CGameApplication* app, int width, int height) {
  app->WindowedSize = ZEP::Vector(static_cast<float>(width), static_cast<float>(height), 0);
  app->CurrentSize = app->WindowedSize;
  app->Environment.UpdateViewport(app->WindowedSize, app->CurrentSize);
}

// The renderer on a recording device, the design canvas fitted onto the current size. The device
// stays the renderer's; it is returned to be looked at.
inline ZEP::platform::CRecordingDevice* UseRecordingDevice(ZEP::CGameApplication* app) {
  app->Environment.UpdateViewport(app->WindowedSize, app->CurrentSize);
  auto device = std::make_unique<ZEP::platform::CRecordingDevice>();
  ZEP::platform::CRecordingDevice* kept = device.get();
  app->Renderer.SetDevice(std::move(device));
  app->Renderer.CreateDirect3D();
  return kept;
}

}  // namespace zeptest
