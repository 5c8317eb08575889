#pragma once
// A fresh application whose operating system runs on a fake window, with a fake clock and a
// recording device, for tests of the window procedure and the window sizes.
#include <memory>
#include <string>
#include <vector>

#include "support/EngineSetup.h"
#include "support/FakeServices.h"
#include "platform/FakeWindow.h"

namespace zeptest {

struct WindowRig {
  ZEP::CGameApplication* App = nullptr;
  ZEP::COperatingSystem* System = nullptr;
  ZEP::platform::CFakeWindow* Window = nullptr;
  FakeTimeManager* Clock = nullptr;
  std::vector<std::string> DeviceLog;
  std::vector<int> Sleeps;
};

// The application gets the sizes the game uses (windowed 1366 x 768, base 1024 x 768) and a
// device, and its viewport is computed for the windowed size as the start of a run does.
inline std::unique_ptr<WindowRig> MakeWindowRig(int desktopWidth = 1920, int desktopHeight = 1080) {
  auto rig = std::make_unique<WindowRig>();
  rig->App = MakeTestApplication(&rig->Clock);
  auto window = std::make_unique<ZEP::platform::CFakeWindow>();
  rig->Window = window.get();
  rig->Window->DesktopWidth = desktopWidth;
  rig->Window->DesktopHeight = desktopHeight;
  auto system = std::make_unique<ZEP::COperatingSystem>(std::move(window));
  rig->System = system.get();
  WindowRig* raw = rig.get();
  rig->System->SetSleepFunction([raw](int ms) { raw->Sleeps.push_back(ms); });
  rig->App->SetOperatingSystem(std::move(system));

  rig->App->FullscreenSize = ZEP::Vector(1366, 768, 0);
  SetWindowSize(rig->App, 1366, 768);
  rig->App->Renderer.SetDevice(std::make_unique<FakeDevice>(&rig->DeviceLog));
  rig->App->Renderer.CreateDirect3D();
  rig->DeviceLog.clear();
  ZEP::g_IgnoreMouseClick = false;
  return rig;
}

}  // namespace zeptest
