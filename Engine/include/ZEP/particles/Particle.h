#pragma once
// One slot of an emitter's pool: a textured square that moves, turns, changes speed, colour and
// size over its life. The emitter creates every slot at once and only flips them alive and dead,
// so nothing is allocated while particles fly.
#include "ZEP/Color.h"
#include "ZEP/Mesh.h"
#include "ZEP/Transform.h"
#include "ZEP/Vector.h"

namespace ZEP {
class CTextureResource;
}

namespace ZEP::veldra::particles {

class CEmmiterWidget;

class CParticle {
 public:
  // White, size 0, dead, with a quad mesh whose uv span the whole texture.
  CParticle();
  ~CParticle() = default;
  CParticle(const CParticle&) = delete;
  CParticle& operator=(const CParticle&) = delete;

  // Gives the slot its emitter, the pool's texture and the transform its local transform is
  // composed with (the emitter's captured world transform), and puts it at the origin.
  void Attach(CEmmiterWidget* owner, CTextureResource* texture, const Transform* emitterWorld);

  // Starts a dead slot at its current position: false (and nothing changes) when it is alive.
  // The direction comes from the standard cosine and sine of the angle (radians); sizes holds the
  // side at birth (x), at half life (y) and at death (z). The mesh is ready before the first draw.
  bool Spawn(float life, const FloatColor& start, const FloatColor& middle, const FloatColor& end,
             float angle, float speed, float speedChange, const Vector& sizes, float angularVelocity);

  // Ages, moves and recolours the particle and rebuilds its four corners in world space.
  // True when it died in this update. A life of 0 or less ends at once.
  bool Update(float seconds);

  // The slot becomes dead without dying (no Died mark).
  void Kill() { Alive = false; }

  CEmmiterWidget* Owner = nullptr;
  bool Alive = false;
  float Age = 0.0f;
  float Life = 0.0f;
  FloatColor StartColor{255.0f, 255.0f, 255.0f, 255.0f};
  FloatColor MiddleColor{255.0f, 255.0f, 255.0f, 255.0f};
  FloatColor EndColor{255.0f, 255.0f, 255.0f, 255.0f};
  Vector Direction;
  // Side at birth, at half life and at death.
  Vector Sizes;
  // Radians.
  float Angle = 0.0f;
  float Speed = 0.0f;
  // Added to the speed per second.
  float SpeedChange = 0.0f;
  float AngularVelocity = 0.0f;
  FloatColor CurrentColor{255.0f, 255.0f, 255.0f, 255.0f};
  Color PackedColor;
  float CurrentSize = 0.0f;
  // Position in the emitter's space, pivot at the centre of the square, rotation, scale 1; its
  // parent is the emitter's captured world transform.
  Transform Local;
  CTextureResource* Texture = nullptr;
  // Four vertices (upper left, upper right, lower left, lower right) in world space.
  CMesh Mesh;
  bool Died = false;
};

}  // namespace ZEP::veldra::particles
