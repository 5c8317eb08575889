// The widget base: anchoring and hot spots in design units, the cached world quad, rotation,
// the colour cascade and the hit test.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "ZEP/ui/BaseWidget.h"
#include "support/UiTestApp.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

class BaseWidgetTest : public zeptest::OwnedWidgetsTest {};

void ExpectPoint(const Vector& actual, float x, float y, const char* what) {
  EXPECT_NEAR(actual.x, x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, y, 1e-3f) << what;
}

struct AnchorCase {
  const char* what;
  Vector parentSize;
  int parentHotSpot;
  Vector parentCustom;
  int anchor;
  Vector base;
  Vector expected;
};

TEST_F(BaseWidgetTest, AnchorAndParentHotSpotPlaceTheChild) {
  const AnchorCase cases[] = {
      {"UL in a centred parent", {200, 100}, HS_MID, {}, HS_UL, {10, 20}, {-90, -30}},
      {"UL in a parent pivoted at its corner", {200, 100}, HS_UL, {}, HS_UL, {10, 20}, {10, 20}},
      {"UL in a parent with a custom pivot", {200, 100}, HS_CUSTOM, {50, 25}, HS_UL, {10, 20},
       {-40, -5}},
      {"custom anchor leaves the base position", {200, 100}, HS_MID, {}, HS_CUSTOM, {10, 20},
       {10, 20}},
      {"DR in a centred parent", {200, 100}, HS_MID, {}, HS_DR, {-5, -5}, {95, 45}},
      {"MR in a centred parent", {200, 100}, HS_MID, {}, HS_MR, {0, 7}, {100, 7}},
      {"MD in a parent pivoted lower right", {200, 100}, HS_DR, {}, HS_MD, {0, 0}, {-100, 0}},
      {"MID in a parent pivoted upper right", {200, 100}, HS_UR, {}, HS_MID, {1, 2}, {-99, 52}},
      {"a 0 x 0 container anchors against the current size", {0, 0}, HS_MID, {}, HS_UL, {0, 0},
       {-512, -384}},
  };
  for (const AnchorCase& c : cases) {
    CBaseWidget* parent = Make();
    parent->SetSize(c.parentSize);
    parent->SetHotSpot(c.parentHotSpot, c.parentCustom);
    CBaseWidget* child = Make();
    child->SetAnchor(c.anchor);
    child->SetPosition(c.base);
    parent->AddChild(child);
    ExpectPoint(child->GetTransform().Position, c.expected.x, c.expected.y, c.what);
    ExpectPoint(child->GetPosition(), c.base.x, c.base.y, c.what);
  }
}

TEST_F(BaseWidgetTest, ContainerAnchorsAgainstCurrentSizeNotTheScreen) {
  g_Application->CurrentSize = Vector(1024, 768, 0);
  g_Application->FullscreenSize = Vector(1366, 768, 0);
  CBaseWidget* root = Make();
  CBaseWidget* child = Make();
  child->SetAnchor(HS_DR);
  root->AddChild(child);
  ExpectPoint(child->GetTransform().Position, 512, 384, "lower right of 1024 x 768");
}

TEST_F(BaseWidgetTest, ChildCornerLandsOnParentCornerInDesignUnits) {
  CBaseWidget* parent = Make();
  parent->SetSize(Vector(100, 50));
  parent->SetPosition(Vector(30, 40));
  CBaseWidget* child = Make();
  child->SetSize(Vector(20, 10));
  child->SetHotSpot(HS_UL);
  child->SetAnchor(HS_UL);
  parent->AddChild(child);
  // The parent is centred on (30, 40), so its upper-left corner is (-20, 15).
  ExpectPoint(parent->GetWorldQuad()[0], -20, 15, "parent corner");
  const std::vector<Vector>& quad = child->GetWorldQuad();
  ExpectPoint(quad[0], -20, 15, "upper-left");
  ExpectPoint(quad[1], 0, 15, "upper-right");
  ExpectPoint(quad[2], 0, 25, "lower-right");
  ExpectPoint(quad[3], -20, 25, "lower-left");

  // Moving or resizing the parent carries the anchored child along.
  parent->SetPosition(Vector(0, 0));
  ExpectPoint(child->GetWorldQuad()[0], -50, -25, "after the parent moved");
  parent->SetSize(Vector(200, 100));
  ExpectPoint(child->GetWorldQuad()[0], -100, -50, "after the parent grew");
}

TEST_F(BaseWidgetTest, HotSpotOffsetsFollowColumnAndRow) {
  CBaseWidget* w = Make();
  w->SetSize(Vector(40, 20));
  w->SetHotSpot(HS_CUSTOM, Vector(3, 4, 9));
  const Vector expected[] = {{0, 0},  {20, 0},  {40, 0},  {0, 10}, {20, 10},
                             {40, 10}, {0, 20}, {20, 20}, {40, 20}, {3, 4}};
  for (int kind = 0; kind <= 9; ++kind) {
    Vector offset = w->GetHotSpotOffset(kind);
    EXPECT_EQ(offset, expected[kind]) << "kind " << kind;
  }
  EXPECT_EQ(w->GetHotSpotOffset(10), Vector());
  EXPECT_EQ(w->GetHotSpotOffset(-1), Vector());

  // The pivot follows the kind, and the quad puts the hot spot on the position.
  for (int kind = 0; kind <= 9; ++kind) {
    w->SetHotSpot(kind, Vector(3, 4));
    w->SetPosition(Vector(100, 200));
    EXPECT_EQ(w->GetTransform().Pivot, expected[kind]) << "kind " << kind;
    ExpectPoint(w->GetWorldQuad()[0], 100 - expected[kind].x, 200 - expected[kind].y, "corner");
  }
  // A size change recomputes the pivot of the current kind.
  w->SetHotSpot(HS_DR);
  w->SetSize(Vector(10, 6));
  EXPECT_EQ(w->GetTransform().Pivot, Vector(10, 6));
}

TEST_F(BaseWidgetTest, LocksHoldBackAnchoringAndTheQuad) {
  CBaseWidget* parent = Make();
  parent->SetSize(Vector(200, 100));
  CBaseWidget* child = Make();
  child->SetSize(Vector(10, 10));
  parent->AddChild(child);
  ExpectPoint(child->GetWorldQuad()[0], -5, -5, "centred");

  child->SetLayoutLocked(true);
  child->SetTransformLocked(true);
  child->SetAnchor(HS_UL);
  child->SetPosition(Vector(10, 10));
  ExpectPoint(child->GetWorldQuad()[0], -5, -5, "quad kept while locked");
  ExpectPoint(child->GetTransform().Position, 10, 10, "not anchored while locked");

  child->SetLayoutLocked(false);
  child->SetTransformLocked(false);
  child->UpdateAnchor();
  ExpectPoint(child->GetTransform().Position, -90, -40, "anchored after unlocking");
  ExpectPoint(child->GetWorldQuad()[0], -95, -45, "quad after unlocking");
}

TEST_F(BaseWidgetTest, RotationWrapsOnceAndStoresRadians) {
  struct Case {
    float in;
    float stored;
  } cases[] = {{-30, 330}, {725, 365}, {360, 0}, {359.5f, 359.5f}, {0, 0}, {-400, -40}};
  CBaseWidget* w = Make();
  for (const Case& c : cases) {
    w->SetRotation(c.in);
    EXPECT_FLOAT_EQ(w->GetRotation(), c.stored) << c.in;
    EXPECT_FLOAT_EQ(w->GetTransform().Rotation, c.stored * 3.1415927f / 180.0f) << c.in;
  }
}

TEST_F(BaseWidgetTest, ColorCascadesOpacityAndOptionallyColour) {
  CBaseWidget* parent = Make();
  parent->SetColor(Color(0x80804020));  // alpha 128, rgb (128, 64, 32)
  CBaseWidget* child = Make();
  child->SetColor(Color(0xC8C86432));  // alpha 200, rgb (200, 100, 50)
  parent->AddChild(child);
  // Opacity cascades by default, colour does not.
  EXPECT_EQ(child->GetColor().GetA(), 100);
  EXPECT_EQ(child->GetColor().GetR(), 200);
  EXPECT_EQ(child->GetColor().GetG(), 100);
  EXPECT_EQ(child->GetColor().GetB(), 50);
  EXPECT_EQ(child->GetOwnColor().GetPackedColor(), 0xC8C86432u);

  // Colour cascade on the parent: the parent's next colour reaches the child's channels.
  parent->SetCascadeColorChange(true);
  parent->SetColor(Color(0x808040FF));
  EXPECT_EQ(child->GetColor().GetA(), 100);
  EXPECT_EQ(child->GetColor().GetR(), 100);  // trunc(128 / 255 x 200)
  EXPECT_EQ(child->GetColor().GetG(), 25);   // trunc(64 / 255 x 100)
  EXPECT_EQ(child->GetColor().GetB(), 50);   // 255 / 255 x 50

  // A child that ignores its parent's colour keeps its own channels, not its alpha.
  child->SetIgnoreParentColor(true);
  parent->SetColor(Color(0x808040FF));
  EXPECT_EQ(child->GetColor().GetPackedColor(), 0x64C86432u);

  // Grandchildren get the cascade through the child.
  CBaseWidget* grandchild = Make();
  child->AddChild(grandchild);
  EXPECT_EQ(grandchild->GetColor().GetA(), 100);  // 100 / 255 x 255
  parent->SetCascadeOpacity(false);
  parent->SetColor(Color(0x808040FF));
  EXPECT_EQ(child->GetColor().GetA(), 200);
  EXPECT_EQ(grandchild->GetColor().GetA(), 200);

  // Detaching re-applies the displayed colour as the own one.
  parent->SetCascadeOpacity(true);
  parent->SetColor(Color(0x808040FF));
  parent->RemoveChild(child);
  EXPECT_EQ(child->GetOwnColor().GetA(), 100);
  EXPECT_EQ(child->GetColor().GetA(), 100);
}

TEST_F(BaseWidgetTest, DisplayedColourSetWithoutOwnKeepsOwnColour) {
  CBaseWidget* parent = Make();
  CBaseWidget* child = Make();
  parent->AddChild(child);
  parent->SetColor(Color(0x40FFFFFF), false);
  EXPECT_EQ(parent->GetOwnColor().GetPackedColor(), 0xFFFFFFFFu);
  EXPECT_EQ(parent->GetColor().GetPackedColor(), 0x40FFFFFFu);
  EXPECT_EQ(child->GetColor().GetA(), 64);
  EXPECT_EQ(child->GetOwnColor().GetA(), 255);
}

TEST_F(BaseWidgetTest, OpacityKeepsTheLowByteAndRecoloursChildren) {
  CBaseWidget* parent = Make();
  CBaseWidget* child = Make();
  child->SetColor(Color(0xC8FFFFFF));
  parent->AddChild(child);
  parent->SetOpacity(300.0f);
  EXPECT_EQ(parent->GetColor().GetA(), 44);
  EXPECT_EQ(parent->GetOwnColor().GetA(), 44);
  EXPECT_EQ(child->GetColor().GetA(), 34);  // trunc(44 / 255 x 200)
  parent->SetOpacity(127.9f);
  EXPECT_EQ(parent->GetColor().GetA(), 127);
  // Values beyond the int range are clamped before the low byte is taken.
  parent->SetOpacity(1e20f);
  EXPECT_EQ(parent->GetColor().GetA(), INT_MAX & 0xFF);
  parent->SetOpacity(-1e20f);
  EXPECT_EQ(parent->GetColor().GetA(), INT_MIN & 0xFF);
}

TEST(BaseWidgetPolygonTest, QuadrantRuleDecidesEdgesAndCorners) {
  const std::vector<Vector> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  struct Case {
    Vector point;
    bool inside;
  } cases[] = {
      {{5, 5}, true},   {{5, 0}, false},  {{0, 0}, false},  {{0, 5}, false},
      {{5, 10}, true},  {{10, 10}, true}, {{10, 5}, true},  {{11, 5}, false},
      {{5, -1}, false}, {{-0.01f, 5}, false}, {{9.99f, 9.99f}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsPointInPolygon(c.point, square), c.inside) << c.point.x << ", " << c.point.y;
  // Reversed winding gives the same answers.
  const std::vector<Vector> reversed(square.rbegin(), square.rend());
  EXPECT_TRUE(IsPointInPolygon(Vector(5, 5), reversed));
  EXPECT_FALSE(IsPointInPolygon(Vector(15, 5), reversed));
  // A point on a sloped edge between opposite quadrants counts as inside.
  const std::vector<Vector> triangle = {{0, 0}, {10, 0}, {0, 10}};
  EXPECT_TRUE(IsPointInPolygon(Vector(5, 5), triangle));
  EXPECT_FALSE(IsPointInPolygon(Vector(5.01f, 5.01f), triangle));
  // Fewer than three points never contain anything.
  EXPECT_FALSE(IsPointInPolygon(Vector(0, 0), std::vector<Vector>{{0, 0}, {1, 1}}));
  EXPECT_FALSE(IsPointInPolygon(Vector(0, 0), nullptr, 4));
}

TEST_F(BaseWidgetTest, ZeroSizedWidgetHasADegenerateQuadAndIsNeverHit) {
  CBaseWidget* w = Make();
  w->SetPosition(Vector(5, 5));
  const std::vector<Vector>& quad = w->GetWorldQuad();
  ASSERT_EQ(quad.size(), 4u);
  for (const Vector& corner : quad) EXPECT_EQ(corner, quad[0]);
  for (Vector p : {Vector(5, 5), Vector(0, 0), Vector(5.1f, 5.1f)}) EXPECT_FALSE(w->IsPointInside(p));
}

TEST_F(BaseWidgetTest, HitTestFollowsRotationAndScale) {
  CBaseWidget* w = Make();
  w->SetSize(Vector(20, 20));
  w->SetPosition(Vector(100, 100));
  EXPECT_TRUE(w->IsPointInside(Vector(108, 108)));

  // Rotated 45 degrees the square becomes a diamond reaching 14.14 from its centre.
  w->SetRotation(45);
  EXPECT_FALSE(w->IsPointInside(Vector(108, 108)));  // inside the old corner, outside the diamond
  EXPECT_TRUE(w->IsPointInside(Vector(113, 100)));   // beyond the old edge, inside the diamond
  EXPECT_TRUE(w->IsPointInside(Vector(100, 100)));

  // Scaled by 2 (and upright) it reaches 20 from its centre.
  w->SetRotation(0);
  w->SetScaleOne(2);
  EXPECT_TRUE(w->IsPointInside(Vector(119, 81)));
  EXPECT_FALSE(w->IsPointInside(Vector(121, 100)));
  w->SetScaleX(0.5f);
  EXPECT_FALSE(w->IsPointInside(Vector(106, 100)));
  EXPECT_TRUE(w->IsPointInside(Vector(104, 119)));
}

TEST_F(BaseWidgetTest, ChildOfRotatedScaledParentIsHitWhereItIsDrawn) {
  CBaseWidget* parent = Make();
  parent->SetSize(Vector(100, 100));
  parent->SetPosition(Vector(200, 0));
  CBaseWidget* child = Make();
  child->SetSize(Vector(10, 10));
  child->SetPosition(Vector(20, 0));  // 20 right of the parent's centre
  parent->AddChild(child);
  EXPECT_TRUE(child->IsPointInside(Vector(220, 0)));

  // Turning the parent a quarter clockwise (y down) and doubling it carries the child
  // 40 below the parent's centre, at twice its size.
  parent->SetRotation(90);
  parent->SetScaleOne(2);
  EXPECT_FALSE(child->IsPointInside(Vector(220, 0)));
  EXPECT_TRUE(child->IsPointInside(Vector(200, 40)));
  EXPECT_TRUE(child->IsPointInside(Vector(209, 49)));
  EXPECT_FALSE(child->IsPointInside(Vector(200, 51)));

  // The inverse mapping brings the point back into the child's frame, (0, 0) at its corner.
  Vector local = child->WorldToLocal(Vector(200, 40));
  EXPECT_NEAR(local.x, 5, 1e-3f);
  EXPECT_NEAR(local.y, 5, 1e-3f);
  local = child->WorldToLocal(Vector(210, 30));
  EXPECT_NEAR(local.x, 0, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
}

TEST_F(BaseWidgetTest, WorldToLocalOfAZeroScaleGivesNoFalseHit) {
  CBaseWidget* w = Make();
  w->SetSize(Vector(10, 10));
  w->SetScaleOne(0);
  Vector local = w->WorldToLocal(Vector(0, 0));
  bool inside = local.x >= 0 && local.x < 10 && local.y >= 0 && local.y < 10;
  EXPECT_FALSE(inside);
}

}  // namespace
