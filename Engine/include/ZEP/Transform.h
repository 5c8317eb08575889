#pragma once
#include "ZEP/Vector.h"

namespace ZEP {

// sin(i * 2pi / 4096), filled once at start-up by InitSinTable before any thread exists.
extern float g_SinTable[4096];
void InitSinTable();

// Sine and cosine through the table: k = trunc(a * 10430.378f),
// sin = table[(k >> 4) & 4095], cos = table[((k + 16384) >> 4) & 4095].
void GetSinCos(float angle, float& outSin, float& outCos);
float TableSin(float angle);
float TableCos(float angle);

// Placement of a widget relative to its parent. The parent pointer is not owned.
struct Transform {
  Vector Pivot;
  float Rotation = 0.0f;
  Vector Scale = Vector(1.0f, 1.0f, 1.0f);
  Vector Position;
  const Transform* Parent = nullptr;

  void Assign(const Transform& other) { *this = other; }
  // This transform in world terms, combined with every parent up the chain.
  Transform GetWorldTransform() const;
  // Combines this (child) transform with its parent's world transform.
  void ApplyParent(const Transform& parentWorld);
};

// x' = x*a + y*c + tx, y' = x*b + y*d + ty (points as rows, matrices multiplied on the right).
struct Matrix2x3 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix2x3 Translate(float x, float y);
  static Matrix2x3 Scale(float x, float y);
  static Matrix2x3 Rotate(float angle);
  // this, then other.
  Matrix2x3 operator*(const Matrix2x3& other) const;
  Vector Apply(const Vector& p) const;
};

// Nine floats row by row, applied to column points (x, y, 1).
struct Matrix3x3 {
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

  static Matrix3x3 Translate(float x, float y);
  static Matrix3x3 Rotate(float angle);
  static Matrix3x3 Scale(float x, float y);
  static Matrix3x3 Multiply(const Matrix3x3& left, const Matrix3x3& right);
  Vector Apply(const Vector& p) const;
};

// (p - pivot) scaled, rotated (skipped for an angle of exactly 0), then moved by the position.
Matrix2x3 MakeTransformMatrix(const Transform& transform);
Matrix3x3 MakeMatrix3(const Transform& transform);
// In place; a singular matrix gives non-finite values.
void InvertMatrix3(Matrix3x3& matrix);

Vector GetBezierPoint(const Vector& start, const Vector& control, const Vector& end, float t);

}  // namespace ZEP
