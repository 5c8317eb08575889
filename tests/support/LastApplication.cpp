// Linked into every test program of the engine and the game. The application the last test left
// in g_Application goes once every test has run, and with its window the video driver's threads:
// the leak check at exit reads every thread still running, and a thread the driver keeps can
// bring the check down instead of letting it report.
#include <gtest/gtest.h>

#include "ZEP/Application.h"

namespace {

class LastApplicationDropped : public testing::Environment {
 public:
  void TearDown() override {
    delete ZEP::g_Application;
    ZEP::g_Application = nullptr;
  }
};

testing::Environment* const kDropped = testing::AddGlobalTestEnvironment(new LastApplicationDropped);

}  // namespace
