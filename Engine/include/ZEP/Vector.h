#pragma once
#include <cmath>

namespace ZEP {

// Three floats: positions and sizes in design units, scales (x, y used; z carried along).
struct Vector {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  Vector() = default;
  Vector(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}

  float GetLength() const { return std::sqrt(x * x + y * y + z * z); }
  // Divides by the length; a zero vector stays as it is.
  void Normalize() {
    float length = GetLength();
    if (length == 0.0f) return;
    x /= length;
    y /= length;
    z /= length;
  }
  float DotProduct(const Vector& o) const { return x * o.x + y * o.y + z * o.z; }

  Vector operator+(const Vector& o) const { return Vector(x + o.x, y + o.y, z + o.z); }
  Vector operator-(const Vector& o) const { return Vector(x - o.x, y - o.y, z - o.z); }
  Vector operator*(const Vector& o) const { return Vector(x * o.x, y * o.y, z * o.z); }
  Vector operator/(const Vector& o) const { return Vector(x / o.x, y / o.y, z / o.z); }
  Vector operator*(float s) const { return Vector(x * s, y * s, z * s); }
  Vector operator/(float s) const { return Vector(x / s, y / s, z / s); }
  bool operator==(const Vector& o) const { return x == o.x && y == o.y && z == o.z; }
  bool operator!=(const Vector& o) const { return !(*this == o); }
};

}  // namespace ZEP
