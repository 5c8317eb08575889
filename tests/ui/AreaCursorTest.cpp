// Area widgets: the hit test of each shape from its layout node, the debug outline, a node read
// twice; the cursor widget following its picture's size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImageTestRig.h"
#include "ZEP/ReplayHelper.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

using AreaWidget = zeptest::PictureWidgetTest;

struct HitCase {
  const char* Node;
  float Scale;
  Vector Point;
  bool Inside;
};

TEST_F(AreaWidget, EachShapeHitsWhereItsNodeSays) {
  const char* circle = "<object area_type='circle' radius='50' x='100' y='100'/>";
  const char* triangle = "<object area_type='polygon' polygon='0,0;40,0;0,40' x='100' y='100'/>";
  const HitCase cases[] = {
      // Radius 50 around (100, 100): distance 50 is inside, a hair more is not.
      {circle, 1, Vector(140, 130), true},
      {circle, 1, Vector(141, 131), false},
      {circle, 1, Vector(50, 100), true},
      // The widget's scale changes neither the circle nor the polygon.
      {circle, 3, Vector(141, 131), false},
      {circle, 3, Vector(140, 130), true},
      // Without a radius only the centre itself.
      {"<object area_type='circle' x='100' y='100'/>", 1, Vector(100, 100), true},
      {"<object area_type='circle' x='100' y='100'/>", 1, Vector(100.01f, 100), false},
      // Polygon points are relative to the world position.
      {triangle, 1, Vector(110, 110), true},
      {triangle, 1, Vector(130, 130), false},
      {triangle, 2, Vector(130, 130), false},
      {triangle, 1, Vector(10, 10), false},
      // Two points never make an area.
      {"<object area_type='polygon' polygon='0,0;40,40' x='100' y='100'/>", 1, Vector(110, 110), false},
      // The rectangle is the widget's quad (centred on its position), scaled with it.
      {"<object area_type='rectangle' width='20' height='10' x='100' y='100'/>", 1, Vector(105, 102), true},
      {"<object area_type='rectangle' width='20' height='10' x='100' y='100'/>", 1, Vector(115, 100), false},
      {"<object area_type='rectangle' width='20' height='10' x='100' y='100'/>", 2, Vector(115, 100), true},
      // An unknown type keeps the rectangle.
      {"<object area_type='hexagon' radius='50' width='20' height='10' x='100' y='100'/>", 1, Vector(115, 100), false},
      {"<object area_type='hexagon' radius='50' width='20' height='10' x='100' y='100'/>", 1, Vector(105, 102), true},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(std::string(c.Node) + " scale " + std::to_string(c.Scale) + " at " + std::to_string(c.Point.x) +
                 "," + std::to_string(c.Point.y));
    CAreaWidget* area = Read<CAreaWidget>(c.Node);
    EXPECT_TRUE(area->IsCatchTouch());
    area->SetScaleOne(c.Scale);
    EXPECT_EQ(area->IsPointInside(c.Point), c.Inside);
  }

  // A type number that is none of the three hits nothing.
  CAreaWidget* other = Read<CAreaWidget>("<object width='20' height='10'/>");
  other->SetAreaType(7);
  EXPECT_FALSE(other->IsPointInside(Vector(0, 0)));
}

TEST_F(AreaWidget, PolygonPointsAreReadOnceAndMissingCoordinatesAreZero) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string("<object area_type='polygon' polygon='5;1,2;;x,7;3,'/>"));
  CAreaWidget* area = Make<CAreaWidget>();
  // A node over a template is read twice into the same widget.
  area->ReadXml(document.document_element());
  area->ReadXml(document.document_element());
  const std::vector<Vector> points = area->GetPolygon();
  ASSERT_EQ(points.size(), 4u);
  const float expected[4][2] = {{5, 0}, {1, 2}, {0, 7}, {3, 0}};
  for (size_t k = 0; k < points.size(); ++k) {
    EXPECT_EQ(points[k].x, expected[k][0]) << k;
    EXPECT_EQ(points[k].y, expected[k][1]) << k;
  }
  EXPECT_EQ(area->GetAreaType(), kAreaPolygon);
}

TEST_F(AreaWidget, DebugFlagOutlinesTheCircleAndThePolygonInWhite) {
  CAreaWidget* circle = Read<CAreaWidget>("<object area_type='circle' radius='20' x='10' y='-10' debug='1'/>");
  CAreaWidget* triangle =
      Read<CAreaWidget>("<object area_type='polygon' polygon='0,0;40,0;0,40' x='-50' y='5' debug='1'/>");
  CAreaWidget* quiet = Read<CAreaWidget>("<object area_type='circle' radius='20'/>");
  CRender& render = App->Renderer;
  Device->ClearRecords();
  render.BeginFrame();
  circle->Render();
  triangle->Render();
  quiet->Render();
  render.EndFrame();

  // White segments of width 1 (the base's own debug outline of the quad is a fainter colour).
  std::vector<platform::RecordedVertex> white;
  for (const platform::RecordedVertex& v : Device->Vertices)
    if (v.color == 0xFFFFFFFFu) white.push_back(v);
  ASSERT_EQ(white.size(), (36u + 3u) * 4u);
  // The circle's first segment starts at angle 0, radius 20 to the right of (10, -10); every end
  // lies on the circle, y mirrored (the second segment ends above the centre).
  EXPECT_NEAR((white[0].x + white[1].x) / 2, 30.0f, 1e-3);
  EXPECT_NEAR((white[0].y + white[1].y) / 2, -10.0f, 1e-3);
  EXPECT_LT((white[6].y + white[7].y) / 2, -10.0f);
  // The polygon's last segment closes it: from (-50, 45) back to (-50, 5).
  const platform::RecordedVertex* last = &white[(36 + 2) * 4];
  EXPECT_NEAR((last[0].x + last[1].x) / 2, -50.0f, 1e-3);
  EXPECT_NEAR((last[0].y + last[1].y) / 2, 45.0f, 1e-3);
  EXPECT_NEAR((last[2].y + last[3].y) / 2, 5.0f, 1e-3);
}

TEST_F(AreaWidget, ReplayedClickSequenceReachesACircleThroughTheRoot) {
  // Wired as the scenes manager wires it: playback hands each event to the root.
  CBaseWidget* root = Make<CBaseWidget>();
  root->SetCatchTouch(true);
  CAreaWidget* button = Read<CAreaWidget>("<object area_type='circle' radius='10'/>");
  root->AddChild(button);
  std::vector<std::string> seen;
  button->SetEventCallback([&](CBaseWidget*, CBaseWidget_EventType type, CBaseWidget_EventData data) {
    if (type == CBaseWidget_EventType_MouseDown || type == CBaseWidget_EventType_MouseUpInside ||
        type == CBaseWidget_EventType_MouseUpOutside)
      seen.push_back(std::to_string(type) + " at " + std::to_string(static_cast<int>(data.position.x)));
    return ReturnCodes_Ok;
  });
  ZEP::veldra::helpers::CReplayHelper replay;
  replay.SetMouseMoveCallback([&](const Vector& p) { root->OnMouseMove(p); });
  replay.SetMouseDownCallback([&](const Vector& p, int b) { root->OnMouseDown(p, b); });
  replay.SetMouseUpCallback([&](const Vector& p, int b) { root->OnMouseUp(p, b); });

  // A click on the circle, then a press on it released beside it (times exact in binary).
  replay.StartRecording();
  replay.RecordMouseMove(Vector(3, 4));
  replay.Update(0.125f);
  replay.RecordMouseDown(Vector(3, 4), 0);
  replay.Update(0.125f);
  replay.RecordMouseUp(Vector(3, 4), 0);
  replay.Update(0.5f);
  replay.RecordMouseDown(Vector(3, 4), 0);
  replay.RecordMouseMove(Vector(30, 0));
  replay.Update(0.125f);
  replay.RecordMouseUp(Vector(30, 0), 0);
  replay.StopRecording();
  EXPECT_TRUE(seen.empty()) << "recording delivers nothing by itself";

  replay.StartPlayback();
  testing::internal::CaptureStderr();
  int frames = 0;
  for (; frames < 100 && replay.IsPlaying(); ++frames) replay.Update(0.0625f);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(seen, (std::vector<std::string>{"2 at 3", "3 at 3", "2 at 3", "7 at 30"}));
  // 0.875 s of waits make 14 frames of 1/16 s (the move recorded with the last press takes one of
  // them, and its time counts toward the last wait), then one frame finds the queue empty.
  EXPECT_EQ(frames, 15);
  EXPECT_EQ(App->Input.MousePosition, Vector(30, 0, 0));
}

TEST_F(AreaWidget, CursorTakesItsPictureSizeAndPointsWithItsUpperLeftCorner) {
  CCursorWidget* cursor = Make<CCursorWidget>();
  cursor->SetHotSpot(HS_UL);
  cursor->SetTexture("images/cursor.png");  // 12 x 18
  EXPECT_EQ(cursor->GetSize(), Vector(12, 18, 0));
  ASSERT_NE(cursor->GetImage(), nullptr);
  EXPECT_EQ(cursor->GetImage()->GetSize(), Vector(12, 18, 0));
  cursor->SetScaleOne(0.75f);
  cursor->SetPosition(Vector(50, 60, 0));
  // The picture covers the cursor exactly, its tip on the pointer.
  for (const std::vector<Vector>* quad : {&cursor->GetWorldQuad(), &cursor->GetImage()->GetWorldQuad()}) {
    EXPECT_FLOAT_EQ((*quad)[0].x, 50.0f);
    EXPECT_FLOAT_EQ((*quad)[0].y, 60.0f);
    EXPECT_FLOAT_EQ((*quad)[2].x, 59.0f);
    EXPECT_FLOAT_EQ((*quad)[2].y, 73.5f);
  }
  // Another picture, another size.
  cursor->SetTexture("images/hole.png");
  EXPECT_EQ(cursor->GetSize(), Vector(16, 16, 0));
  EXPECT_FLOAT_EQ(cursor->GetWorldQuad()[2].x, 62.0f);
}

}  // namespace
