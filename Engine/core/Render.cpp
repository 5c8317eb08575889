#include "ZEP/Render.h"

#include <chrono>
#include <thread>

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "platform/Device.h"
#include "platform/Window.h"

namespace ZEP {

CRender::CRender() = default;
CRender::~CRender() = default;

void CRender::SetDevice(std::unique_ptr<platform::IDevice> device) { Device = std::move(device); }

void CRender::CreateDirect3D() {
  if (!Device) Device = platform::CreateGLDevice();
  if (!Device) {
    PrintNotice("Could not create Direct3D Object");
    return;
  }
  CreateDevice();
}

void CRender::CreateDevice() {
  CGameApplication* app = g_Application;
  if (app->RenderChangeHandler) app->RenderChangeHandler(RenderChangeType_Lost);
  if (!Device) return;

  int width = 0, height = 0;
  if (app->Fullscreen) {
    platform::GetDesktopSize(width, height);
  } else {
    width = static_cast<int>(app->Environment.WindowSize.x);
    height = static_cast<int>(app->Environment.WindowSize.y);
  }

  if (DeviceCreated) {
    Device->Reset(width, height);
  } else if (Device->Create(width, height)) {
    DeviceCreated = true;
  } else {
    PrintError("Cannot create any type of device!");
    return;
  }

  SetRenderMode(-1);
  if (app->RenderChangeHandler) app->RenderChangeHandler(RenderChangeType_Restored);
  bool cheats = false;
  app->Config.GetBool("cheats", &cheats);
  DeveloperFlag = cheats;
}

void CRender::CheckDevice() {
  if (!DeviceCreated) return;
  if (Device->IsLost()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

void CRender::BeginFrame() {
  if (!DeviceCreated) return;
  Device->Clear(0xFF000000u);
}

void CRender::EndFrame() {
  if (!DeviceCreated) return;
  Flush(false);
  Device->Present();
}

// The stencil mask and the quad drawing come with the batching renderer.
void BeginStencilMask() {}
void ApplyStencilMask() {}
void EndStencilMask() {}
void DrawTransformedQuad(CMesh& mesh, const Transform& transform, const Vector& size) {}

}  // namespace ZEP
