#pragma once
// The mahjong test application (see SceneMahjongTest) drawing for real on the OpenGL device of a
// canvas-sized offscreen window, with the game's atlases, and the frames read back; skipped when
// no video driver can be started.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ZEP/Atlas.h"
#include "mahjong/SceneMahjongTestRig.h"
#include "platform/Window.h"
#include "support/PixelRig.h"
#include "support/Skips.h"

namespace zeptest {

// The channels of a packed 0xRRGGBB colour.
inline int Red(uint32_t colour) { return static_cast<int>((colour >> 16) & 0xFF); }
inline int Green(uint32_t colour) { return static_cast<int>((colour >> 8) & 0xFF); }
inline int Blue(uint32_t colour) { return static_cast<int>(colour & 0xFF); }

class SceneMahjongPixelsTest : public SceneMahjongTest {
 protected:
  void SetUp() override {
    ZEP_NEED_VIDEO();
    SceneMahjongTest::SetUp();
    if (HasFatalFailure()) return;
    ZEP::LoadAtlases("atlases");
  }
  // A derived SetUp goes on only when this one is Ready.
  bool Ready() const { return !IsSkipped() && !HasFatalFailure(); }

  void StartRenderer() override {
    SetWindowSize(App, kCanvasWidth, kCanvasHeight);
    ASSERT_TRUE(StartWindowRenderer(App));
    App->TextureManager->Init();
  }

  // Draws the widget in one frame and keeps what the window shows.
  void Draw(ZEP::veldra::ui::CBaseWidget* widget) {
    Frame = DrawCanvasFrame(App->Renderer, [widget] { widget->Render(); });
  }

  // The colour of the last frame at a design point, (0, 0) being the middle of the window.
  uint32_t At(const ZEP::Vector& point) const {
    return Frame.At(static_cast<int>(point.x), static_cast<int>(point.y));
  }
  std::vector<uint32_t> ColoursAt(const std::vector<ZEP::Vector>& points) const {
    std::vector<uint32_t> colours;
    for (const ZEP::Vector& point : points) colours.push_back(At(point));
    return colours;
  }

  // A point of a tile's bone that no face picture of set 1 covers: just below its top edge.
  static ZEP::Vector BonePoint(CGameTile* tile) { return Centre(tile) + ZEP::Vector(-3.0f, -35.0f, 0.0f); }
  static std::vector<ZEP::Vector> BonePoints(const std::vector<CGameTile*>& tiles) {
    std::vector<ZEP::Vector> points;
    for (CGameTile* tile : tiles) points.push_back(BonePoint(tile));
    return points;
  }

  CanvasFrame Frame;
};

}  // namespace zeptest
