#include "ZEP/Transform.h"

#include <cmath>
#include <cstdint>

namespace ZEP {

float g_SinTable[4096];

void InitSinTable() {
  // One table step is 16 units of the 65536-unit turn; the argument is formed in floats.
  const float unit = static_cast<float>(6.283185307179586 / 65536.0);
  for (int i = 0; i < 4096; ++i) {
    float angle = static_cast<float>(16 * i) * unit;
    g_SinTable[i] = std::sin(angle);
  }
}

namespace {

// The angle in units of 1/65536 turn, truncated toward zero. The product is formed in floats
// (pi/2 as a float must give exactly 16384). The conversion goes through 64 bits so that huge
// accumulated angles stay defined; a float too large for that (or not finite) has no fractional
// bits inside one turn left, so 0 selects the same table entries.
int64_t AngleUnits(float angle) {
  float k = angle * 10430.378f;
  if (!(std::fabs(k) < 9.0e18f)) return 0;
  return static_cast<int64_t>(k);
}

}  // namespace

void GetSinCos(float angle, float& outSin, float& outCos) {
  int64_t k = AngleUnits(angle);
  // Arithmetic shifts, so negative angles wrap onto the end of the table.
  outSin = g_SinTable[(k >> 4) & 4095];
  outCos = g_SinTable[((k + 16384) >> 4) & 4095];
}

float TableSin(float angle) { return g_SinTable[(AngleUnits(angle) >> 4) & 4095]; }

float TableCos(float angle) { return g_SinTable[((AngleUnits(angle) + 16384) >> 4) & 4095]; }

Transform Transform::GetWorldTransform() const {
  Transform world = *this;
  if (Parent != nullptr) world.ApplyParent(Parent->GetWorldTransform());
  return world;
}

void Transform::ApplyParent(const Transform& parentWorld) {
  const Vector& parentScale = parentWorld.Scale;
  const Vector& parentPosition = parentWorld.Position;
  Scale.x *= parentScale.x;
  Scale.y *= parentScale.y;
  Position.x = Position.x * parentScale.x + parentPosition.x;
  Position.y = Position.y * parentScale.y + parentPosition.y;
  if (parentWorld.Rotation != 0.0f) {
    float s, c;
    GetSinCos(parentWorld.Rotation, s, c);
    float dx = Position.x - parentPosition.x;
    float dy = Position.y - parentPosition.y;
    Position.x = dx * c - dy * s + parentPosition.x;
    Position.y = dy * c + dx * s + parentPosition.y;
  }
  Rotation += parentWorld.Rotation;
}

Matrix2x3 Matrix2x3::Translate(float x, float y) {
  Matrix2x3 m;
  m.tx = x;
  m.ty = y;
  return m;
}

Matrix2x3 Matrix2x3::Scale(float x, float y) {
  Matrix2x3 m;
  m.a = x;
  m.d = y;
  return m;
}

Matrix2x3 Matrix2x3::Rotate(float angle) {
  float s, c;
  GetSinCos(angle, s, c);
  Matrix2x3 m;
  m.a = c;
  m.b = s;
  m.c = -s;
  m.d = c;
  return m;
}

Matrix2x3 Matrix2x3::operator*(const Matrix2x3& o) const {
  Matrix2x3 m;
  m.a = a * o.a + b * o.c;
  m.b = a * o.b + b * o.d;
  m.c = c * o.a + d * o.c;
  m.d = c * o.b + d * o.d;
  m.tx = tx * o.a + ty * o.c + o.tx;
  m.ty = tx * o.b + ty * o.d + o.ty;
  return m;
}

Vector Matrix2x3::Apply(const Vector& p) const {
  return Vector(p.x * a + p.y * c + tx, p.x * b + p.y * d + ty, p.z);
}

Matrix3x3 Matrix3x3::Translate(float x, float y) {
  Matrix3x3 m;
  m.m[0][2] = x;
  m.m[1][2] = y;
  return m;
}

Matrix3x3 Matrix3x3::Rotate(float angle) {
  float s, c;
  GetSinCos(angle, s, c);
  Matrix3x3 m;
  m.m[0][0] = c;
  m.m[0][1] = -s;
  m.m[1][0] = s;
  m.m[1][1] = c;
  return m;
}

Matrix3x3 Matrix3x3::Scale(float x, float y) {
  Matrix3x3 m;
  m.m[0][0] = x;
  m.m[1][1] = y;
  return m;
}

Matrix3x3 Matrix3x3::Multiply(const Matrix3x3& left, const Matrix3x3& right) {
  Matrix3x3 out;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      out.m[r][c] = left.m[r][0] * right.m[0][c] + left.m[r][1] * right.m[1][c] +
                    left.m[r][2] * right.m[2][c];
  return out;
}

Vector Matrix3x3::Apply(const Vector& p) const {
  return Vector(m[0][0] * p.x + m[0][1] * p.y + m[0][2], m[1][0] * p.x + m[1][1] * p.y + m[1][2],
                p.z);
}

Matrix2x3 MakeTransformMatrix(const Transform& transform) {
  Matrix2x3 m;
  m = m * Matrix2x3::Translate(-transform.Pivot.x, -transform.Pivot.y);
  m = m * Matrix2x3::Scale(transform.Scale.x, transform.Scale.y);
  if (transform.Rotation != 0.0f) m = m * Matrix2x3::Rotate(transform.Rotation);
  m = m * Matrix2x3::Translate(transform.Position.x, transform.Position.y);
  return m;
}

Matrix3x3 MakeMatrix3(const Transform& transform) {
  Matrix3x3 m = Matrix3x3::Translate(transform.Position.x, transform.Position.y);
  if (transform.Rotation != 0.0f) m = Matrix3x3::Multiply(m, Matrix3x3::Rotate(transform.Rotation));
  m = Matrix3x3::Multiply(m, Matrix3x3::Scale(transform.Scale.x, transform.Scale.y));
  m = Matrix3x3::Multiply(m, Matrix3x3::Translate(-transform.Pivot.x, -transform.Pivot.y));
  return m;
}

// A singular matrix divides by its zero determinant on purpose: the infinities and NaNs that
// this gives are the answer (no point maps back; a widget scaled to nothing is hit nowhere), so
// the sanitized build's check of float division by zero is off here, and here alone.
__attribute__((no_sanitize("float-divide-by-zero"))) void InvertMatrix3(Matrix3x3& matrix) {
  const float(&m)[3][3] = matrix.m;
  // Cofactors, then the determinant expanded along the first row.
  float c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
  float c01 = -(m[1][0] * m[2][2] - m[1][2] * m[2][0]);
  float c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
  float c10 = -(m[0][1] * m[2][2] - m[0][2] * m[2][1]);
  float c11 = m[0][0] * m[2][2] - m[0][2] * m[2][0];
  float c12 = -(m[0][0] * m[2][1] - m[0][1] * m[2][0]);
  float c20 = m[0][1] * m[1][2] - m[0][2] * m[1][1];
  float c21 = -(m[0][0] * m[1][2] - m[0][2] * m[1][0]);
  float c22 = m[0][0] * m[1][1] - m[0][1] * m[1][0];
  float det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
  // The inverse is the transposed cofactor matrix (the adjugate) over the determinant.
  Matrix3x3 inverse;
  inverse.m[0][0] = c00 / det;
  inverse.m[0][1] = c10 / det;
  inverse.m[0][2] = c20 / det;
  inverse.m[1][0] = c01 / det;
  inverse.m[1][1] = c11 / det;
  inverse.m[1][2] = c21 / det;
  inverse.m[2][0] = c02 / det;
  inverse.m[2][1] = c12 / det;
  inverse.m[2][2] = c22 / det;
  matrix = inverse;
}

Vector GetBezierPoint(const Vector& start, const Vector& control, const Vector& end, float t) {
  if (t == 0.0f) return start;
  if (t == 1.0f) return end;
  float u = 1.0f - t;
  float wStart = u * u;
  float wControl = 2.0f * t * u;
  float wEnd = t * t;
  return Vector(start.x * wStart + control.x * wControl + end.x * wEnd,
                start.y * wStart + control.y * wControl + end.y * wEnd, 0.0f);
}

}  // namespace ZEP
