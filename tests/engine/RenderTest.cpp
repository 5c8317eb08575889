#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "support/FakeServices.h"
#include "support/TestApplication.h"
#include "ZEP/Render.h"
#include "ZEP/RenderMutex.h"
#include "platform/Device.h"
#include "platform/GLDevice.h"
#include "platform/RecordingDevice.h"
#include "platform/Window.h"
#include "support/Skips.h"

using namespace ZEP;
using platform::BlendFactor;
using platform::CRecordingDevice;
using platform::DeviceCall;
using platform::StencilCompare;
using platform::StencilOperation;

namespace {

// An axis-aligned quad of four vertices with the engine's index order.
void MakeQuad(CMesh& mesh, float left, float top, float right, float bottom, uint32_t color = 0xFFFFFFFF) {
  mesh.Allocate(4, 6);
  const uint16_t order[6] = {0, 1, 2, 3, 2, 1};
  std::copy(order, order + 6, mesh.Indices.begin());
  const float xs[4] = {left, right, left, right};
  const float ys[4] = {top, top, bottom, bottom};
  for (int k = 0; k < 4; ++k) {
    mesh.Vertices[k].x = xs[k];
    mesh.Vertices[k].y = ys[k];
    mesh.Vertices[k].color = color;
  }
}

// A renderer on the recording device, in a 1024 x 768 window (one pixel per design unit), inside
// a frame that has begun.
class RenderBatching : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!g_RenderMutex) g_RenderMutex = new std::mutex;
    app = zeptest::MakeTestApplication();
    zeptest::SetWindowSize(app, 1024, 768);
    auto recording = std::make_unique<CRecordingDevice>();
    device = recording.get();
    device->KeepGeometry = true;
    app->Renderer.SetDevice(std::move(recording));
    app->Renderer.CreateDirect3D();
    ASSERT_TRUE(app->Renderer.HasDevice());
    first.Texture = device->CreateTexture(4, 4);
    second.Texture = device->CreateTexture(4, 4);
    MakeQuad(quad, 0, 0, 10, 10);
    device->ClearRecords();
    render().BeginFrame();
  }

  CRender& render() { return app->Renderer; }
  // Ends the frame and gives the draws it made.
  const std::vector<platform::RecordedDraw>& EndFrame() {
    render().EndFrame();
    return device->Draws;
  }
  // Draws the mesh alone in a frame, in the blend mode and addressing set, and tells whether its
  // draw blended.
  bool BlendsAlone(TextureRecord* record, CMesh& mesh) {
    device->ClearRecords();
    render().BeginFrame();
    render().AddMesh(record, mesh);
    const auto& draws = EndFrame();
    EXPECT_EQ(draws.size(), 1u);
    return !draws.empty() && draws[0].State.Blending;
  }
  const platform::RecordedVertex& VertexOf(const platform::RecordedDraw& draw, int k) {
    return device->Vertices[draw.FirstVertex + k];
  }

  CGameApplication* app = nullptr;
  CRecordingDevice* device = nullptr;
  TextureRecord first, second;
  CMesh quad;
};

TEST_F(RenderBatching, MeshesOfOneTextureShareADraw) {
  render().AddMesh(&first, quad);
  render().AddMesh(&first, quad);
  const auto& draws = EndFrame();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].VertexCount, 8);
  EXPECT_EQ(draws[0].IndexCount, 12) << "4 triangles";
  EXPECT_EQ(draws[0].Texture, first.Texture);
  // The second quad's indices point at its own vertices.
  const std::vector<uint16_t> indices(device->Indices.begin(), device->Indices.end());
  EXPECT_EQ(indices, (std::vector<uint16_t>{0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5}));
  EXPECT_EQ(render().GetDrawCallCount(), 1);
  EXPECT_EQ(render().GetTriangleCount(), 4);

  // A texture change starts a new batch; no record and a record without texture are the same
  // "no texture".
  device->ClearRecords();
  render().BeginFrame();
  TextureRecord empty;
  render().AddMesh(&first, quad);
  render().AddMesh(&second, quad);
  render().AddMesh(nullptr, quad);
  render().AddMesh(&empty, quad);
  const auto& split = EndFrame();
  ASSERT_EQ(split.size(), 3u);
  EXPECT_EQ(split[0].Texture, first.Texture);
  EXPECT_EQ(split[1].Texture, second.Texture);
  EXPECT_EQ(split[2].Texture, nullptr);
  EXPECT_EQ(split[2].IndexCount, 12);
  EXPECT_EQ(render().GetDrawCallCount(), 3);
  EXPECT_EQ(render().GetTriangleCount(), 8);

  // A new frame starts its counters again.
  render().BeginFrame();
  EXPECT_EQ(render().GetDrawCallCount(), 0);
  EXPECT_EQ(render().GetTriangleCount(), 0);
}

TEST_F(RenderBatching, FullArraysSplitTenThousandQuadsInto9999AndOne) {
  for (int n = 0; n < 10000; ++n) render().AddMesh(&first, quad);
  const auto& draws = EndFrame();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].VertexCount, 9999 * 4);
  EXPECT_EQ(draws[0].IndexCount, 9999 * 6);
  EXPECT_EQ(draws[1].VertexCount, 4);
  EXPECT_EQ(draws[1].IndexCount, 6);
  // The second batch's indices start from its own first vertex again.
  EXPECT_EQ(device->Indices[draws[1].FirstIndex + 3], 3);
  EXPECT_EQ(render().GetTriangleCount(), 20000);
}

// The batch arrays grow while a batch is being gathered; what they held before stays in place.
TEST_F(RenderBatching, ABatchThatOutgrowsItsArraysKeepsEveryQuad) {
  constexpr int kQuads = 3000;  // 12000 vertices: the arrays grow several times on the way
  CMesh numbered;
  for (int n = 0; n < kQuads; ++n) {
    MakeQuad(numbered, static_cast<float>(n), 0, static_cast<float>(n) + 1, 1);
    render().AddMesh(&first, numbered);
  }
  const auto& draws = EndFrame();
  ASSERT_EQ(draws.size(), 1u);
  ASSERT_EQ(draws[0].VertexCount, kQuads * 4);
  ASSERT_EQ(draws[0].IndexCount, kQuads * 6);
  const uint16_t order[6] = {0, 1, 2, 3, 2, 1};
  int wrong = 0;
  for (int n = 0; n < kQuads; ++n) {
    wrong += VertexOf(draws[0], n * 4).x != static_cast<float>(n);
    wrong += VertexOf(draws[0], n * 4 + 3).x != static_cast<float>(n) + 1;
    for (int k = 0; k < 6; ++k) wrong += device->Indices[draws[0].FirstIndex + n * 6 + k] != n * 4 + order[k];
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(RenderBatching, MeshesThatCanNeverFitAreRefusedAndTheBatchGoesOn) {
  struct Case { int vertices, indices; bool drawn; };
  for (const Case& c : {Case{60000, 6, false}, Case{4, 60000, false}, Case{59999, 6, true}}) {
    SCOPED_TRACE(std::to_string(c.vertices) + " vertices, " + std::to_string(c.indices) + " indices");
    device->ClearRecords();
    render().BeginFrame();
    CMesh big;
    big.Allocate(c.vertices, c.indices);
    for (int k = 0; k < 3; ++k) big.Indices[k] = static_cast<uint16_t>(k);
    render().AddMesh(&first, quad);
    render().AddMesh(&first, big);  // returns: no endless retry
    render().AddMesh(&first, quad);
    const auto& draws = EndFrame();
    if (c.drawn) {
      // The big mesh fits only in a batch of its own.
      ASSERT_EQ(draws.size(), 3u);
      EXPECT_EQ(draws[0].VertexCount, 4);
      EXPECT_EQ(draws[1].VertexCount, 59999);
      EXPECT_EQ(draws[2].VertexCount, 4);
    } else {
      ASSERT_EQ(draws.size(), 1u);
      EXPECT_EQ(draws[0].VertexCount, 8);
    }
  }
}

TEST_F(RenderBatching, BlendModesSplitOnlyOnChangeAndSetTheirFactors) {
  render().AddMesh(&first, quad);
  render().SetBlendMode(BlendMode_Add);
  render().AddMesh(&first, quad);
  render().SetBlendMode(BlendMode_Add);
  render().AddMesh(&first, quad);
  const auto& draws = EndFrame();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].State.Source, BlendFactor::SourceAlpha);
  EXPECT_EQ(draws[0].State.Destination, BlendFactor::InverseSourceAlpha);
  EXPECT_EQ(draws[1].IndexCount, 12);
  EXPECT_EQ(device->CountCalls(DeviceCall::Blend), 1);

  struct Case { BlendMode mode; BlendFactor source, destination; };
  const Case cases[] = {{BlendMode_Mod, BlendFactor::InverseDestinationColor, BlendFactor::One},
                        {BlendMode_Screen, BlendFactor::DestinationColor, BlendFactor::One},
                        {BlendMode_Normal, BlendFactor::SourceAlpha, BlendFactor::InverseSourceAlpha},
                        {BlendMode_Add, BlendFactor::SourceAlpha, BlendFactor::One},
                        // An unknown mode only draws the batch; the factors stay.
                        {static_cast<BlendMode>(7), BlendFactor::SourceAlpha, BlendFactor::One}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    device->ClearRecords();
    render().BeginFrame();
    render().SetBlendMode(c.mode);
    render().AddMesh(&first, quad);
    const auto& one = EndFrame();
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].State.Source, c.source);
    EXPECT_EQ(one[0].State.Destination, c.destination);
  }

  // Normal blending set directly is remembered: asking for Add afterwards sets Add again.
  render().SetBlendMode(BlendMode_Add);
  device->ClearRecords();
  render().BeginFrame();
  render().AddMesh(&first, quad);
  render().SetNormalBlend();
  render().AddMesh(&first, quad);
  render().SetBlendMode(BlendMode_Add);
  render().AddMesh(&first, quad);
  const auto& direct = EndFrame();
  ASSERT_EQ(direct.size(), 3u);
  EXPECT_EQ(direct[0].State.Destination, BlendFactor::One);
  EXPECT_EQ(direct[1].State.Destination, BlendFactor::InverseSourceAlpha);
  EXPECT_EQ(direct[2].State.Destination, BlendFactor::One);
}

TEST(RenderBlendNames, LayoutNamesMapToModes) {
  struct Case { const char* name; BlendMode mode; };
  for (const Case& c : {Case{"add", BlendMode_Add}, Case{"mod", BlendMode_Mod}, Case{"screen", BlendMode_Screen},
                        Case{"normal", BlendMode_Normal}, Case{"Add", BlendMode_Normal}, Case{"", BlendMode_Normal}})
    EXPECT_EQ(ParseBlendMode(c.name), c.mode) << '"' << c.name << '"';
}

TEST_F(RenderBatching, BatchLimitHidesLaterBatchesOnlyWithCheats) {
  struct Case { bool cheats; int limit; size_t drawsPerFrame; };
  const Case cases[] = {{true, 0, 0}, {true, 2, 2}, {true, -1, 3}, {false, 0, 3}, {false, 2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cheats ? "cheats, " : "no cheats, ") + "limit " + std::to_string(c.limit));
    zeptest::ParseConfig(app, c.cheats ? R"(<element id="cheats" type="bool" value="true"/>)" : "");
    // The flag is read at the end of a device creation or reset.
    render().CreateDevice();
    EXPECT_EQ(render().DeveloperFlag, c.cheats);
    app->SetBatchLimit(c.limit);
    for (int frame = 0; frame < 2; ++frame) {
      device->ClearRecords();
      render().BeginFrame();
      render().AddMesh(&first, quad);
      render().AddMesh(&second, quad);
      render().AddMesh(&first, quad);
      const auto& draws = EndFrame();
      ASSERT_EQ(draws.size(), c.drawsPerFrame) << "frame " << frame;
      if (!draws.empty()) {
        EXPECT_EQ(draws[0].Texture, first.Texture) << "the first batches are the ones kept";
      }
      // Hidden batches still count as draw calls for the overlay.
      EXPECT_EQ(render().GetDrawCallCount(), 3);
    }
  }
}

TEST_F(RenderBatching, ResetSetsProjectionAndTheStateSetBeforeTheFirstBatch) {
  bool presetWhenRestored = false;
  app->SetRenderChangeHandler([&](RenderChangeType type) {
    if (type == RenderChangeType_Restored) presetWhenRestored = device->CountCalls(DeviceCall::Preset) == 1;
  });
  render().SetBlendMode(BlendMode_Add);
  render().SetWrap(true);
  EXPECT_TRUE(device->State.Wrap);
  device->ClearRecords();
  device->State = platform::DeviceState();  // what a fresh context would have

  app->Environment.UpdateViewport(Vector(640, 600, 0), app->CurrentSize);
  render().CreateDevice();
  EXPECT_TRUE(presetWhenRestored);
  EXPECT_EQ(device->Calls, (std::vector<DeviceCall>{DeviceCall::Reset, DeviceCall::Preset, DeviceCall::Projection}));
  EXPECT_FLOAT_EQ(device->State.ScaleX, 0.625f);
  EXPECT_FLOAT_EQ(device->State.ScaleY, 0.625f);
  EXPECT_EQ(device->State.Width, 640);
  EXPECT_EQ(device->State.Height, 600);
  const Matrix4& wvp = render().GetTransformMatrix();
  EXPECT_FLOAT_EQ(wvp.m[0][0], 2.0f * 0.625f / 640.0f);
  EXPECT_FLOAT_EQ(wvp.m[1][1], -2.0f * 0.625f / 600.0f);
  EXPECT_FLOAT_EQ(wvp.m[2][2], 1.0f);
  EXPECT_FLOAT_EQ(wvp.m[3][3], 1.0f);

  // The first batch is drawn with the state set and counted once; the remembered blend mode and
  // addressing follow the state set, so asking for them again takes effect.
  device->ClearRecords();
  render().BeginFrame();
  EXPECT_EQ(render().GetBlendMode(), BlendMode_Normal);
  EXPECT_FALSE(render().GetWrap());
  render().AddMesh(&first, quad);
  render().SetBlendMode(BlendMode_Add);
  render().SetWrap(true);
  render().AddMesh(&first, quad);
  const auto& draws = EndFrame();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_TRUE(draws[0].State.Blending);
  EXPECT_EQ(draws[0].State.Destination, BlendFactor::InverseSourceAlpha);
  EXPECT_FALSE(draws[0].State.Wrap);
  EXPECT_EQ(draws[1].State.Destination, BlendFactor::One);
  EXPECT_TRUE(draws[1].State.Wrap);
  EXPECT_EQ(render().GetDrawCallCount(), 2);
  EXPECT_EQ(device->CountCalls(DeviceCall::Preset), 0) << "the state set is not applied again in the frame";
}

TEST_F(RenderBatching, WrapAndForgettingTheTextureSplitBatches) {
  render().AddMesh(&first, quad);
  render().SetWrap(true);
  render().SetWrap(true);
  render().AddMesh(&first, quad);
  render().ForgetTexture();
  render().AddMesh(&first, quad);
  render().SetWrap(false);
  render().AddMesh(&first, quad);
  const auto& draws = EndFrame();
  ASSERT_EQ(draws.size(), 4u);
  EXPECT_FALSE(draws[0].State.Wrap);
  EXPECT_TRUE(draws[1].State.Wrap);
  EXPECT_TRUE(draws[2].State.Wrap);
  EXPECT_FALSE(draws[3].State.Wrap);
  EXPECT_EQ(device->CountCalls(DeviceCall::SamplerWrap), 2);
}

TEST_F(RenderBatching, StencilOperationsSplitBatchesAndSetTheMask) {
  render().AddMesh(&first, quad);
  BeginStencilMask();
  render().AddMesh(&first, quad);
  ApplyStencilMask();
  render().AddMesh(&first, quad);
  EndStencilMask();
  render().AddMesh(&first, quad);
  const auto& draws = EndFrame();
  ASSERT_EQ(draws.size(), 4u);
  EXPECT_FALSE(draws[0].State.StencilEnabled);
  const platform::DeviceState& marking = draws[1].State;
  EXPECT_TRUE(marking.StencilEnabled);
  EXPECT_EQ(marking.Compare, StencilCompare::Never);
  EXPECT_EQ(marking.Reference, 2);
  EXPECT_EQ(marking.OnFail, StencilOperation::Replace);
  EXPECT_EQ(marking.OnPass, StencilOperation::Keep);
  const platform::DeviceState& masked = draws[2].State;
  EXPECT_TRUE(masked.StencilEnabled);
  EXPECT_EQ(masked.Compare, StencilCompare::Less);
  EXPECT_EQ(masked.Reference, 1);
  EXPECT_EQ(masked.OnFail, StencilOperation::Replace);
  EXPECT_EQ(masked.OnPass, StencilOperation::Keep);
  EXPECT_FALSE(draws[3].State.StencilEnabled);
  EXPECT_EQ(device->StencilClears, 1);
}

TEST_F(RenderBatching, TransformedQuadIsCentredOnTheWorldPositionWithTheFallbackTexture) {
  Transform parent;
  parent.Position = Vector(100, 0, 0);
  Transform child;
  child.Position = Vector(10, 20, 0);
  child.Scale = Vector(3, 3, 1);  // not used
  child.Rotation = 1.0f;          // not used
  child.Parent = &parent;
  CMesh mesh;
  mesh.MakeScreenQuad();
  DrawTransformedQuad(mesh, child, Vector(40, 30, 0));
  const auto& draws = EndFrame();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].Texture, app->TextureManager->GetFallbackTexture()->Texture);
  const float expected[4][2] = {{90, 5}, {130, 5}, {90, 35}, {130, 35}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(VertexOf(draws[0], k).x, expected[k][0]) << "vertex " << k;
    EXPECT_FLOAT_EQ(VertexOf(draws[0], k).y, expected[k][1]) << "vertex " << k;
    EXPECT_EQ(VertexOf(draws[0], k).color, 0xFF000000u) << "the mesh keeps its colours";
  }
}

TEST_F(RenderBatching, LinesAreUntexturedQuadsAroundTheSegmentWithNormalBlending) {
  struct Case { float width, x1, y1, x2, y2; float corners[4][2]; };
  const Case cases[] = {
      // Horizontal, width 1: covers y from -1 to 1.
      {1, 0, 0, 10, 0, {{0, 1}, {0, -1}, {10, 1}, {10, -1}}},
      // Right to left flips the side.
      {1, 10, 0, 0, 0, {{10, -1}, {10, 1}, {0, -1}, {0, 1}}},
      // Vertical downwards, width 2.
      {2, 0, 0, 0, 10, {{-2, 0}, {2, 0}, {-2, 10}, {2, 10}}},
      // A point: a dy of 0 counts as negative.
      {1, 5, 5, 5, 5, {{6, 5}, {4, 5}, {6, 5}, {4, 5}}},
      // Diagonal down-right and up-right, width sqrt(2).
      {1.41421356f, 0, 0, 10, 10, {{-1, 1}, {1, -1}, {9, 11}, {11, 9}}},
      {1.41421356f, 0, 0, 10, -10, {{1, 1}, {-1, -1}, {11, -9}, {9, -11}}},
  };
  render().SetBlendMode(BlendMode_Add);
  render().AddMesh(&first, quad);
  for (const Case& c : cases) render().DrawLine(c.width, c.x1, c.y1, c.x2, c.y2, 0xB4FFFFFF);
  EXPECT_EQ(render().GetBlendMode(), BlendMode_Normal);
  const auto& draws = EndFrame();
  ASSERT_EQ(draws.size(), 2u) << "the textured quad, then every line in one batch";
  const platform::RecordedDraw& lines = draws[1];
  EXPECT_EQ(lines.Texture, nullptr);
  EXPECT_EQ(lines.State.Destination, BlendFactor::InverseSourceAlpha);
  ASSERT_EQ(lines.VertexCount, 4 * static_cast<int>(std::size(cases)));
  const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (size_t n = 0; n < std::size(cases); ++n) {
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE("line " + std::to_string(n) + ", corner " + std::to_string(k));
      const platform::RecordedVertex& vertex = VertexOf(lines, static_cast<int>(n) * 4 + k);
      EXPECT_NEAR(vertex.x, cases[n].corners[k][0], 1e-5f);
      EXPECT_NEAR(vertex.y, cases[n].corners[k][1], 1e-5f);
      EXPECT_EQ(vertex.color, 0xB4FFFFFFu);
      EXPECT_EQ(vertex.u, uv[k][0]);
      EXPECT_EQ(vertex.v, uv[k][1]);
    }
  }
}

TEST_F(RenderBatching, VideoPicturesFillTexturesOfTheirOwnSize) {
  TextureRecord video;
  // 2 x 2, 3 bytes per pixel (red, green, blue), rows 8 bytes apart.
  const uint8_t rgb[] = {10, 20, 30, 40, 50, 60, 0, 0,
                         70, 80, 90, 1, 2, 3};
  render().UpdateTextureFromPixels(FramePixels{rgb, sizeof rgb, 2, 2, 8, 3}, &video);
  ASSERT_NE(video.Texture, nullptr);
  EXPECT_EQ(video.Texture->GetWidth(), 2);
  EXPECT_EQ(video.Texture->GetHeight(), 2);
  EXPECT_EQ(video.Size, Vector(2, 2, 0));
  const uint8_t* pixels = video.Texture->GetPixels();
  EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 16),
            (std::vector<uint8_t>{30, 20, 10, 255, 60, 50, 40, 255, 90, 80, 70, 255, 3, 2, 1, 255}));
  platform::ITexture* made = video.Texture;

  // The same size fills the same texture; four bytes per pixel carry their alpha.
  const uint8_t rgba[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  render().UpdateTextureFromPixels(FramePixels{rgba, sizeof rgba, 2, 2, 8, 4}, &video);
  EXPECT_EQ(video.Texture, made);
  EXPECT_EQ(pixels[3], 4);
  EXPECT_EQ(pixels[14], 13);
  EXPECT_EQ(pixels[15], 16);
  EXPECT_EQ(static_cast<CRecordingDevice::Texture*>(made)->Unlocks, 2);

  // Another size makes a new texture in place of the old one.
  const int textures = device->GetLiveTextureCount();
  const uint8_t wide[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  render().UpdateTextureFromPixels(FramePixels{wide, sizeof wide, 3, 1, 9, 3}, &video);
  ASSERT_NE(video.Texture, nullptr);
  EXPECT_EQ(video.Texture->GetWidth(), 3);
  EXPECT_EQ(video.Texture->GetHeight(), 1);
  EXPECT_EQ(device->GetLiveTextureCount(), textures);

  // Colour in the left half, grey alpha in the right half: a texture half as wide. An odd width
  // leaves its last column unread.
  const uint8_t halves[] = {10, 20, 30, 40, 50, 60, 200, 0, 0, 100, 0, 0, 99, 99, 99};
  render().UpdateTextureFromVideoFrame(FramePixels{halves, sizeof halves, 5, 1, 15, 3}, &video);
  ASSERT_NE(video.Texture, nullptr);
  EXPECT_EQ(video.Texture->GetWidth(), 2);
  pixels = video.Texture->GetPixels();
  EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 8), (std::vector<uint8_t>{30, 20, 10, 200, 60, 50, 40, 100}));

  // Pictures whose rows do not fit their bytes are refused and leave the texture alone.
  made = video.Texture;
  std::vector<uint8_t> before(pixels, pixels + 8);
  const FramePixels refused[] = {
      {halves, sizeof halves - 1, 5, 1, 15, 3},  // one byte short
      {halves, sizeof halves, 4, 2, 12, 3},      // two rows in one row's bytes
      {halves, sizeof halves, 4, 1, 6, 3},       // rows overlapping
      {halves, sizeof halves, 1, 1, 3, 3},       // no room for a colour and an alpha half
      {nullptr, 0, 2, 1, 6, 3},
  };
  for (const FramePixels& frame : refused) render().UpdateTextureFromVideoFrame(frame, &video);
  render().UpdateTextureFromPixels(FramePixels{halves, sizeof halves, 2, 1, 6, 2}, &video);
  EXPECT_EQ(video.Texture, made);
  EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 8), before);
}

// Texture coordinates of a quad made by MakeQuad: left, top, right, bottom.
void SetUV(CMesh& mesh, float left, float top, float right, float bottom) {
  const float us[4] = {left, right, left, right};
  const float vs[4] = {top, top, bottom, bottom};
  for (int k = 0; k < 4; ++k) {
    mesh.Vertices[k].u = us[k];
    mesh.Vertices[k].v = vs[k];
  }
}

// A picture of rows of 0xAARRGGBB texels on the recording device.
TextureRecord Picture(CRecordingDevice* device, int width, int height, const std::vector<uint32_t>& texels) {
  TextureRecord record;
  record.Texture = device->CreateTexture(width, height);
  uint8_t* pixels = record.Texture->Lock();
  for (size_t k = 0; k < texels.size(); ++k)
    for (int byte = 0; byte < 4; ++byte) pixels[k * 4 + byte] = static_cast<uint8_t>(texels[k] >> (8 * byte));
  record.Texture->Unlock();
  record.Size = Vector(static_cast<float>(width), static_cast<float>(height), 0);
  return record;
}

TEST_F(RenderBatching, OnlyBatchesOfOpaqueMeshesInNormalBlendingDrawWithoutBlending) {
  TextureRecord opaque = Picture(device, 4, 4, std::vector<uint32_t>(16, 0xFF336699u));
  std::vector<uint32_t> texels(16, 0xFF336699u);
  texels[5] = 0xFE336699u;
  TextureRecord soft = Picture(device, 4, 4, texels);
  SetUV(quad, 0, 0, 1, 1);
  CMesh faded;
  MakeQuad(faded, 0, 0, 10, 10, 0xFEFFFFFFu);
  SetUV(faded, 0, 0, 1, 1);

  const struct {
    const char* name;
    TextureRecord* record;
    CMesh* mesh;
    BlendMode mode;
    bool blends;
  } cases[] = {
      {"opaque picture", &opaque, &quad, BlendMode_Normal, false},
      {"no texture", nullptr, &quad, BlendMode_Normal, false},
      {"a vertex alpha below 255", &opaque, &faded, BlendMode_Normal, true},
      {"one texel below 255", &soft, &quad, BlendMode_Normal, true},
      {"added", &opaque, &quad, BlendMode_Add, true},
      {"screen", &opaque, &quad, BlendMode_Screen, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    render().SetBlendMode(c.mode);
    EXPECT_EQ(BlendsAlone(c.record, *c.mesh), c.blends);
    render().SetBlendMode(BlendMode_Normal);
  }

  // Opacity never splits a batch: one translucent mesh makes its whole batch blend, and the
  // batches are those that the textures make.
  device->ClearRecords();
  render().BeginFrame();
  render().AddMesh(&opaque, quad);
  render().AddMesh(&opaque, faded);
  render().AddMesh(&opaque, quad);
  render().AddMesh(nullptr, quad);
  render().AddMesh(&soft, quad);
  render().AddMesh(&opaque, quad);
  const auto& draws = EndFrame();
  ASSERT_EQ(draws.size(), 4u);
  EXPECT_EQ(draws[0].VertexCount, 12);
  const bool blending[4] = {draws[0].State.Blending, draws[1].State.Blending, draws[2].State.Blending,
                            draws[3].State.Blending};
  EXPECT_EQ(std::vector<bool>(blending, blending + 4), (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(render().GetDrawCallCount(), 4);
  EXPECT_EQ(device->CountCalls(DeviceCall::BlendEnabled), 3) << "set only when it changes";
}

// An atlas page of 8 x 2 texels whose column 4 is transparent: a frame is opaque by its own
// texels and the ring of texels that the linear filter reads around them, clamped at the edges.
TEST_F(RenderBatching, AnAtlasFrameIsOpaqueByItsTexelsAndTheFilterReachAroundThem) {
  std::vector<uint32_t> texels(16, 0xFF808080u);
  texels[4] = texels[12] = 0x00808080u;
  TextureRecord page = Picture(device, 8, 2, texels);
  const struct {
    const char* name;
    float left, right;
    bool wrap;
    bool blends;
  } frames[] = {
      {"texels 0 to 2, texel 3 beside it opaque", 0.0f, 3 / 8.0f, false, false},
      {"texels 0 to 3, texel 4 beside it transparent", 0.0f, 4 / 8.0f, false, true},
      {"texels 5 to 7 after texel 4", 5 / 8.0f, 1.0f, false, true},
      {"texels 6 and 7, clamped at the right edge", 6 / 8.0f, 1.0f, false, false},
      {"half a texel in from texel 4's edge still reads it", 0.0f, 4 / 8.0f - 0.5f / 8, false, true},
      {"the same frame wrapped reads the whole page", 0.0f, 3 / 8.0f, true, true},
  };
  for (const auto& frame : frames) {
    SCOPED_TRACE(frame.name);
    SetUV(quad, frame.left, 0, frame.right, 1);
    render().SetWrap(frame.wrap);
    EXPECT_EQ(BlendsAlone(&page, quad), frame.blends);
    render().SetWrap(false);
  }
}

// Every frame begins with one clear of the whole back buffer to black, before anything it draws,
// whatever it draws: an opaque cover hides no clear, and nothing is cleared later in the frame.
TEST_F(RenderBatching, EveryFrameBeginsWithOneClearToBlack) {
  TextureRecord opaque = Picture(device, 4, 4, std::vector<uint32_t>(16, 0xFF336699u));
  CMesh everywhere, small;
  MakeQuad(everywhere, -2000, -2000, 2000, 2000);
  SetUV(everywhere, 0, 0, 1, 1);
  MakeQuad(small, 0, 0, 10, 10, 0x80FFFFFFu);
  const struct {
    const char* name;
    int windowHeight;
    bool screenMask;
    std::vector<CMesh*> meshes;
  } cases[] = {
      {"an opaque cover", 768, false, {&everywhere}},
      {"a small picture before a cover", 768, false, {&small, &everywhere}},
      {"nothing drawn", 768, false, {}},
      // 1024 x 900 fits the canvas by width: bars above and below that only the clear paints.
      {"an opaque cover in the screen mask, with letterbox bars", 900, true, {&everywhere}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zeptest::SetWindowSize(app, 1024, c.windowHeight);
    render().CreateDevice();
    for (int frame = 0; frame < 2; ++frame) {
      device->ClearRecords();
      render().BeginFrame();
      if (c.screenMask) MarkScreenMask();
      for (CMesh* mesh : c.meshes) render().AddMesh(mesh == &small ? nullptr : &opaque, *mesh);
      if (c.screenMask) EndStencilMask();
      render().EndFrame();
      const std::vector<DeviceCall>& calls = device->Calls;
      ASSERT_FALSE(calls.empty());
      EXPECT_EQ(calls.front(), DeviceCall::Clear) << "frame " << frame;
      EXPECT_EQ(device->CountCalls(DeviceCall::Clear), 1) << "frame " << frame;
      EXPECT_EQ(device->LastClearColor, 0xFF000000u);
    }
  }
}

TEST(RenderAlphaMask, GridOfOpaquePixelsStaysInsideTheTexture) {
  CRecordingDevice device;
  platform::ITexture* texture = device.CreateTexture(4, 4);
  uint8_t* pixels = texture->Lock();
  // Opaque where x == y, and (3, 0).
  for (int k = 0; k < 4; ++k) pixels[(k * 4 + k) * 4 + 3] = 255;
  pixels[3 * 4 + 3] = 1;
  texture->Unlock();

  AlphaMask mask = GetAlphaMask(texture, 0, 0, 4, 4);
  ASSERT_EQ(mask.Columns, 5);
  ASSERT_EQ(mask.Rows, 5);
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y)
      EXPECT_EQ(mask.IsOpaque(x, y), (x == y && x < 4) || (x == 3 && y == 0)) << x << ", " << y;

  // A rectangle reaching past the texture on every side: outside pixels are transparent.
  mask = GetAlphaMask(texture, -2, -1, 6, 5);
  ASSERT_EQ(mask.Columns, 9);
  ASSERT_EQ(mask.Rows, 7);
  int opaque = 0;
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 7; ++y) opaque += mask.IsOpaque(x, y);
  EXPECT_EQ(opaque, 5);
  EXPECT_TRUE(mask.IsOpaque(2, 1)) << "pixel (0, 0)";
  EXPECT_TRUE(mask.IsOpaque(5, 1)) << "pixel (3, 0)";
  EXPECT_FALSE(mask.IsOpaque(-1, 0));
  EXPECT_FALSE(mask.IsOpaque(9, 0));

  // An inverted rectangle is empty; no texture gives a clear grid of the asked size.
  EXPECT_EQ(GetAlphaMask(texture, 3, 0, 1, 4).Flags.size(), 0u);
  mask = GetAlphaMask(nullptr, 0, 0, 2, 2);
  EXPECT_EQ(mask.Flags, std::vector<uint8_t>(9, 0));
  TextureRecord record;
  record.Texture = texture;
  CRender renderer;
  EXPECT_TRUE(renderer.GetAlphaMask(&record, 0, 0, 4, 4).IsOpaque(3, 3));
}

TEST(RenderWithoutDevice, DrawingCallsDoNothing) {
  if (!g_RenderMutex) g_RenderMutex = new std::mutex;
  CGameApplication* app = zeptest::MakeTestApplication();
  auto recording = std::make_unique<CRecordingDevice>();
  CRecordingDevice* device = recording.get();
  device->Creatable = false;
  app->Renderer.SetDevice(std::move(recording));
  app->Renderer.CreateDirect3D();
  ASSERT_FALSE(app->Renderer.HasDevice());

  CMesh quad;
  MakeQuad(quad, 0, 0, 10, 10);
  TextureRecord video;
  const uint8_t rgb[12] = {};
  CRender& render = app->Renderer;
  render.BeginFrame();
  BeginStencilMask();
  DrawTransformedQuad(app->ScreenQuad, Transform(), GetScreenSize());
  ApplyStencilMask();
  render.AddMesh(nullptr, quad);
  render.SetBlendMode(BlendMode_Add);
  render.SetWrap(true);
  render.DrawLine(1, 0, 0, 10, 0, 0xFFFFFFFF);
  render.UpdateTextureFromPixels(FramePixels{rgb, sizeof rgb, 2, 2, 6, 3}, &video);
  render.UpdateTextureFromVideoFrame(FramePixels{rgb, sizeof rgb, 2, 2, 6, 3}, &video);
  EndStencilMask();
  render.EndFrame();
  EXPECT_EQ(device->Calls, std::vector<DeviceCall>{DeviceCall::Create});
  EXPECT_EQ(video.Texture, nullptr);
  EXPECT_EQ(render.GetDrawCallCount(), 0);
  EXPECT_EQ(render.GetTriangleCount(), 0);
}

// The renderer on the real OpenGL device of an offscreen window; skipped when no video driver
// can be started.
class RenderPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    ZEP_NEED_VIDEO();
    if (!g_RenderMutex) g_RenderMutex = new std::mutex;
  }

  // A window of that size with its device (the GL device unless one is given), the design canvas
  // fitted onto it.
  void Open(int width, int height, std::unique_ptr<platform::IDevice> device = nullptr) {
    app = zeptest::MakeTestApplication();
    zeptest::SetWindowSize(app, width, height);
    if (device) app->Renderer.SetDevice(std::move(device));
    ASSERT_TRUE(zeptest::StartWindowRenderer(app));
    app->TextureManager->Init();
    Width = width;
    Height = height;
  }

  // The whole back buffer, rows top-down, one packed 0xRRGGBB per pixel.
  std::vector<uint32_t> Read() { return zeptest::ReadBackBuffer(app->Renderer.GetDevice(), Width, Height); }

  // Rows (top-down) in which column x has that colour.
  std::vector<int> RowsOf(const std::vector<uint32_t>& pixels, int x, uint32_t color) {
    std::vector<int> rows;
    for (int y = 0; y < Height; ++y)
      if (pixels[static_cast<size_t>(y) * Width + x] == color) rows.push_back(y);
    return rows;
  }

  CGameApplication* app = nullptr;
  int Width = 0;
  int Height = 0;
};

// The rows from `first` to `last`.
std::vector<int> Span(int first, int last) {
  std::vector<int> rows;
  for (int y = first; y <= last; ++y) rows.push_back(y);
  return rows;
}

// The rows a drawn shape covers whose top and bottom edges lie exactly on the centres of the rows
// `first` and `last + 1`. A top-left fill rule (Direct3D's) takes the upper of the two tied rows,
// `first` to `last`; OpenGL counts rows upwards and takes the lower ones, `first + 1` to
// `last + 1`, and that is what Mesa's llvmpipe, the renderer of the test runs and of CI, draws.
void ExpectTiedRows(const std::vector<int>& rows, int first, int last) { EXPECT_EQ(rows, Span(first + 1, last + 1)); }

// The rows the screen's stencil mask lets through when its edges lie on the centres of the rows
// `first` and `last + 1`: the device marks the mask the way Direct3D 9 takes such a tie, so the
// rows are `first` to `last` (see CGLDevice's marking nudge).
void ExpectMaskedRows(const std::vector<int>& rows, int first, int last) { EXPECT_EQ(rows, Span(first, last)); }

TEST_F(RenderPixels, StencilMaskHidesTheScreenQuadAndClipsToTheLetterbox) {
  // 640 x 600 fits the 1024 x 768 canvas by width: 640 x 480, 60 rows of bars above and below.
  Open(640, 600);
  CRender& render = app->Renderer;
  render.BeginFrame();
  BeginStencilMask();
  CMesh mark;
  MakeQuad(mark, 0, 0, 0, 0, 0xFFFFFFFF);
  DrawTransformedQuad(mark, Transform(), GetScreenSize());
  ApplyStencilMask();
  render.Flush(true);
  std::vector<uint32_t> pixels = Read();
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0x000000u), static_cast<long>(pixels.size()))
      << "the marking quad is invisible";

  CMesh everywhere;
  MakeQuad(everywhere, -2000, -2000, 2000, 2000, 0xFFFFFFFF);
  render.AddMesh(nullptr, everywhere);
  render.Flush(true);
  pixels = Read();
  for (int x : {0, 320, 639}) {
    SCOPED_TRACE("column " + std::to_string(x));
    ExpectMaskedRows(RowsOf(pixels, x, 0xFFFFFF), 60, 539);
    EXPECT_EQ(RowsOf(pixels, x, 0x000000).size(), 120u);
  }
  EndStencilMask();
  render.EndFrame();
}

TEST_F(RenderPixels, LineIsTwiceItsWidthThick) {
  Open(1024, 768);
  CRender& render = app->Renderer;
  render.BeginFrame();
  // Design (0, 0) is pixel centre (512, 384) at one pixel per unit.
  render.DrawLine(1, 0, 0, 10, 0, 0xFFFFFFFF);
  render.DrawLine(2, -100, -200, -100, 200, 0xFF00FF00);
  render.Flush(true);
  const std::vector<uint32_t> pixels = Read();
  ExpectTiedRows(RowsOf(pixels, 517, 0xFFFFFF), 383, 384);  // y from -1 to 1
  std::vector<int> columns;
  for (int x = 0; x < Width; ++x)
    if (pixels[static_cast<size_t>(384) * Width + x] == 0xFFFFFF) columns.push_back(x);
  EXPECT_EQ(columns, Span(512, 521));
  std::vector<int> green;
  for (int x = 0; x < Width; ++x)
    if (pixels[static_cast<size_t>(300) * Width + x] == 0x00FF00) green.push_back(x);
  EXPECT_EQ(green, Span(410, 413)) << "x from -102 to -98";
  render.EndFrame();
}

TEST_F(RenderPixels, FrameDrawsInsideTheLogicalScreenOnly) {
  Open(640, 600);
  CMesh everywhere, middle;
  MakeQuad(everywhere, -2000, -2000, 2000, 2000, 0xFF0000FF);
  MakeQuad(middle, -100, -100, 100, 100, 0xFFFF0000);
  std::vector<uint32_t> pixels;
  app->SetDrawHandler([&] {
    app->Renderer.AddMesh(nullptr, everywhere);
    app->Renderer.AddMesh(nullptr, middle);
    app->Renderer.Flush(true);
    pixels = Read();
  });
  app->RenderFlag = 1.0f;
  app->Render();
  ASSERT_EQ(pixels.size(), 640u * 600u);
  ExpectMaskedRows(RowsOf(pixels, 10, 0x0000FF), 60, 539);  // blue inside the canvas only
  // The red square: 200 units at 0.625 px per unit, centred on (320, 300).
  EXPECT_EQ(RowsOf(pixels, 320, 0xFF0000), Span(238, 362));
  for (auto [x, color] : {std::pair<int, uint32_t>{257, 0x0000FF}, {258, 0xFF0000}, {382, 0xFF0000}, {383, 0x0000FF}})
    EXPECT_EQ(pixels[static_cast<size_t>(300) * 640 + x], color) << "column " << x;
  EXPECT_EQ(app->Renderer.GetDrawCallCount(), 2) << "the screen quad and the frame's batch";
}

// The GL device, which keeps blending on when told to (the blended path to compare with) and
// notes whether each draw blended and how often it was cleared whole and the colour alone.
class BlendWatch : public platform::CGLDevice {
 public:
  void Apply2DPreset() override {
    Requested = true;
    CGLDevice::Apply2DPreset();
  }
  void SetBlendEnabled(bool enabled) override {
    Requested = enabled;
    CGLDevice::SetBlendEnabled(enabled || AlwaysBlend);
  }
  void Clear(uint32_t color) override {
    ++FullClears;
    CGLDevice::Clear(color);
  }
  void DrawIndexed(const void* vertices, int vertexCount, const uint16_t* indices, int indexCount,
                   platform::ITexture* texture) override {
    Blended.push_back(Requested || AlwaysBlend);
    CGLDevice::DrawIndexed(vertices, vertexCount, indices, indexCount, texture);
  }

  bool AlwaysBlend = false;
  bool Requested = true;
  std::vector<bool> Blended;
  int FullClears = 0;
};

// A frame like a screen's: a full-screen opaque background, an opaque and a translucent picture,
// text (opaque strokes with soft edges) and a faded opaque picture over it.
class OpaqueScene {
 public:
  explicit OpaqueScene(platform::IDevice& device) : Device(device) {
    std::vector<uint32_t> gradient;
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 16; ++x) gradient.push_back(0xFF000040u | uint32_t(x * 16) << 16 | uint32_t(y * 20) << 8);
    Make(device, Background, 16, 12, gradient);
    Make(device, Tile, 4, 4, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu, 0xFF102030u, 0xFF405060u,
                              0xFF708090u, 0xFFA0B0C0u, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu,
                              0xFF102030u, 0xFF405060u, 0xFF708090u, 0xFFA0B0C0u});
    Make(device, Glass, 4, 4, std::vector<uint32_t>(16, 0x80FFE0C0u));
    Make(device, Glyphs, 8, 4, {0x00FFFFFFu, 0x60FFFFFFu, 0xFFFFFFFFu, 0x60FFFFFFu, 0x00FFFFFFu, 0xFFFFFFFFu,
                                0xFFFFFFFFu, 0x00FFFFFFu, 0x00FFFFFFu, 0xFFFFFFFFu, 0x60FFFFFFu, 0xFFFFFFFFu,
                                0x00FFFFFFu, 0xFFFFFFFFu, 0x60FFFFFFu, 0x00FFFFFFu, 0x00FFFFFFu, 0xFFFFFFFFu,
                                0xFFFFFFFFu, 0xFFFFFFFFu, 0x00FFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0x00FFFFFFu,
                                0x00FFFFFFu, 0x60FFFFFFu, 0x00FFFFFFu, 0x60FFFFFFu, 0x00FFFFFFu, 0x60FFFFFFu,
                                0x60FFFFFFu, 0x00FFFFFFu});
    Quad(Meshes[0], -530, -400, 530, 400);
    Quad(Meshes[1], -300, -200, -100, 0);
    Quad(Meshes[2], 0, -200, 200, 0);
    Quad(Meshes[3], -300, 100, 100, 300, 0xFFFFE0A0u);
    Quad(Meshes[4], 200, 100, 400, 300, 0xC0FFFFFFu);
  }

  // The pictures go back to the device that made them.
  ~OpaqueScene() {
    for (TextureRecord* record : {&Background, &Tile, &Glass, &Glyphs}) Device.ReleaseTexture(record->Texture);
  }

  void Draw(CRender& render) {
    TextureRecord* records[5] = {&Background, &Tile, &Glass, &Glyphs, &Tile};
    for (int k = 0; k < 5; ++k) render.AddMesh(records[k], Meshes[k]);
  }

 private:
  static void Make(platform::IDevice& device, TextureRecord& record, int width, int height,
                   const std::vector<uint32_t>& texels) {
    record.Texture = device.CreateTexture(width, height);
    std::memcpy(record.Texture->Lock(), texels.data(), texels.size() * 4);
    record.Texture->Unlock();
  }
  static void Quad(CMesh& mesh, float left, float top, float right, float bottom, uint32_t color = 0xFFFFFFFFu) {
    MakeQuad(mesh, left, top, right, bottom, color);
    SetUV(mesh, 0, 0, 1, 1);
  }

  platform::IDevice& Device;
  TextureRecord Background, Tile, Glass, Glyphs;
  CMesh Meshes[5];
};

// A window on the watched GL device with the scene's pictures, and one frame of the scene drawn
// over what `leftOver` left in the back buffer, inside the mask that `mask` marks.
class RenderOpaquePixels : public RenderPixels {
 protected:
  void OpenWatched(int width, int height) {
    auto watching = std::make_unique<BlendWatch>();
    watch = watching.get();
    Open(width, height, std::move(watching));
    scene = std::make_unique<OpaqueScene>(*watch);
  }

  template <typename MaskFunction>
  std::vector<uint32_t> DrawScene(uint32_t leftOver, MaskFunction&& mask) {
    watch->Clear(leftOver);
    watch->Blended.clear();
    watch->FullClears = 0;
    app->Renderer.BeginFrame();
    mask();
    scene->Draw(app->Renderer);
    EndStencilMask();
    std::vector<uint32_t> pixels = Read();
    app->Renderer.EndFrame();
    return pixels;
  }

  BlendWatch* watch = nullptr;
  std::unique_ptr<OpaqueScene> scene;
};

// The opaque path gives exactly the pixels of the blended one, drawn over magenta left in the back
// buffer that the frame's clear removes.
TEST_F(RenderOpaquePixels, OpaquePicturesDrawWithoutBlendingToTheSamePixels) {
  OpenWatched(512, 384);
  CMesh mark;
  MakeQuad(mark, 0, 0, 0, 0);
  // A mask a little wider than the window, as the screen's would be without the ties on its edges.
  const auto wideMask = [&] {
    BeginStencilMask();
    DrawTransformedQuad(mark, Transform(), Vector(1040, 780, 0));
    ApplyStencilMask();
  };
  watch->AlwaysBlend = true;
  const std::vector<uint32_t> blended = DrawScene(0xFF000000u, wideMask);
  const int batches = app->Renderer.GetDrawCallCount();
  watch->AlwaysBlend = false;
  const std::vector<uint32_t> opaque = DrawScene(0xFFFF00FFu, wideMask);
  EXPECT_EQ(watch->FullClears, 1);
  EXPECT_EQ(std::count(opaque.begin(), opaque.end(), 0xFF00FFu), 0);
  EXPECT_TRUE(opaque == blended) << "the opaque path changed pixels";
  EXPECT_EQ(app->Renderer.GetDrawCallCount(), batches);
  // The marking, the background and the opaque tile without blending, the rest blended.
  EXPECT_EQ(watch->Blended, (std::vector<bool>{true, false, false, true, true, true}));
}

// Letterbox bars lie outside the screen mask, so no picture covers them: the frame's clear paints
// them black, under an opaque background over everything.
TEST_F(RenderOpaquePixels, LetterboxBarsAreClearedUnderAnOpaqueBackground) {
  // 512 x 480 fits the canvas by width: 512 x 384 with 48 rows of bars above and below.
  OpenWatched(512, 480);
  CMesh everywhere;
  MakeQuad(everywhere, -2000, -2000, 2000, 2000, 0xFF102030u);
  app->Renderer.BeginFrame();
  app->Renderer.AddMesh(nullptr, everywhere);
  app->Renderer.EndFrame();

  const std::vector<uint32_t> pixels = DrawScene(0xFFFF00FFu, [] { MarkScreenMask(); });
  EXPECT_EQ(watch->FullClears, 1);
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0xFF00FFu), 0);
  // The mask's edges lie on the centres of rows 48 and 432: it lets rows 48 to 431 through (see
  // ExpectMaskedRows), and the bars are all the others.
  std::vector<int> bars;
  for (int y = 0; y < 480; ++y)
    if (pixels[static_cast<size_t>(y) * 512 + 256] == 0x000000u) bars.push_back(y);
  std::vector<int> expected = Span(0, 47);
  for (int y : Span(432, 479)) expected.push_back(y);
  EXPECT_EQ(bars, expected);
}

// A video picture is filled again every frame; its filler tells the GL texture when every alpha
// is 255, so that it is known opaque before any upload and forgotten at the next fill.
TEST_F(RenderPixels, VideoPicturesAreKnownOpaqueExactlyWhenEveryAlphaIs255) {
  Open(64, 48);
  CRender& render = app->Renderer;
  const uint8_t rgb[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const uint8_t rgba[] = {1, 2, 3, 255, 4, 5, 6, 254, 7, 8, 9, 255, 10, 11, 12, 255};
  // 2 x 2 colours beside 2 x 2 greys.
  const uint8_t halvesOpaque[] = {1, 2, 3, 4, 5, 6, 255, 0, 0, 255, 0, 0, 7, 8, 9, 10, 11, 12, 255, 0, 0, 255, 0, 0};
  uint8_t halvesClear[sizeof halvesOpaque];
  std::memcpy(halvesClear, halvesOpaque, sizeof halvesOpaque);
  halvesClear[21] = 0;
  const struct {
    const char* name;
    FramePixels frame;
    bool halves;
    bool opaque;
  } cases[] = {
      {"three bytes per pixel", {rgb, sizeof rgb, 2, 2, 6, 3}, false, true},
      {"an alpha of 254", {rgba, sizeof rgba, 2, 2, 8, 4}, false, false},
      {"an opaque alpha half", {halvesOpaque, sizeof halvesOpaque, 4, 2, 12, 3}, true, true},
      {"a clear pixel in the alpha half", {halvesClear, sizeof halvesClear, 4, 2, 12, 3}, true, false},
      {"opaque again", {rgb, sizeof rgb, 2, 2, 6, 3}, false, true},
  };
  TextureRecord video;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.halves)
      render.UpdateTextureFromVideoFrame(c.frame, &video);
    else
      render.UpdateTextureFromPixels(c.frame, &video);
    ASSERT_NE(video.Texture, nullptr);
    EXPECT_EQ(video.Texture->IsFullyOpaque(0, 0, 2, 2), c.opaque);
  }
  render.ReleaseVideoTexture(&video);
}

}  // namespace
