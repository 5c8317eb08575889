#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "platform/GLDevice.h"
#include "platform/OpacityBits.h"
#include "platform/Window.h"
#include "support/Skips.h"

using namespace ZEP::platform;

namespace {

// Width and height differ so that a swapped axis shows.
constexpr int kWidth = 80;
constexpr int kHeight = 60;
constexpr uint32_t kBlack = 0xFF000000u;

struct Vertex {
  float x, y, z;
  uint32_t color;
  float u, v;
};
static_assert(sizeof(Vertex) == 24, "the device reads 24-byte vertices");

// A rectangle in design units from its top-left corner; the drawn positions carry the +0.5 that
// the engine's quads carry.
struct Quad {
  float left, top, width, height;
  uint32_t color = 0xFFFFFFFFu;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

void Draw(IDevice& device, const Quad& q, ITexture* texture) {
  const float l = q.left + 0.5f, t = q.top + 0.5f, r = l + q.width, b = t + q.height;
  const Vertex vertices[4] = {{l, t, 0, q.color, q.u0, q.v0},
                              {r, t, 0, q.color, q.u1, q.v0},
                              {l, b, 0, q.color, q.u0, q.v1},
                              {r, b, 0, q.color, q.u1, q.v1}};
  const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
  device.DrawIndexed(vertices, 4, indices, 6, texture);
}

// More than the whole back buffer at scale 1 (a quad at -W/2 would leave column 0 out).
Quad FullScreen(uint32_t color) { return Quad{-kWidth / 2.0f - 1, -kHeight / 2.0f - 1, kWidth + 2, kHeight + 2, color}; }

// At scale 1 a quad at the integer design position (x, y) starts on window column x + W/2 + 1 and
// row y + H/2 + 1 (rows from the top): the +0.5 of its vertices falls on a pixel border under the
// half-pixel shift.
int Column(int designX) { return designX + kWidth / 2 + 1; }
int Row(int designY) { return designY + kHeight / 2 + 1; }

void Fill(ITexture* texture, const std::vector<uint32_t>& texels) {
  uint8_t* pixels = texture->Lock();
  // 0xAARRGGBB words on a little-endian machine are the B, G, R, A bytes the texture holds.
  std::memcpy(pixels, texels.data(), texels.size() * 4);
  texture->Unlock();
}

bool Near(uint32_t actual, uint32_t expected, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
    if (std::abs(a - e) > tolerance) return false;
  }
  return true;
}

// A real window on the run's video driver (the offscreen one in the test scripts) with its GL
// context current and a device created for it, cleared to opaque black at scale 1.
class GLDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZEP_NEED_VIDEO();
    // A video driver without OpenGL (the dummy one) cannot host the device at all.
    if (!OpenWindow()) ZEP_SKIP_FOR_WANT_OF("OpenGL window: " + window->GetLastError());
    device = std::make_unique<CGLDevice>();
    ASSERT_TRUE(device->Create(kWidth, kHeight));
    EXPECT_FALSE(device->IsLost());
    device->SetProjection(1, 1, kWidth, kHeight);
    device->Clear(kBlack);
  }

  void TearDown() override {
    if (device) {
      for (ITexture* texture : textures) device->ReleaseTexture(texture);
    }
  }

  bool OpenWindow() {
    window = CreateSDLWindow();
    return window->Create("GLDeviceTest", kWidth, kHeight, false);
  }

  // A texture of rows of 0xAARRGGBB texels, released after the test.
  ITexture* MakeTexture(int width, int height, const std::vector<uint32_t>& texels) {
    ITexture* texture = device->CreateTexture(width, height);
    if (texture == nullptr) return nullptr;
    Fill(texture, texels);
    textures.push_back(texture);
    return texture;
  }

  void Forget(ITexture* texture) { textures.erase(std::find(textures.begin(), textures.end(), texture)); }

  // The pixel at window column x and row y from the top, as 0xAARRGGBB.
  uint32_t Pixel(int x, int y) {
    std::vector<uint8_t> rgba;
    if (!device->ReadPixels(x, y, 1, 1, rgba)) return 0;
    return (uint32_t(rgba[3]) << 24) | (uint32_t(rgba[0]) << 16) | (uint32_t(rgba[1]) << 8) | rgba[2];
  }
  uint32_t Rgb(int x, int y) { return Pixel(x, y) & 0x00FFFFFFu; }

  std::unique_ptr<IWindow> window;
  std::unique_ptr<CGLDevice> device;
  std::vector<ITexture*> textures;
};

TEST_F(GLDeviceTest, TexturedQuadShowsExactlyItsTexelsOnWholePixels) {
  const std::vector<uint32_t> texels = {0xFF123456u, 0xFF654321u, 0xFFABCDEFu, 0xFF0F1E2Du};
  ITexture* texture = MakeTexture(2, 2, texels);
  ASSERT_NE(texture, nullptr);
  Draw(*device, Quad{-2, -2, 2, 2}, texture);

  const int x = Column(-2), y = Row(-2);
  EXPECT_EQ(Pixel(x, y), texels[0]);
  EXPECT_EQ(Pixel(x + 1, y), texels[1]);
  EXPECT_EQ(Pixel(x, y + 1), texels[2]);
  EXPECT_EQ(Pixel(x + 1, y + 1), texels[3]);
  // Nothing spills onto the ring of pixels around it.
  for (int i = -1; i <= 2; ++i) {
    EXPECT_EQ(Pixel(x + i, y - 1), kBlack) << i;
    EXPECT_EQ(Pixel(x + i, y + 2), kBlack) << i;
    EXPECT_EQ(Pixel(x - 1, y + i), kBlack) << i;
    EXPECT_EQ(Pixel(x + 2, y + i), kBlack) << i;
  }
}

// Fragments are texel x vertex colour; without a texture the vertex colour alone shows. The
// scales differ per axis and are odd so that every edge lies on a pixel border.
TEST_F(GLDeviceTest, QuadShowsTexelTimesVertexColourUnderEachAxisScale) {
  struct Case {
    bool textured;
    uint32_t vertexColor;
    uint32_t expected;
  };
  const Case cases[] = {
      {false, 0xFF3366CCu, 0xFF3366CCu},
      {true, 0xFF8080FFu, 0xFF408040u},  // texel 0xFF80FF40
  };
  ITexture* texture = MakeTexture(2, 2, std::vector<uint32_t>(4, 0xFF80FF40u));
  ASSERT_NE(texture, nullptr);
  device->SetProjection(3, 5, kWidth, kHeight);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.textured ? "textured" : "untextured");
    device->Clear(kBlack);
    Quad quad{-5, -3, 10, 4, c.vertexColor};
    Draw(*device, quad, c.textured ? texture : nullptr);
    // x: 3 * (-4.5 .. 5.5) + 40 + 0.5 = 27 .. 57; y: 5 * (-2.5 .. 1.5) + 30 + 0.5 = 18 .. 38.
    for (auto [x, y] : {std::pair{27, 18}, {56, 18}, {27, 37}, {56, 37}, {40, 30}})
      EXPECT_TRUE(Near(Pixel(x, y), c.expected, 1)) << x << "," << y << ": " << std::hex << Pixel(x, y);
    for (auto [x, y] : {std::pair{26, 18}, {57, 18}, {27, 17}, {27, 38}}) EXPECT_EQ(Pixel(x, y), kBlack) << x << "," << y;
  }
}

TEST_F(GLDeviceTest, EachBlendFactorPairOnAKnownBackground) {
  // Background (0x40, 0x20, 0x80); source (0xC0, 0x80, 0x40) with alpha 0x80.
  struct Case {
    const char* name;
    BlendFactor source, destination;
    uint32_t expected;
  };
  const Case cases[] = {
      {"add", BlendFactor::SourceAlpha, BlendFactor::One, 0xA060A0u},                // s*a + d
      {"mod", BlendFactor::InverseDestinationColor, BlendFactor::One, 0xD090A0u},    // s*(1-d) + d
      {"screen", BlendFactor::DestinationColor, BlendFactor::One, 0x7030A0u},        // s*d + d
      {"normal", BlendFactor::SourceAlpha, BlendFactor::InverseSourceAlpha, 0x805060u},  // s*a + d*(1-a)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    device->Clear(0xFF402080u);
    device->SetBlend(c.source, c.destination);
    Draw(*device, Quad{-4, -4, 8, 8, 0x80C08040u}, nullptr);
    EXPECT_TRUE(Near(Rgb(Column(0), Row(0)), c.expected, 1)) << std::hex << Rgb(Column(0), Row(0));
    EXPECT_EQ(Rgb(Column(-5), Row(0)), 0x402080u) << "outside the quad";
  }
  // The preset brings back normal blending.
  device->Clear(0xFF402080u);
  device->Apply2DPreset();
  Draw(*device, Quad{-4, -4, 8, 8, 0x80C08040u}, nullptr);
  EXPECT_TRUE(Near(Rgb(Column(0), Row(0)), 0x805060u, 1));
}

TEST_F(GLDeviceTest, StencilMarkThenDrawOnlyInsideIt) {
  device->SetStencilEnabled(true);
  device->ClearStencil();
  // Marking: the test never passes, so nothing shows, and the fail operation writes 2.
  device->SetStencil(StencilCompare::Never, 2, StencilOperation::Replace, StencilOperation::Keep);
  Draw(*device, Quad{-10, -10, 10, 10, 0xFFFF0000u}, nullptr);
  EXPECT_EQ(Pixel(Column(-5), Row(-5)), kBlack) << "the marking quad is invisible";

  // Drawing: 1 < stored passes only inside the mark; outside, the failing pixels get 1.
  device->SetStencil(StencilCompare::Less, 1, StencilOperation::Replace, StencilOperation::Keep);
  for (uint32_t color : {0xFF00FF00u, 0xFF0000FFu}) {
    Draw(*device, FullScreen(color), nullptr);
    EXPECT_EQ(Pixel(Column(-10), Row(-10)), color);
    EXPECT_EQ(Pixel(Column(-1), Row(-1)), color);
    EXPECT_EQ(Pixel(Column(-11), Row(-5)), kBlack);
    EXPECT_EQ(Pixel(Column(0), Row(-5)), kBlack);
    EXPECT_EQ(Pixel(Column(-5), Row(-11)), kBlack);
    EXPECT_EQ(Pixel(Column(-5), Row(0)), kBlack);
    EXPECT_EQ(Pixel(0, 0), kBlack);
    EXPECT_EQ(Pixel(kWidth - 1, kHeight - 1), kBlack);
  }

  // Clearing the stencil removes the mark.
  device->ClearStencil();
  Draw(*device, FullScreen(0xFFFFFFFFu), nullptr);
  EXPECT_EQ(Pixel(Column(-5), Row(-5)), 0xFF0000FFu);
  // With the test off everything is drawn.
  device->SetStencilEnabled(false);
  Draw(*device, FullScreen(0xFFFFFFFFu), nullptr);
  EXPECT_EQ(Pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(kWidth - 1, kHeight - 1), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(Column(-5), Row(-5)), 0xFFFFFFFFu);
}

TEST_F(GLDeviceTest, AMarkWithEdgesOnPixelCentresTakesTheCentresOnItsTopAndLeftEdges) {
  // The screen mask and a list's clip are marked with quads whose edges lie on pixel centres (no
  // +0.5): a centre on the top or left edge is inside, one on the bottom or right edge outside,
  // so that a mask of the window's size takes every pixel and two masks side by side share none.
  auto mark = [&](float left, float top, float right, float bottom) {
    device->Clear(kBlack);
    device->SetStencilEnabled(true);
    device->SetStencil(StencilCompare::Never, 2, StencilOperation::Replace, StencilOperation::Keep);
    const Vertex vertices[4] = {{left, top, 0, kBlack, 0, 0},
                                {right, top, 0, kBlack, 1, 0},
                                {left, bottom, 0, kBlack, 0, 1},
                                {right, bottom, 0, kBlack, 1, 1}};
    const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    device->DrawIndexed(vertices, 4, indices, 6, nullptr);
    device->SetStencil(StencilCompare::Less, 1, StencilOperation::Replace, StencilOperation::Keep);
    Draw(*device, FullScreen(0xFFFFFFFFu), nullptr);
  };
  mark(-kWidth / 2.0f, -kHeight / 2.0f, kWidth / 2.0f, kHeight / 2.0f);
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{kWidth - 1, 0}, std::pair{0, kHeight - 1},
                             std::pair{kWidth - 1, kHeight - 1}, std::pair{kWidth / 2, kHeight / 2}})
    EXPECT_EQ(Pixel(x, y), 0xFFFFFFFFu) << "the window's mask at " << x << "," << y;

  // Design (-10, -10) to (0, 0): the centres of window columns and rows W/2 - 10 to W/2 - 1.
  mark(-10, -10, 0, 0);
  const int first = kWidth / 2 - 10, last = kWidth / 2 - 1, top = kHeight / 2 - 10, bottom = kHeight / 2 - 1;
  EXPECT_EQ(Pixel(first, top), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(last, bottom), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(first - 1, top + 5), kBlack);
  EXPECT_EQ(Pixel(last + 1, top + 5), kBlack);
  EXPECT_EQ(Pixel(first + 5, top - 1), kBlack);
  EXPECT_EQ(Pixel(first + 5, bottom + 1), kBlack);
  device->SetStencilEnabled(false);
}

TEST_F(GLDeviceTest, SamplerWrapRepeatsTheTextureAndClampStretchesItsEdge) {
  const uint32_t a = 0xFF102030u, b = 0xFF405060u, c = 0xFF708090u, d = 0xFFA0B0C0u;
  ITexture* texture = MakeTexture(2, 2, {a, b, c, d});
  ASSERT_NE(texture, nullptr);
  struct Case {
    const char* name;
    bool wrap;
    bool presetAfter;
    uint32_t top[4];
    uint32_t bottom[4];
  };
  const Case cases[] = {
      {"wrap", true, false, {a, b, a, b}, {c, d, c, d}},
      {"clamp", false, false, {a, b, b, b}, {c, d, d, d}},
      {"preset clamps", true, true, {a, b, b, b}, {c, d, d, d}},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    device->Clear(kBlack);
    device->SetSamplerWrap(cs.wrap);
    if (cs.presetAfter) device->Apply2DPreset();
    // Four pixels wide with u from 0 to 2: pixel centres sample texel centres 0, 1, 2, 3.
    Quad quad{-2, -1, 4, 2};
    quad.u1 = 2;
    Draw(*device, quad, texture);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(Pixel(Column(-2) + i, Row(-1)), cs.top[i]) << i;
      EXPECT_EQ(Pixel(Column(-2) + i, Row(-1) + 1), cs.bottom[i]) << i;
    }
  }
}

TEST_F(GLDeviceTest, ChangedPixelsShowAtTheNextDraw) {
  ITexture* texture = MakeTexture(2, 2, std::vector<uint32_t>(4, 0xFF112233u));
  ASSERT_NE(texture, nullptr);
  Draw(*device, Quad{0, 0, 2, 2}, texture);
  EXPECT_EQ(Pixel(Column(0), Row(0)), 0xFF112233u);

  Fill(texture, {0xFF445566u, 0xFF778899u, 0xFFAABBCCu, 0xFFDDEEFFu});
  Draw(*device, Quad{0, 0, 2, 2}, texture);
  EXPECT_EQ(Pixel(Column(0), Row(0)), 0xFF445566u);
  EXPECT_EQ(Pixel(Column(1), Row(1)), 0xFFDDEEFFu);
  EXPECT_EQ(device->GetTextureObjectCount(), 1) << "updated in place";
}

TEST_F(GLDeviceTest, TextureMadeAndFilledOnAnotherThreadIsDrawn) {
  ITexture* texture = nullptr;
  std::thread loader([&] {
    texture = device->CreateTexture(2, 2);
    if (texture) Fill(texture, {0xFF010203u, 0xFF040506u, 0xFF070809u, 0xFF0A0B0Cu});
    // Drawing calls from a thread without the context do nothing.
    device->Clear(0xFFFFFFFFu);
    Draw(*device, FullScreen(0xFFFFFFFFu), nullptr);
  });
  loader.join();
  ASSERT_NE(texture, nullptr);
  textures.push_back(texture);
  EXPECT_EQ(Pixel(0, 0), kBlack);
  EXPECT_EQ(device->GetTextureObjectCount(), 0) << "nothing uploaded before the first draw";

  Draw(*device, Quad{0, 0, 2, 2}, texture);
  EXPECT_EQ(Pixel(Column(0), Row(0)), 0xFF010203u);
  EXPECT_EQ(Pixel(Column(1), Row(1)), 0xFF0A0B0Cu);
  EXPECT_EQ(device->GetTextureObjectCount(), 1);
}

TEST_F(GLDeviceTest, TextureReleasedOnAnotherThreadIsFreedByTheNextMainThreadCall) {
  ITexture* drawn = MakeTexture(2, 2, std::vector<uint32_t>(4, 0xFF336699u));
  ITexture* neverDrawn = MakeTexture(2, 2, std::vector<uint32_t>(4, 0xFF336699u));
  ASSERT_NE(drawn, nullptr);
  ASSERT_NE(neverDrawn, nullptr);
  Draw(*device, Quad{0, 0, 2, 2}, drawn);
  ASSERT_EQ(device->GetTextureObjectCount(), 1);
  Forget(drawn);
  Forget(neverDrawn);

  std::thread loader([&] {
    device->ReleaseTexture(drawn);
    device->ReleaseTexture(neverDrawn);
  });
  loader.join();
  EXPECT_EQ(device->GetTextureObjectCount(), 1) << "queued, not deleted on the other thread";
  device->Clear(kBlack);
  EXPECT_EQ(device->GetTextureObjectCount(), 0);

  // On the main thread the object goes at once.
  ITexture* texture = MakeTexture(2, 2, std::vector<uint32_t>(4, 0xFF336699u));
  Draw(*device, Quad{0, 0, 2, 2}, texture);
  ASSERT_EQ(device->GetTextureObjectCount(), 1);
  Forget(texture);
  device->ReleaseTexture(texture);
  EXPECT_EQ(device->GetTextureObjectCount(), 0);
}

TEST_F(GLDeviceTest, TextureSizesBeyondTheLimitAreRefused) {
  const int max = device->GetMaxTextureSize();
  EXPECT_GE(max, 2048);
  for (auto [w, h] : {std::pair{0, 4}, {4, 0}, {-1, 4}, {max + 1, 1}, {1, max + 1}})
    EXPECT_EQ(device->CreateTexture(w, h), nullptr) << w << "x" << h;
  ITexture* texture = device->CreateTexture(max, 1);
  ASSERT_NE(texture, nullptr);
  textures.push_back(texture);
  EXPECT_EQ(texture->GetWidth(), max);
  EXPECT_EQ(texture->GetPixels()[max * 4 - 1], 0) << "zeroed";
}

TEST_F(GLDeviceTest, DeviceOutlivingItsContextDoesNothingAndResetInANewOneDrawsAgain) {
  const uint32_t texel = 0xFF2468ACu;
  ITexture* texture = MakeTexture(2, 2, std::vector<uint32_t>(4, texel));
  Draw(*device, Quad{0, 0, 2, 2}, texture);
  ASSERT_EQ(device->GetTextureObjectCount(), 1);

  window.reset();
  EXPECT_TRUE(device->IsLost());
  std::vector<uint8_t> rgba;
  EXPECT_FALSE(device->ReadPixels(0, 0, 1, 1, rgba));
  device->Clear(kBlack);
  device->Apply2DPreset();
  Draw(*device, Quad{0, 0, 2, 2}, texture);
  device->Present();

  ASSERT_TRUE(OpenWindow()) << window->GetLastError();
  ASSERT_TRUE(device->Reset(kWidth, kHeight));
  EXPECT_FALSE(device->IsLost());
  device->Clear(kBlack);
  // The picture's copy went with its first upload: the new context gets clear pixels in its place,
  // never stale memory, until its owner fills it again.
  Draw(*device, Quad{0, 0, 2, 2}, texture);
  EXPECT_EQ(Pixel(Column(0), Row(0)), kBlack);
  EXPECT_TRUE(texture->IsOpaque(1, 1)) << "the opacity outlives the context";
  Fill(texture, std::vector<uint32_t>(4, texel));
  Draw(*device, Quad{0, 0, 2, 2}, texture);
  EXPECT_EQ(Pixel(Column(0), Row(0)), texel);
  EXPECT_EQ(device->GetTextureObjectCount(), 1);
}

// A picture is filled once: after its upload only its opacity stays on the CPU side, and it draws
// and answers hit tests as before. A texture filled again keeps its copy for the refills to come.
TEST_F(GLDeviceTest, UploadedPictureKeepsOnlyItsOpacity) {
  const struct {
    const char* name;
    std::vector<uint32_t> texels;  // 3 x 2
  } pictures[] = {
      {"mixed", {0x00FFFFFFu, 0x01102030u, 0xFF405060u, 0x80708090u, 0x00000000u, 0xFFFFFFFFu}},
      {"opaque", std::vector<uint32_t>(6, 0xFF336699u)},
      {"clear", std::vector<uint32_t>(6, 0x00336699u)},
  };
  for (const auto& picture : pictures) {
    SCOPED_TRACE(picture.name);
    ITexture* texture = MakeTexture(3, 2, picture.texels);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetHeldBytes(), 24u) << "the copy until the upload";
    EXPECT_FALSE(texture->IsFullyOpaque(0, 0, 1, 1)) << "not known before the upload";
    device->Clear(kBlack);
    Draw(*device, Quad{0, 0, 3, 2}, texture);
    EXPECT_EQ(texture->GetPixels(), nullptr);
    EXPECT_LT(texture->GetHeldBytes(), 24u);
    for (int y = -1; y <= 2; ++y) {
      for (int x = -1; x <= 3; ++x) {
        const bool inside = x >= 0 && y >= 0 && x < 3 && y < 2;
        const bool opaque = inside && (picture.texels[static_cast<size_t>(y) * 3 + x] >> 24) != 0;
        EXPECT_EQ(texture->IsOpaque(x, y), opaque) << x << "," << y;
        const bool full = inside && (picture.texels[static_cast<size_t>(y) * 3 + x] >> 24) == 0xFF;
        EXPECT_EQ(texture->IsFullyOpaque(x, y, x + 1, y + 1), full) << x << "," << y;
      }
    }
    const bool whole = std::all_of(picture.texels.begin(), picture.texels.end(), [](uint32_t t) { return t >> 24 == 0xFF; });
    EXPECT_EQ(texture->IsFullyOpaque(0, 0, 3, 2), whole);
    EXPECT_FALSE(texture->IsFullyOpaque(0, 0, 4, 2)) << "beyond the picture";
    const uint32_t corner = picture.texels[5];
    if (corner >> 24 == 0xFF) {
      EXPECT_EQ(Pixel(Column(2), Row(1)), corner) << "drawn from the upload";
    }
  }

  ITexture* refilled = MakeTexture(2, 2, std::vector<uint32_t>(4, 0xFF112233u));
  Draw(*device, Quad{0, 0, 2, 2}, refilled);
  EXPECT_TRUE(refilled->IsFullyOpaque(0, 0, 2, 2));
  Fill(refilled, std::vector<uint32_t>(4, 0x00445566u));
  EXPECT_NE(refilled->GetPixels(), nullptr) << "zeroed pixels to fill";
  EXPECT_FALSE(refilled->IsFullyOpaque(0, 0, 1, 1)) << "the first fill's opacity is not the refill's";
  Draw(*device, Quad{0, 0, 2, 2}, refilled);
  ASSERT_NE(refilled->GetPixels(), nullptr) << "kept after the second fill";
  EXPECT_FALSE(refilled->IsOpaque(0, 0));
  // A refill is known opaque only when its filler says so, until the next fill.
  refilled->Lock();
  refilled->MarkFullyOpaque();
  Fill(refilled, std::vector<uint32_t>(4, 0xFF778899u));
  EXPECT_FALSE(refilled->IsFullyOpaque(0, 0, 2, 2));
  std::memset(refilled->Lock(), 0xFF, 16);
  refilled->MarkFullyOpaque();
  refilled->Unlock();
  EXPECT_TRUE(refilled->IsFullyOpaque(0, 0, 2, 2));
  Fill(refilled, std::vector<uint32_t>(4, 0xFF778899u));
  Draw(*device, Quad{0, 0, 2, 2}, refilled);
  EXPECT_EQ(Pixel(Column(1), Row(1)), 0xFF778899u);
  EXPECT_TRUE(refilled->IsOpaque(1, 1));
}

// The fully opaque plane answers for whole rectangles, rows crossing its 64-bit words, and holds
// nothing of its own when no pixel lies between clear and opaque.
TEST(OpacityBits, FullyOpaqueRectanglesAcrossWordsAndRows) {
  // 70 x 3, opaque but for a soft pixel at (66, 1) and a clear one at (2, 2).
  std::vector<uint32_t> texels(70 * 3, 0xFF000000u);
  texels[70 + 66] = 0x80000000u;
  texels[140 + 2] = 0x00000000u;
  COpacityBits bits;
  bits.Build(reinterpret_cast<const uint8_t*>(texels.data()), 70, 3);
  const struct {
    int fromX, fromY, toX, toY;
    bool full;
  } rects[] = {
      {0, 0, 70, 1, true},   {0, 0, 70, 2, false}, {60, 1, 66, 2, true},  {60, 1, 67, 2, false},
      {67, 0, 70, 3, true},  {3, 0, 66, 3, true},  {2, 2, 3, 3, false},   {0, 0, 71, 1, false},
      {5, 1, 5, 2, false},
  };
  for (const auto& r : rects)
    EXPECT_EQ(bits.IsFull(r.fromX, r.fromY, r.toX, r.toY), r.full) << r.fromX << "," << r.fromY << " to " << r.toX << "," << r.toY;
  EXPECT_TRUE(bits.IsSet(66, 1));
  EXPECT_FALSE(bits.IsSet(2, 2));
  const size_t twoPlanes = bits.GetHeldBytes();

  texels[70 + 66] = 0xFF000000u;
  bits.Build(reinterpret_cast<const uint8_t*>(texels.data()), 70, 3);
  EXPECT_EQ(bits.GetHeldBytes() * 2, twoPlanes) << "one plane serves both";
  EXPECT_TRUE(bits.IsFull(60, 1, 70, 2));
  EXPECT_FALSE(bits.IsFull(0, 2, 3, 3));
}

// A mode switch resets the device for the new size before the window takes that size: the
// viewport is the size asked for, in place for the next frame, not the size the window had when
// the device was reset.
TEST_F(GLDeviceTest, ViewportIsTheSizeAskedForThoughTheWindowTookItAfterTheReset) {
  const int width = kWidth / 2, height = kHeight / 2;
  const uint32_t green = 0xFF20C040u;
  ASSERT_TRUE(device->Reset(width, height));
  device->SetProjection(1, 1, width, height);
  window->SetFullscreen(false, width, height);
  device->Clear(kBlack);
  // The upper left quarter of the visible area, and a little more.
  Draw(*device, Quad{-width / 2.0f - 1, -height / 2.0f - 1, width / 2.0f + 1, height / 2.0f + 1, green}, nullptr);
  EXPECT_EQ(Pixel(2, 2), green);
  EXPECT_EQ(Pixel(width / 2 - 2, height / 2 - 2), green);
  EXPECT_EQ(Pixel(width / 2 + 3, 2), kBlack) << "drawn for a wider viewport";
  EXPECT_EQ(Pixel(2, height / 2 + 3), kBlack) << "drawn for a taller viewport";
}

// Without any context (a fresh thread has none) the device makes no GL call at all.
TEST(GLDeviceWithoutContext, EveryCallIsANoOpAndTexturesLiveOnTheCpuSide) {
  std::thread worker([] {
    CGLDevice device;
    EXPECT_FALSE(device.Create(kWidth, kHeight));
    EXPECT_FALSE(device.Reset(kWidth, kHeight));
    EXPECT_TRUE(device.IsLost());
    EXPECT_EQ(device.GetMaxTextureSize(), 2048);
    device.SetProjection(1, 1, kWidth, kHeight);
    device.Apply2DPreset();
    device.SetBlend(BlendFactor::One, BlendFactor::One);
    device.SetSamplerWrap(true);
    device.SetStencilEnabled(true);
    device.ClearStencil();
    device.SetStencil(StencilCompare::Never, 2, StencilOperation::Replace, StencilOperation::Keep);
    device.Clear(kBlack);
    ITexture* texture = device.CreateTexture(3, 2);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetHeight(), 2);
    Fill(texture, std::vector<uint32_t>(6, 0xFFFFFFFFu));
    EXPECT_EQ(texture->GetPixels()[23], 0xFF);
    Draw(device, FullScreen(0xFFFFFFFFu), texture);
    device.Present();
    std::vector<uint8_t> rgba;
    EXPECT_FALSE(device.ReadPixels(0, 0, 1, 1, rgba));
    device.ReleaseTexture(texture);
    device.ReleaseTexture(nullptr);
  });
  worker.join();
}

}  // namespace
