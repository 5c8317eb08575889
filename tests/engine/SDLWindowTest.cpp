#include <gtest/gtest.h>

#include "support/FakeServices.h"
#include "support/TestApplication.h"
#include "ZEP/Mesh.h"
#include "platform/Device.h"
#include "platform/Window.h"
#include "support/Skips.h"

using namespace ZEP;

namespace {

// The real SDL window on whatever video driver the run has (the offscreen one in the test
// scripts); skipped when no video driver can be started.
class SDLWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ZEP_NEED_VIDEO();
    ASSERT_TRUE(platform::InitVideo()) << "a second start is harmless";
    app = zeptest::MakeTestApplication();
    zeptest::SetWindowSize(app, 800, 600);
  }

  // Hands every pending message to the window procedure.
  void Drain(COperatingSystem* system) {
    platform::WindowMessage message;
    while (system->GetWindow()->PollMessage(message)) system->HandleMessage(message);
  }

  CGameApplication* app = nullptr;
};

TEST_F(SDLWindow, OpenGLCoreContextWithStencil) {
  int width = 0, height = 0;
  ASSERT_TRUE(platform::GetDesktopSize(width, height));
  EXPECT_GT(width, 0);
  EXPECT_GT(height, 0);

  auto* system = static_cast<COperatingSystem*>(app->OperatingSystem.get());
  ASSERT_TRUE(system->CreateMainWindow());
  platform::ContextInfo info;
  ASSERT_TRUE(system->GetWindow()->GetContextInfo(info));
  EXPECT_GE(info.Major * 10 + info.Minor, 33);
  EXPECT_EQ(info.StencilBits, 8);
  EXPECT_GE(info.DepthBits, 24);
  // Double buffering is asked for; the offscreen driver's pbuffer surfaces have one buffer only.
  EXPECT_FALSE(system->GetWindow()->Create("again", 100, 100, false)) << "one main window";
  Drain(system);
  EXPECT_FALSE(app->Stopped);
}

TEST_F(SDLWindow, SwitchesBetweenDesktopFullScreenAndFramed) {
  int desktopWidth = 0, desktopHeight = 0;
  ASSERT_TRUE(platform::GetDesktopSize(desktopWidth, desktopHeight));
  auto* system = static_cast<COperatingSystem*>(app->OperatingSystem.get());
  ASSERT_TRUE(system->CreateMainWindow());
  Drain(system);

  app->SetFullscreen(true);
  Drain(system);
  EXPECT_EQ(app->Environment.WindowSize, Vector(static_cast<float>(desktopWidth), static_cast<float>(desktopHeight), 0));

  Vector framed;
  bool canRunWindowed = system->ChooseWindowSize(framed);
  app->SetFullscreen(false);
  Drain(system);
  if (canRunWindowed) {
    EXPECT_FALSE(app->Fullscreen);
    EXPECT_EQ(app->Environment.WindowSize, framed);
  } else {
    EXPECT_TRUE(app->Fullscreen);
  }
  EXPECT_FALSE(app->Stopped);
}

}  // namespace

TEST_F(SDLWindow, RealFrameIsClearedToTheColourAndReadBack) {
  auto* system = static_cast<COperatingSystem*>(app->OperatingSystem.get());
  ASSERT_TRUE(system->CreateMainWindow());
  app->Renderer.CreateDirect3D();
  ASSERT_TRUE(app->Renderer.HasDevice());
  platform::IDevice* device = app->Renderer.GetDevice();
  device->Clear(0xFF3366CCu);
  std::vector<uint8_t> pixels;
  ASSERT_TRUE(device->ReadPixels(0, 0, 800, 600, pixels));
  for (size_t at : {size_t(0), size_t(400 * 800 + 300) * 4, pixels.size() - 4}) {
    EXPECT_EQ(pixels[at + 0], 0x33);
    EXPECT_EQ(pixels[at + 1], 0x66);
    EXPECT_EQ(pixels[at + 2], 0xCC);
    EXPECT_EQ(pixels[at + 3], 0xFF);
  }
  // The frame of the loop clears to opaque black before the first batch that shows, here a
  // translucent dot far from the pixel read.
  app->Renderer.BeginFrame();
  CMesh dot;
  dot.MakeScreenQuad();
  for (Vertex& vertex : dot.Vertices) vertex.color = 0x80FFFFFFu;
  dot.Vertices[1].x = dot.Vertices[3].x = 1.0f;
  dot.Vertices[2].y = dot.Vertices[3].y = 1.0f;
  app->Renderer.AddMesh(nullptr, dot);
  app->Renderer.Flush(true);
  ASSERT_TRUE(device->ReadPixels(0, 0, 1, 1, pixels));
  EXPECT_EQ(pixels, (std::vector<uint8_t>{0, 0, 0, 0xFF}));
  app->Renderer.EndFrame();
}
