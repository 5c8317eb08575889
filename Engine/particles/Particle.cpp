#include "ZEP/particles/Particle.h"

#include <cmath>

namespace ZEP::veldra::particles {

namespace {

// Channel by channel from `from` toward `to` by t.
FloatColor Blend(const FloatColor& from, const FloatColor& to, float t) {
  return FloatColor{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                    from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

}  // namespace

CParticle::CParticle() {
  Mesh.Allocate(4, 6);
  const uint16_t order[6] = {0, 1, 2, 3, 2, 1};
  for (int k = 0; k < 6; ++k) Mesh.Indices[k] = order[k];
  Mesh.IndicesBuilt = true;
  // The whole texture: (0, 0) at the upper left, (1, 1) at the lower right.
  const float u[4] = {0.0f, 1.0f, 0.0f, 1.0f};
  const float v[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  for (int k = 0; k < 4; ++k) {
    Mesh.Vertices[k].u = u[k];
    Mesh.Vertices[k].v = v[k];
  }
}

void CParticle::Attach(CEmmiterWidget* owner, CTextureResource* texture, const Transform* emitterWorld) {
  Owner = owner;
  Texture = texture;
  Local.Position = Vector();
  Local.Parent = emitterWorld;
}

bool CParticle::Spawn(float life, const FloatColor& start, const FloatColor& middle, const FloatColor& end,
                      float angle, float speed, float speedChange, const Vector& sizes, float angularVelocity) {
  if (Alive) return false;
  Life = life;
  Age = 0.0f;
  StartColor = start;
  MiddleColor = middle;
  EndColor = end;
  Angle = angle;
  Direction = Vector(std::cos(angle), -std::sin(angle), 0.0f);
  Speed = speed;
  SpeedChange = speedChange;
  AngularVelocity = angularVelocity;
  Sizes = sizes;
  Died = false;
  Alive = true;
  Update(0.0f);
  return true;
}

bool CParticle::Update(float seconds) {
  Age += seconds;
  // A life of 0 or less would give 0 / 0 or a progress that never reaches the end.
  float k = Life > 0.0f ? Age / Life : 1.0f;
  if (k >= 1.0f) {
    k = 1.0f;
    Alive = false;
    Died = true;
  }

  Speed += SpeedChange * seconds;
  if (AngularVelocity != 0.0f) {
    Angle += AngularVelocity * seconds;
    float sine, cosine;
    GetSinCos(Angle, sine, cosine);
    Direction = Vector(cosine, -sine, 0.0f);
    // Only a turning particle sets the quad's rotation; a still one keeps what its slot had.
    Local.Rotation = Angle;
  }
  Local.Position.x += Direction.x * Speed * seconds;
  Local.Position.y += Direction.y * Speed * seconds;

  if (k > 0.5f) {
    const float t = (k - 0.5f) * 2.0f;
    CurrentColor = Blend(MiddleColor, EndColor, t);
    CurrentSize = Sizes.y + (Sizes.z - Sizes.y) * t;
  } else {
    const float t = k * 2.0f;
    CurrentColor = Blend(StartColor, MiddleColor, t);
    CurrentSize = Sizes.x + (Sizes.y - Sizes.x) * t;
  }
  PackedColor = Color(CurrentColor.GetPackedColor());

  const float side = CurrentSize;
  Local.Pivot = Vector(side / 2.0f, side / 2.0f, 0.0f);
  Transform world = Local;
  if (Local.Parent != nullptr) world.ApplyParent(*Local.Parent);
  const Matrix2x3 matrix = MakeTransformMatrix(world);
  const Vector corners[4] = {matrix.Apply(Vector(0.0f, 0.0f)), matrix.Apply(Vector(side, 0.0f)),
                             matrix.Apply(Vector(0.0f, side)), matrix.Apply(Vector(side, side))};
  // A mirrored emitter swaps the corners left for right, top for bottom, or both.
  const int flip = (world.Scale.x < 0.0f ? 1 : 0) | (world.Scale.y < 0.0f ? 2 : 0);
  const uint32_t packed = PackedColor.GetPackedColor();
  for (int i = 0; i < 4; ++i) {
    Vertex& vertex = Mesh.Vertices[i];
    const Vector& corner = corners[i ^ flip];
    vertex.x = corner.x;
    vertex.y = corner.y;
    vertex.z = 0.0f;
    vertex.color = packed;
  }
  Mesh.Changed = true;
  return Died;
}

}  // namespace ZEP::veldra::particles
