#pragma once
// Fakes of the application's pointer services for tests of the loop and the renderer seam.
#include <atomic>
#include <string>
#include <vector>

#include "ZEP/Application.h"
#include "ZEP/OperatingSystem.h"
#include "platform/Device.h"

namespace zeptest {

// A clock whose every step is set by the test, in milliseconds.
class FakeTimeManager : public ZEP::ITimeManager {
 public:
  void Init() override {}
  double GetDeltaTime() override { return static_cast<float>(StepMs) * 0.001f; }
  double GetTime() override { return Now; }
  double GetElapsedTime() override { return 0.0; }
  double StepMs = 1.0;
  double Now = 0.0;
};

// Records what the renderer asked of the device.
class FakeDevice : public ZEP::platform::IDevice {
 public:
  explicit FakeDevice(std::vector<std::string>* log, bool creatable = true)
      : Log(log), Creatable(creatable) {}
  bool Create(int width, int height) override {
    Log->push_back("create " + std::to_string(width) + "x" + std::to_string(height));
    return Creatable;
  }
  bool Reset(int width, int height) override {
    Log->push_back("reset " + std::to_string(width) + "x" + std::to_string(height));
    return true;
  }
  bool IsLost() override { return false; }
  void Clear(uint32_t /*color*/) override { Log->push_back("clear"); }
  void Present() override { Log->push_back("present"); }
  bool ReadPixels(int, int, int, int, std::vector<uint8_t>&) override { return false; }

  std::vector<std::string>* Log;
  bool Creatable;
};

// An operating system whose only behaviour is the foreground flag, which the test sets (in the
// foreground until it says otherwise).
class FakeOperatingSystem : public ZEP::IOperatingSystem {
 public:
  bool CreateMainWindow() override { return true; }
  void RunMessageLoop() override {}
  void SetWindowTitle(const std::wstring&) override {}
  void SetFullscreen(bool) override {}
  bool AlwaysTrue(int, int, int) override { return true; }
  bool CanRunWindowed() override { return true; }
  bool IsForeground() override { return Foreground.load(); }
  bool ChooseWindowSize(ZEP::Vector&) override { return false; }
  bool DoesSizeFit(int, int) override { return true; }
  void ApplyCursorChoice(bool) override {}

  std::atomic<bool> Foreground{true};
};

// A fresh application in g_Application with a fake clock; the previous one is dropped.
inline ZEP::CGameApplication* MakeTestApplication(FakeTimeManager** clock = nullptr) {
  delete ZEP::g_Application;
  ZEP::g_Application = new ZEP::CGameApplication();
  auto time = std::make_unique<FakeTimeManager>();
  if (clock) *clock = time.get();
  ZEP::g_Application->SetTimeManager(std::move(time));
  return ZEP::g_Application;
}

}  // namespace zeptest
