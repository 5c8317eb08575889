#pragma once
// The particle emitter: a widget that keeps a fixed pool of particles configured from an effect
// file (EmitterEffect.h), emits them by rate while playing and in bursts through Shoot, from a
// zone around its emission point, and draws them all with one texture and its blend mode.
// Particles live in the emitter's space: every update places them through the emitter's world
// transform, so they follow the emitter; moving the emission point moves only where new ones
// start. Layouts name the class "particle" and read "path" (the effect file), "play_from_start"
// and "play_time".
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "ZEP/Color.h"
#include "ZEP/Transform.h"
#include "ZEP/Vector.h"
#include "ZEP/particles/EmitterEffect.h"
#include "ZEP/particles/Particle.h"
#include "ZEP/ui/BaseWidget.h"

namespace ZEP {
class CTextureResource;
struct TextureRecord;
}

namespace ZEP::veldra::particles {

class CEmmiterWidget : public ui::CBaseWidget {
 public:
  CEmmiterWidget();
  // Frees the pool and gives its texture back to the cache.
  ~CEmmiterWidget() override;

  // No pool, point zone, stopped, nothing to play, no live particle, every range 0; updatable.
  void Init() override;
  // "path", "play_from_start", "play_time". A node read over a template reloads the effect only
  // when it names a "path" of its own, and keeps the template's play settings it does not repeat.
  void ReadXmlAttributes(pugi::xml_node node) override;
  // Counts the play time down, moves the live particles, then emits by rate. Neither the
  // updatable flag nor the children are looked at.
  ui::ReturnCodes Update(float seconds) override;
  // Every live particle with the pool's texture and the emitter's blend mode. The emitter's own
  // colour and opacity do not tint them.
  ui::ReturnCodes Draw() override;
  // The pool size as last stored. Setting it stores the number only: the pool keeps the slots it
  // was made with, and nothing ever walks beyond them.
  virtual int GetParticlesCount() const;
  virtual void SetParticlesCount(int count);

  // A new pool of `count` dead slots (a negative count makes none) sharing the texture of the
  // picture at the path, one cache reference for the whole pool. An earlier pool and its texture
  // are given up first. A path the cache cannot make a texture of gives the fallback texture.
  void CreatePool(int count, const std::string& texturePath);
  // Reads an effect file as a layout node with just this "path"; the emitter is not started.
  void LoadFromFile(const std::string& path);

  // Emits by rate for `seconds` (0: until Stop).
  void Play(float seconds);
  // No more emission by rate; live particles finish their lives.
  void Stop();
  // Emits up to `count` particles at once, playing or not.
  void Shoot(int count);
  // Every slot dead at once.
  void ClearParticles();
  void SetColors(Color start, Color middle, Color end);
  // Adds what `seconds` of the rate owe (count -1), or owes exactly `count`; when at least one
  // particle is owed, dead slots are started in pool order until nothing is owed (a fraction is
  // dropped) or the pool is full (what is still owed waits for the next call).
  void Emit(float seconds, int count);

  // The centre of the zone, in the emitter's own space.
  const Vector& GetEmissionPoint() const { return EmissionPoint; }
  void SetEmissionPoint(const Vector& point) { EmissionPoint = point; }

  const EmitterParameters& GetParameters() const { return Parameters; }
  void SetParameters(const EmitterParameters& parameters) { Parameters = parameters; }

  bool IsStopped() const { return Stopped; }
  float GetPlayTime() const { return PlayTime; }
  float GetEmissionClock() const { return EmissionClock; }
  int GetLiveCount() const { return LiveCount; }
  // Slots actually allocated.
  int GetPoolSize() const { return PoolSize; }
  CParticle& GetParticle(int index) { return Pool[index]; }
  const CParticle& GetParticle(int index) const { return Pool[index]; }
  // The world transform particles are placed through.
  const Transform& GetCapturedTransform() const { return CapturedTransform; }
  // The pool's texture (the fallback's when the picture could not be had); null without a pool.
  TextureRecord* GetTextureRecord() const;

  // Simulated steps of a pre-run are cut off here: a pre-run is meant to bring an effect to its
  // steady look, which takes seconds, not hours.
  static constexpr int kMaxPreRunSteps = 100000;

 private:
  // Frees the slots and gives the texture back to the cache.
  void ReleasePool();
  // Reads the effect file at the path (an unknown or missing file reads as an empty effect).
  void LoadEffect(const std::string& path);
  // Plays with the layout's play time and simulates the effect's pre-run.
  void PlayFromLayout();
  void CaptureTransform();
  // Draws the start of one particle in the zone and starts the slot; whether it lives.
  bool SpawnParticle(CParticle& particle);

  Transform CapturedTransform;
  std::unique_ptr<CParticle[]> Pool;
  int PoolSize = 0;
  int ParticlesCount = 0;
  CTextureResource* Texture = nullptr;
  // Whether Texture is a reference taken from the cache (the fallback's resource is not).
  bool TextureFromCache = false;
  bool Stopped = true;
  float PlayTime = 0.0f;
  float EmissionClock = 0.0f;
  int LiveCount = 0;
  EmitterParameters Parameters;
  Vector EmissionPoint;

  // What the layout asked for, kept so that a node read over a template can repeat or change it.
  bool EffectLoaded = false;
  bool LayoutPlayFromStart = false;
  float LayoutPlayTime = 0.0f;
  float PreRunSeconds = 0.0f;
};

}  // namespace ZEP::veldra::particles
