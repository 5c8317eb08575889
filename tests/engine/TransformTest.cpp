/*
 * Checks the engine's table-driven sine and cosine, how a child transform combines with its
 * parents, the two matrix forms built from a transform and their inverse, a quadratic Bezier
 * point, and the quads that meshes build for sprites. Every test runs through the fixture, whose
 * SetUp fills the global g_SinTable before anything reads it; one test overwrites that table with
 * NaN around a single call and then restores it. Expected positions come either from
 * ExpectedMapping, a double-precision copy of the pivot, scale, rotate, move order, or from
 * numbers traced by hand. Mesh tests read vertices by corner: 0 upper left, 1 upper right, 2 lower
 * left, 3 lower right, with the triangles 0 1 2 and 3 2 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "ZEP/Mesh.h"
#include "ZEP/Transform.h"

using namespace ZEP;

namespace {

// Single-precision quarter and half turns; the lookup test relies on kHalfPi times the angle scale
// landing exactly on 16384 in float arithmetic.
const float kHalfPi = 1.57079632679f;
const float kPi = 3.14159265359f;

class TransformTest : public testing::Test {
 protected:
  // The table tests compare exact entries, so the table must be filled before each test.
  void SetUp() override { InitSinTable(); }
};

// Maps p the way a transform describes: (p - pivot) scaled, rotated (y down, so clockwise on
// screen for positive angles), then moved by the position.
Vector ExpectedMapping(const Transform& t, const Vector& p) {
  // The pivot offset and the scale are applied in double, so the reference adds no float rounding
  // of its own.
  double sx = (p.x - t.Pivot.x) * t.Scale.x;
  double sy = (p.y - t.Pivot.y) * t.Scale.y;
  // With zero rotation, s and c stay exactly 0 and 1 and the table is never read.
  double s = 0, c = 1;
  if (t.Rotation != 0.0f) {
    // Table values rather than std::sin, so the reference differs from the engine only by
    // rounding, which the 1e-3 tolerance covers.
    s = TableSin(t.Rotation);
    c = TableCos(t.Rotation);
  }
  // Worked: pivot (16,8), scale (2,3), no rotation and position (-40,25) give sx = (32-16)*2 = 32
  // and sy = (-4-8)*3 = -36 for the point (32,-4), which maps to (-8,-11).
  return Vector(static_cast<float>(sx * c - sy * s + t.Position.x),
                static_cast<float>(sx * s + sy * c + t.Position.y));
}

// Parent keeps its default, which lets the transforms built here act as roots.
Transform MakeTransform(Vector pivot, float rotation, Vector scale, Vector position) {
  Transform t;
  t.Pivot = pivot;
  t.Rotation = rotation;
  t.Scale = scale;
  t.Position = position;
  return t;
}

}  // namespace

// Entry i holds sin(i * 2π / 4096), so 1024, 2048 and 3072 are the quarter, half and three-quarter
// turns; entry 2048 only has to be near zero.
TEST_F(TransformTest, SinTableHoldsOneTurnInFloats) {
  EXPECT_EQ(g_SinTable[0], 0.0f);
  EXPECT_FLOAT_EQ(g_SinTable[1024], 1.0f);
  EXPECT_NEAR(g_SinTable[2048], 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(g_SinTable[3072], -1.0f);
  // A step of 97 samples the whole turn without checking all 4096 entries.
  for (int i = 0; i < 4096; i += 97)
    EXPECT_NEAR(g_SinTable[i], std::sin(i * 2.0 * 3.141592653589793 / 4096.0), 1e-6) << i;
}

// GetSinCos, TableSin and TableCos must return the table entries themselves, not interpolated
// values; the cosine entry lies 1024 entries after the sine entry, wrapped at 4096.
TEST_F(TransformTest, LookupPicksTableEntriesInSinglePrecision) {
  struct Case {
    float angle;
    int sinEntry;
    int cosEntry;
  };
  // Worked: -kHalfPi reads sine entry 3072 (-1) and cosine entry 3072+1024 wrapped to 0; -0.0001
  // rad becomes -1 unit, which lands on entry 4095, with cosine on 1023.
  const Case cases[] = {
      {0.0f, 0, 1024},
      {kHalfPi, 1024, 2048},  // k must be exactly 16384, which needs the product in floats
      {-kHalfPi, 3072, 0},
      {kPi, 2048, 3072},
      {-0.0001f, 4095, 1023},  // truncation toward zero, then an arithmetic shift
  };
  for (const Case& c : cases) {
    float s = 0, co = 0;
    GetSinCos(c.angle, s, co);
    EXPECT_EQ(s, g_SinTable[c.sinEntry]) << c.angle;
    EXPECT_EQ(co, g_SinTable[c.cosEntry]) << c.angle;
    EXPECT_EQ(TableSin(c.angle), s) << c.angle;
    EXPECT_EQ(TableCos(c.angle), co) << c.angle;
  }
}

// Finite angles up to 7.5e7 must match their place within one turn of 65536 units; larger,
// infinite and NaN angles only have to yield values in [-1, 1].
TEST_F(TransformTest, HugeAnglesStayDefined) {
  // Beyond about 205,887 rad the angle units no longer fit 32 bits.
  for (float angle : {300000.0f, -300000.0f, 4.0e6f, -7.5e7f}) {
    // The angle in the lookup's units, 65536 per turn, so kHalfPi becomes 16384.
    float k = angle * 10430.378f;
    // fmod keeps the sign of k, so a negative angle gives a negative fraction of a turn, whose
    // sine and cosine equal those of the wrapped angle.
    double turn = std::fmod(static_cast<double>(k), 65536.0) / 65536.0 * 2.0 * 3.141592653589793;
    float s = 0, c = 0;
    GetSinCos(angle, s, c);
    // 0.002 covers one table step of 2π/4096, about 0.0015, plus the float rounding of k at these
    // sizes.
    EXPECT_NEAR(s, std::sin(turn), 0.002) << angle;
    EXPECT_NEAR(c, std::cos(turn), 0.002) << angle;
  }
  for (float angle : {1.0e30f, -1.0e30f, std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
    // Starting at 5, which no sine can equal, proves that the call wrote both outputs.
    float s = 5, c = 5;
    GetSinCos(angle, s, c);
    EXPECT_TRUE(s >= -1.0f && s <= 1.0f) << angle;
    EXPECT_TRUE(c >= -1.0f && c <= 1.0f) << angle;
  }
}

// Worked: the child position (10,20) is scaled by the parent's (2,3) and moved by (100,50), giving
// (120,110); the parent pivot (7,7) plays no part; the scales multiply to (1,6) and the rotations
// add.
TEST_F(TransformTest, WorldTransformScalesThenMovesByParent) {
  Transform parent = MakeTransform(Vector(7, 7), 0.0f, Vector(2, 3, 1), Vector(100, 50));
  Transform child = MakeTransform(Vector(4, 5), 0.25f, Vector(0.5f, 2, 9), Vector(10, 20));
  child.Parent = &parent;

  // A parent without rotation must not consult the table: poison it for the call.
  float saved[4096];
  std::memcpy(saved, g_SinTable, sizeof saved);
  std::fill(g_SinTable, g_SinTable + 4096, std::numeric_limits<float>::quiet_NaN());
  Transform world = child.GetWorldTransform();
  // Restored right after the one call, so nothing else in the test reads NaN.
  std::memcpy(g_SinTable, saved, sizeof saved);

  EXPECT_EQ(world.Position, Vector(120, 110));
  EXPECT_EQ(world.Scale, Vector(1, 6, 9));  // z is not combined
  EXPECT_EQ(world.Rotation, 0.25f);
  EXPECT_EQ(world.Pivot, Vector(4, 5));  // pivots are not combined
  EXPECT_EQ(world.Parent, &parent);
}

// Worked: the root's quarter turn takes middle's (10,0) to (0,10), landing at (100,60); leaf's
// (0,5) is turned by the quarter turn its ancestors add up to into (-5,0), giving (95,60); leaf's
// own 0.5 rad only adds to its rotation.
TEST_F(TransformTest, WorldTransformTurnsAboutRotatedParentsUpTheChain) {
  Transform root = MakeTransform(Vector(), kHalfPi, Vector(1, 1, 1), Vector(100, 50));
  Transform middle = MakeTransform(Vector(), 0.0f, Vector(1, 1, 1), Vector(10, 0));
  Transform leaf = MakeTransform(Vector(), 0.5f, Vector(1, 1, 1), Vector(0, 5));
  middle.Parent = &root;
  leaf.Parent = &middle;

  // A quarter turn clockwise on screen takes +x to +y.
  Transform middleWorld = middle.GetWorldTransform();
  EXPECT_NEAR(middleWorld.Position.x, 100.0f, 1e-4f);
  EXPECT_NEAR(middleWorld.Position.y, 60.0f, 1e-4f);
  // Exact here because middle adds a rotation of 0.
  EXPECT_EQ(middleWorld.Rotation, kHalfPi);

  Transform leafWorld = leaf.GetWorldTransform();
  EXPECT_NEAR(leafWorld.Position.x, 95.0f, 1e-4f);
  EXPECT_NEAR(leafWorld.Position.y, 60.0f, 1e-4f);
  EXPECT_FLOAT_EQ(leafWorld.Rotation, 0.5f + kHalfPi);

  // With no parent, the world position is the transform's own position, whatever its rotation and
  // scale.
  Transform alone = MakeTransform(Vector(1, 2), 3.0f, Vector(4, 5, 6), Vector(7, 8));
  Transform copy;
  copy.Assign(leaf);
  // Assign carries the Parent pointer along with the other fields.
  EXPECT_EQ(copy.Parent, &middle);
  EXPECT_EQ(alone.GetWorldTransform().Position, Vector(7, 8));
}

// The row-form 2x3 matrix and the 3x3 matrix must both reproduce ExpectedMapping within 1e-3 for
// pivots, quarter and arbitrary turns, and mirrored or doubly negative scales.
TEST_F(TransformTest, BothMatrixFormsMapLikeTheTransform) {
  const Transform transforms[] = {
      MakeTransform(Vector(), 0.0f, Vector(1, 1, 1), Vector()),
      MakeTransform(Vector(16, 8), 0.0f, Vector(2, 3, 1), Vector(-40, 25)),
      MakeTransform(Vector(16, 8), kHalfPi, Vector(2, 0.5f, 1), Vector(100, 50)),
      MakeTransform(Vector(-3, 4), -1.2f, Vector(-1, 1, 1), Vector(5, -6)),
      MakeTransform(Vector(10, 10), 2.5f, Vector(-0.75f, -2, 1), Vector(0.5f, 300)),
  };
  const Vector points[] = {Vector(0, 0), Vector(16, 8), Vector(32, -4), Vector(-7.5f, 12)};
  for (const Transform& t : transforms) {
    Matrix2x3 rows = MakeTransformMatrix(t);
    Matrix3x3 columns = MakeMatrix3(t);
    for (const Vector& p : points) {
      Vector expected = ExpectedMapping(t, p);
      Vector a = rows.Apply(p), b = columns.Apply(p);
      EXPECT_NEAR(a.x, expected.x, 1e-3f) << t.Rotation;
      EXPECT_NEAR(a.y, expected.y, 1e-3f) << t.Rotation;
      EXPECT_NEAR(b.x, expected.x, 1e-3f) << t.Rotation;
      EXPECT_NEAR(b.y, expected.y, 1e-3f) << t.Rotation;
    }
  }
}

// The inverse times the original must give the identity, and it must undo a mapped point; a zero x
// scale makes the matrix singular, and inverting it then leaves inf or NaN in some entry instead
// of reporting an error.
TEST_F(TransformTest, InverseUndoesTheMatrixAndSingularGivesNonFinite) {
  Transform t = MakeTransform(Vector(16, 8), 0.7f, Vector(2, -0.5f, 1), Vector(100, 50));
  Matrix3x3 m = MakeMatrix3(t);
  Matrix3x3 inverse = m;
  InvertMatrix3(inverse);
  Matrix3x3 product = Matrix3x3::Multiply(inverse, m);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(product.m[r][c], r == c ? 1.0f : 0.0f, 1e-5f);
  Vector back = inverse.Apply(m.Apply(Vector(3, -9)));
  EXPECT_NEAR(back.x, 3.0f, 1e-4f);
  EXPECT_NEAR(back.y, -9.0f, 1e-4f);

  // A zero x scale maps every point onto one vertical line, so the determinant is 0.
  Matrix3x3 singular = MakeMatrix3(MakeTransform(Vector(), 0.0f, Vector(0, 1, 1), Vector(5, 5)));
  InvertMatrix3(singular);
  bool anyNonFinite = false;
  for (auto& row : singular.m)
    for (float v : row) anyNonFinite = anyNonFinite || !std::isfinite(v);
  EXPECT_TRUE(anyNonFinite);
}

// Quadratic Bezier in x and y. Worked for t 0.25: x = 2*0.25*0.75*4 + 0.0625*4 = 1.75 and y =
// 0.0625*4 = 0.25; z comes out 0 even though all three points have z 5.
TEST_F(TransformTest, BezierPoint) {
  Vector start(1, 2, 3), control(4, 5, 6), end(7, 8, 9);
  EXPECT_EQ(GetBezierPoint(start, control, end, 0.0f), start);
  EXPECT_EQ(GetBezierPoint(start, control, end, 1.0f), end);
  EXPECT_EQ(GetBezierPoint(Vector(0, 0), Vector(1, 2), Vector(2, 0), 0.5f), Vector(1, 1, 0));
  Vector quarter = GetBezierPoint(Vector(0, 0, 5), Vector(4, 0, 5), Vector(4, 4, 5), 0.25f);
  EXPECT_FLOAT_EQ(quarter.x, 4 * 2 * 0.25f * 0.75f + 4 * 0.0625f);
  EXPECT_FLOAT_EQ(quarter.y, 4 * 0.0625f);
  EXPECT_EQ(quarter.z, 0.0f);
}

// ---- meshes ----

namespace {

// Four distinct values, so any swap of left and right or of top and bottom shows up.
const float kUV[4] = {0.1f, 0.2f, 0.3f, 0.4f};  // uL, vT, uR, vB

// Only the first six indices are compared; the two triangles share the edge from 1 to 2.
bool QuadIndices(const CMesh& mesh) {
  const uint16_t expected[6] = {0, 1, 2, 3, 2, 1};
  return mesh.Indices.size() >= 6 && std::equal(expected, expected + 6, mesh.Indices.begin());
}

// Twice the signed area of the triangle a, b, c.
float Winding(const Vertex& a, const Vertex& b, const Vertex& c) {
  // The sign tells the two turning directions apart; the quad test only needs both triangles to
  // share one sign.
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

}  // namespace

// A fresh mesh is marked changed, has no indices built, and holds zero corner offsets and corner
// colours packed as 0; Allocate fills white vertices at zero and zeroed indices.
TEST_F(TransformTest, MeshAllocateAndScreenQuad) {
  CMesh mesh;
  EXPECT_TRUE(mesh.Changed);
  EXPECT_FALSE(mesh.IndicesBuilt);
  EXPECT_EQ(mesh.CornerOffsets[2], Vector());
  EXPECT_EQ(mesh.CornerColors[3].GetPackedColor(), 0u);

  mesh.Allocate(5, 9);
  ASSERT_EQ(mesh.Vertices.size(), 5u);
  EXPECT_EQ(mesh.TransformedVertices.size(), 5u);
  EXPECT_EQ(mesh.Indices, std::vector<uint16_t>(9, 0));
  for (const Vertex& v : mesh.Vertices) {
    EXPECT_EQ(v.color, 0xFFFFFFFFu);
    EXPECT_TRUE(v.x == 0 && v.y == 0 && v.z == 0 && v.u == 0 && v.v == 0);
  }

  CMesh screen;
  // MakeScreenQuad writes the two-triangle indices itself and colours every vertex opaque black.
  screen.MakeScreenQuad();
  ASSERT_EQ(screen.Vertices.size(), 4u);
  EXPECT_EQ(screen.Indices.size(), 6u);
  EXPECT_TRUE(QuadIndices(screen));
  for (const Vertex& v : screen.Vertices) EXPECT_EQ(v.color, 0xFF000000u);
}

// Worked: position (100,40) plus the last two arguments (-15,-10) puts the upper left at (85,30),
// and size 30 by 20 puts the lower right at (115,50); each corner then gets +0.5.
TEST_F(TransformTest, SpriteQuadPlacesVerticesAtHalfUnits) {
  CMesh mesh;
  mesh.Allocate(4, 6);
  Transform t;
  t.Position = Vector(100, 40);
  // A z written before the build must survive it.
  mesh.Vertices[2].z = 0.25f;
  // Cleared so that the check below shows BuildSpriteQuad sets Changed itself.
  mesh.Changed = false;
  mesh.BuildSpriteQuad(kUV, t, 30, 20, Color(0x80112233u), Vector(64, 64), false, -15, -10);

  EXPECT_TRUE(mesh.Changed);
  EXPECT_TRUE(mesh.IndicesBuilt);
  EXPECT_TRUE(QuadIndices(mesh));
  const float xs[4] = {85.5f, 115.5f, 85.5f, 115.5f};
  const float ys[4] = {30.5f, 30.5f, 50.5f, 50.5f};
  const float us[4] = {0.1f, 0.3f, 0.1f, 0.3f};
  const float vs[4] = {0.2f, 0.2f, 0.4f, 0.4f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(mesh.Vertices[i].x, xs[i]) << i;
    EXPECT_EQ(mesh.Vertices[i].y, ys[i]) << i;
    EXPECT_EQ(mesh.Vertices[i].u, us[i]) << i;
    EXPECT_EQ(mesh.Vertices[i].v, vs[i]) << i;
    EXPECT_EQ(mesh.Vertices[i].color, 0x80112233u) << i;
  }
  EXPECT_EQ(mesh.Vertices[2].z, 0.25f);  // z is left alone

  // Corner offsets follow the corner they belong to.
  mesh.CornerOffsets[3] = Vector(2, -1);
  mesh.BuildSpriteQuad(kUV, t, 30, 20, Color(), Vector(64, 64), false, -15, -10);
  EXPECT_EQ(mesh.Vertices[3].x, 117.5f);
  EXPECT_EQ(mesh.Vertices[3].y, 49.5f);
  EXPECT_EQ(mesh.Vertices[0].x, 85.5f);

  // Under a mirror the offset still travels with its local corner into the vertex it lands on.
  Transform mirrored = t;
  mirrored.Scale = Vector(-1, 1, 1);
  mesh.BuildSpriteQuad(kUV, mirrored, 30, 20, Color(), Vector(64, 64), false, -15, -10);
  EXPECT_EQ(mesh.Vertices[2].x, 87.5f);
  EXPECT_EQ(mesh.Vertices[2].y, 49.5f);
  EXPECT_EQ(mesh.Vertices[3].x, 115.5f);
  EXPECT_EQ(mesh.Vertices[3].y, 50.5f);
}

// A negative width spans leftward from the anchor, from -10+0.5 to 0+0.5, with u running from
// right to left; a negative height spans upward with v swapped.
TEST_F(TransformTest, SpriteQuadNegativeSizeExtendsBeforeTheHotSpot) {
  CMesh mesh;
  mesh.Allocate(4, 6);
  mesh.BuildSpriteQuad(kUV, Transform(), -10, 5, Color(), Vector(64, 64), false, 0, 0);
  EXPECT_EQ(mesh.Vertices[0].x, -9.5f);
  EXPECT_EQ(mesh.Vertices[1].x, 0.5f);
  EXPECT_EQ(mesh.Vertices[0].y, 0.5f);
  EXPECT_EQ(mesh.Vertices[2].y, 5.5f);
  EXPECT_EQ(mesh.Vertices[0].u, kUV[2]);  // the picture runs from uR on the left
  EXPECT_EQ(mesh.Vertices[1].u, kUV[0]);
  EXPECT_EQ(mesh.Vertices[0].v, kUV[1]);

  mesh.BuildSpriteQuad(kUV, Transform(), 10, -5, Color(), Vector(64, 64), false, 0, 0);
  EXPECT_EQ(mesh.Vertices[0].y, -4.5f);
  EXPECT_EQ(mesh.Vertices[2].y, 0.5f);
  EXPECT_EQ(mesh.Vertices[0].v, kUV[3]);
  EXPECT_EQ(mesh.Vertices[2].v, kUV[1]);
  EXPECT_EQ(mesh.Vertices[0].u, kUV[0]);
}

// Whatever the scale's signs, vertex 0 stays upper left on screen and the UVs are swapped to show
// the flip; both triangles keep the winding of the unflipped case.
TEST_F(TransformTest, SpriteQuadUnderNegativeScaleKeepsScreenOrderAndWinding) {
  struct Case {
    float sx, sy;
    bool uSwapped, vSwapped;
  };
  const Case cases[] = {
      {1, 1, false, false}, {-1, 1, true, false}, {1, -1, false, true}, {-2, -1, true, true}};
  // Zero until the first, unflipped case records its sign.
  float referenceWinding = 0;
  for (const Case& c : cases) {
    CMesh mesh;
    mesh.Allocate(4, 6);
    Transform t;
    t.Scale = Vector(c.sx, c.sy, 1);
    t.Position = Vector(200, 100);
    mesh.BuildSpriteQuad(kUV, t, 40, 20, Color(), Vector(64, 64), false, -20, -10);
    const auto& v = mesh.Vertices;
    // 0 upper left, 1 upper right, 2 lower left, 3 lower right on screen (y grows downward).
    EXPECT_LT(v[0].x, v[1].x) << c.sx << "," << c.sy;
    EXPECT_LT(v[2].x, v[3].x) << c.sx << "," << c.sy;
    EXPECT_LT(v[0].y, v[2].y) << c.sx << "," << c.sy;
    EXPECT_LT(v[1].y, v[3].y) << c.sx << "," << c.sy;
    EXPECT_EQ(v[0].x, v[2].x);
    EXPECT_EQ(v[0].y, v[1].y);
    EXPECT_EQ(v[0].u, c.uSwapped ? kUV[2] : kUV[0]) << c.sx;
    EXPECT_EQ(v[3].u, c.uSwapped ? kUV[0] : kUV[2]) << c.sx;
    EXPECT_EQ(v[0].v, c.vSwapped ? kUV[3] : kUV[1]) << c.sy;
    EXPECT_EQ(v[3].v, c.vSwapped ? kUV[1] : kUV[3]) << c.sy;
    for (const Vertex& vertex : v) {
      // Every corner keeps the half-pixel offset, even under a scale of -2.
      EXPECT_EQ(vertex.x - std::floor(vertex.x), 0.5f);
      EXPECT_EQ(vertex.y - std::floor(vertex.y), 0.5f);
    }
    float first = Winding(v[0], v[1], v[2]);
    float second = Winding(v[3], v[2], v[1]);
    if (referenceWinding == 0) referenceWinding = first;
    EXPECT_GT(first * referenceWinding, 0) << c.sx << "," << c.sy;
    EXPECT_GT(second * referenceWinding, 0) << c.sx << "," << c.sy;
  }
}

// With repeat on, the far UVs are the quad size over the texture size: 64/32 = 2 and 48/16 = 3;
// the near corner keeps kUV's left and top.
TEST_F(TransformTest, SpriteQuadRepeatStretchesUvOverTheTexture) {
  CMesh mesh;
  mesh.Allocate(4, 6);
  mesh.BuildSpriteQuad(kUV, Transform(), 64, 48, Color(), Vector(32, 16), true, 0, 0);
  EXPECT_EQ(mesh.Vertices[0].u, kUV[0]);
  EXPECT_EQ(mesh.Vertices[0].v, kUV[1]);
  EXPECT_EQ(mesh.Vertices[3].u, 2.0f);
  EXPECT_EQ(mesh.Vertices[3].v, 3.0f);
  EXPECT_EQ(mesh.Vertices[1].u, 2.0f);
  EXPECT_EQ(mesh.Vertices[2].v, 3.0f);
}

// BuildSpriteQuad grows a mesh that has fewer than 4 vertices or 6 indices, and writes the indices
// again after Allocate has zeroed them following an earlier build.
TEST_F(TransformTest, SpriteQuadOnTooSmallMeshAllocatesWhatItNeeds) {
  CMesh empty;
  empty.BuildSpriteQuad(kUV, Transform(), 8, 8, Color(0xFF00FF00u), Vector(8, 8), false, 0, 0);
  ASSERT_EQ(empty.Vertices.size(), 4u);
  EXPECT_TRUE(QuadIndices(empty));
  EXPECT_EQ(empty.Vertices[3].x, 8.5f);
  EXPECT_EQ(empty.Vertices[3].color, 0xFF00FF00u);

  CMesh small;
  small.Allocate(2, 3);
  small.BuildSpriteQuad(kUV, Transform(), 8, 8, Color(), Vector(8, 8), false, 0, 0);
  ASSERT_EQ(small.Vertices.size(), 4u);
  EXPECT_TRUE(QuadIndices(small));

  // A mesh re-allocated after a build has zeroed indices and gets them written again.
  small.Allocate(4, 6);
  small.BuildSpriteQuad(kUV, Transform(), 8, 8, Color(), Vector(8, 8), false, 0, 0);
  EXPECT_TRUE(QuadIndices(small));
}
