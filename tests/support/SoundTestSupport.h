#pragma once
// The sound tests play on a real OpenAL Soft device (the null driver, or the wave driver in the
// child process of the hearing tests) with the fixtures of tests/fixtures/sounds as content.
#include <gtest/gtest.h>

#include <AL/al.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "support/FakeServices.h"
#include "ZEP/Application.h"
#include "ZEP/OperatingSystem.h"
#include "ZEP/SoundManager.h"

namespace zeptest {

// Polls `done` every few milliseconds, calling the manager's Update in between, for at most
// `timeoutMs`; true when it came true.
inline bool UpdateUntil(ZEP::CSoundManager& manager, const std::function<bool()>& done, int timeoutMs = 2000) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < end) {
    manager.Update();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
  manager.Update();
  return done();
}

// Updates the manager for that long.
inline void UpdateFor(ZEP::CSoundManager& manager, int ms) {
  UpdateUntil(manager, [] { return false; }, ms);
}

inline int SourceState(unsigned int source) {
  ALint state = AL_INITIAL;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

inline float SourceGain(unsigned int source) {
  ALfloat gain = -1.0f;
  alGetSourcef(source, AL_GAIN, &gain);
  return gain;
}

inline int SourceInt(unsigned int source, ALenum what) {
  ALint value = -1;
  alGetSourcei(source, what, &value);
  return value;
}

// A fresh application whose Resources folder is the fixtures folder (so "sounds/tone_mono.ogg"
// is a fixture), with a fake operating system in the foreground; the sound manager is the
// application's own and is shut down after each test.
class SoundTest : public testing::Test {
 protected:
  void SetUp() override {
    App = MakeTestApplication();
    App->Environment.ResourcesPath = std::string(ZEP_FIXTURES_DIR) + "/";
    auto os = std::make_unique<FakeOperatingSystem>();
    Os = os.get();
    App->SetOperatingSystem(std::move(os));
  }
  void TearDown() override {
    if (App) Sounds().Shutdown();
  }

  ZEP::CSoundManager& Sounds() { return App->SoundManager; }
  // Opens the device and loads the fixture list.
  void Start(const std::string& list = "sounds/list.xml") {
    Sounds().Init();
    ASSERT_TRUE(Sounds().HasDevice()) << "no OpenAL device (is ALSOFT_DRIVERS=null set?)";
    ASSERT_TRUE(Sounds().LoadSounds(list));
  }
  // The named sound; a missing one fails the test (gtest reports the exception).
  ZEP::CSound& Sound(const std::string& name) {
    ZEP::CSound* sound = Sounds().FindSound(name);
    if (!sound) throw std::runtime_error("no sound named " + name);
    return *sound;
  }

  ZEP::CGameApplication* App = nullptr;
  FakeOperatingSystem* Os = nullptr;
};

}  // namespace zeptest
