#include "ZEP/particles/EmmiterWidget.h"

#include <cmath>
#include <new>

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "ZEP/Random.h"
#include "ZEP/Render.h"
#include "ZEP/ResourceManager.h"
#include "ZEP/TextureManager.h"
#include "ZEP/ui/WidgetLayout.h"

namespace ZEP::veldra::particles {

namespace {

// Length of one simulated pre-run step, seconds.
constexpr float kPreRunStep = 0.033f;

// lo + (hi - lo) * r / 32767 for a draw r of the engine's 15-bit generator; lo may exceed hi.
float RandomRange(float lo, float hi) {
  return lo + (hi - lo) * static_cast<float>(Random()) / static_cast<float>(RandomMax);
}

// Where a particle with direction angle `a` starts, around the emission point `e`.
Vector PickZonePoint(const EmitterParameters& p, const Vector& e, float a) {
  const float* v = p.ZoneValues;
  switch (p.Zone) {
    case EmitterZone_Circle: {
      const float r = RandomRange(v[0], v[1]);
      return Vector(e.x + std::cos(a) * r, e.y - std::sin(a) * r, 0.0f);
    }
    case EmitterZone_Oval: {
      const float ry = RandomRange(v[0], v[1]);
      const float rx = RandomRange(v[2], v[3]);
      return Vector(e.x + std::cos(a) * rx, e.y - std::sin(a) * ry, 0.0f);
    }
    case EmitterZone_Rectangle: {
      const float x = std::trunc(e.x + RandomRange(-v[0] / 2, v[0] / 2));
      const float y = std::trunc(e.y + RandomRange(-v[1] / 2, v[1] / 2));
      return Vector(x, y, 0.0f);
    }
    case EmitterZone_RectangleBorder: {
      // Inner half sizes v[0] / 2, v[1] / 2; outer half sizes v[2] / 2, v[3] / 2.
      const int side = Random() % 4 + 1;
      float x, y;
      if (side == 1 || side == 2) {
        x = std::trunc(e.x + RandomRange(-v[2] / 2, v[2] / 2));
        y = side == 1 ? std::trunc(e.y + RandomRange(-v[3] / 2, -v[1] / 2))
                      : std::trunc(e.y + RandomRange(v[1] / 2, v[3] / 2));
      } else {
        x = side == 3 ? std::trunc(e.x + RandomRange(-v[2] / 2, -v[0] / 2))
                      : std::trunc(e.x + RandomRange(v[0] / 2, v[2] / 2));
        y = std::trunc(e.y + RandomRange(-v[3] / 2, v[3] / 2));
      }
      return Vector(x, y, 0.0f);
    }
    case EmitterZone_Point:
      break;
  }
  return e;
}

BlendMode ToBlendMode(int mode) {
  return mode >= BlendMode_Add && mode <= BlendMode_Normal ? static_cast<BlendMode>(mode) : BlendMode_Normal;
}

}  // namespace

CEmmiterWidget::CEmmiterWidget() = default;

CEmmiterWidget::~CEmmiterWidget() { ReleasePool(); }

void CEmmiterWidget::Init() {
  CBaseWidget::Init();
  ReleasePool();
  Parameters = EmitterParameters();
  Stopped = true;
  PlayTime = 0.0f;
  EmissionClock = 0.0f;
  LiveCount = 0;
  SetUpdatable(true);
}

void CEmmiterWidget::ReleasePool() {
  Pool.reset();
  PoolSize = 0;
  ParticlesCount = 0;
  LiveCount = 0;
  if (Texture != nullptr && TextureFromCache) Texture->Release();
  Texture = nullptr;
  TextureFromCache = false;
}

void CEmmiterWidget::CreatePool(int count, const std::string& texturePath) {
  ReleasePool();
  if (count < 0) {
    PrintError("Particle count %d is negative, the emitter gets no particles - %s", count, texturePath.c_str());
    count = 0;
  }

  CTextureResource* texture = g_Application ? g_Application->Resources.GetTexture(texturePath) : nullptr;
  TextureFromCache = texture != nullptr;
  Texture = texture != nullptr ? texture : GetDefaultTextureResource();

  if (count > 0) {
    Pool.reset(new (std::nothrow) CParticle[static_cast<size_t>(count)]);
    if (!Pool) {
      PrintError("No memory for %d particles - %s", count, texturePath.c_str());
      count = 0;
    }
  }
  PoolSize = count;
  ParticlesCount = count;
  for (int i = 0; i < PoolSize; ++i) Pool[i].Attach(this, Texture, &CapturedTransform);
}

int CEmmiterWidget::GetParticlesCount() const { return ParticlesCount; }

void CEmmiterWidget::SetParticlesCount(int count) { ParticlesCount = count; }

TextureRecord* CEmmiterWidget::GetTextureRecord() const { return Texture != nullptr ? Texture->Texture : nullptr; }

void CEmmiterWidget::ReadXmlAttributes(pugi::xml_node node) {
  // A template's reading comes first; the node over it changes only what it names itself, so
  // the effect is not loaded a second time into a second pool.
  const pugi::xml_attribute path = node.attribute("path");
  const bool loadEffect = path || !EffectLoaded;
  const bool playAttributes = node.attribute("play_from_start") || node.attribute("play_time");
  LayoutPlayFromStart = ui::ReadLayoutFlag(node, "play_from_start", LayoutPlayFromStart);
  LayoutPlayTime = ui::ReadLayoutFloat(node, "play_time", LayoutPlayTime);
  if (loadEffect) LoadEffect(path.value());
  if ((loadEffect || playAttributes) && LayoutPlayFromStart) PlayFromLayout();
}

void CEmmiterWidget::LoadEffect(const std::string& path) {
  // An unregistered extension gives no resource at all; a missing file an empty document.
  CXMLResource* file = g_Application ? g_Application->Resources.GetXML(path) : nullptr;
  const pugi::xml_node root = file ? file->Document.document_element() : pugi::xml_node();

  // A new effect starts from a fresh emitter's state, whatever an earlier one left.
  Stop();
  PlayTime = 0.0f;
  Parameters = EmitterParameters();
  CreatePool(ui::ReadLayoutInt(root, "count", 0), root.attribute("texture").value());
  const EffectExtras extras = ReadEffectParameters(root, Parameters);
  if (extras.Additive) {
    SetBlendMode(BlendMode_Add);
    OnBlendChanged();
  }
  PreRunSeconds = extras.PreRunSeconds;
  EffectLoaded = true;
  if (file) file->Release();
}

void CEmmiterWidget::PlayFromLayout() {
  Play(LayoutPlayTime);
  // One step for every whole number i with 0 <= i < seconds / step.
  const float steps = std::ceil(PreRunSeconds / kPreRunStep);
  int count = 0;
  if (steps > static_cast<float>(kMaxPreRunSteps)) {
    PrintError("A pre-run of %g s is cut to %d steps", static_cast<double>(PreRunSeconds), kMaxPreRunSteps);
    count = kMaxPreRunSteps;
  } else if (steps > 0.0f) {
    count = static_cast<int>(steps);
  }
  for (int i = 0; i < count; ++i) Update(kPreRunStep);
}

void CEmmiterWidget::LoadFromFile(const std::string& path) {
  pugi::xml_document document;
  pugi::xml_node node = document.append_child("test");
  node.append_attribute("path") = path.c_str();
  // Code that loads an effect starts it itself, whatever a layout read earlier asked for.
  LayoutPlayFromStart = false;
  LayoutPlayTime = 0.0f;
  ReadXmlAttributes(node);
  EmissionClock = 0.0f;
}

void CEmmiterWidget::Play(float seconds) {
  PlayTime = seconds;
  Stopped = false;
  EmissionClock = 0.0f;
}

void CEmmiterWidget::Stop() {
  Stopped = true;
  EmissionClock = 0.0f;
}

void CEmmiterWidget::Shoot(int count) { Emit(0.0f, count); }

void CEmmiterWidget::ClearParticles() {
  if (LiveCount > 0) MarkFrameChanged();
  for (int i = 0; i < PoolSize; ++i) Pool[i].Kill();
  LiveCount = 0;
}

void CEmmiterWidget::SetColors(Color start, Color middle, Color end) {
  Parameters.StartColor = ToFloatColor(start);
  Parameters.MiddleColor = ToFloatColor(middle);
  Parameters.EndColor = ToFloatColor(end);
}

void CEmmiterWidget::CaptureTransform() { CapturedTransform = GetWorldTransform(); }

ui::ReturnCodes CEmmiterWidget::Update(float seconds) {
  if (PlayTime > 0.0f) {
    PlayTime -= seconds;
    if (PlayTime <= 0.0f) {
      PlayTime = 0.0f;
      Stopped = true;
      EmissionClock = 0.0f;
    }
  }
  // Taken at every update, not only while particles live: the first particles of an emitter
  // that was moved while it had none would otherwise be drawn for a frame where it was before.
  CaptureTransform();
  // Live particles move, fade or die at every update.
  if (LiveCount > 0 && IsVisible()) MarkFrameChanged();
  if (LiveCount > 0) {
    for (int i = 0; i < PoolSize; ++i) {
      CParticle& particle = Pool[i];
      if (particle.Alive && particle.Update(seconds)) --LiveCount;
    }
  }
  Emit(seconds, -1);
  return ui::ReturnCodes_Ok;
}

bool CEmmiterWidget::SpawnParticle(CParticle& particle) {
  const EmitterParameters& p = Parameters;
  // The draws come in this order: angle, zone, the three sizes, turn rate, speed change, speed
  // and life.
  const float angle = RandomRange(p.Angle, p.MaxAngle);
  particle.Local.Position = PickZonePoint(p, EmissionPoint, angle);
  Vector sizes;
  sizes.x = RandomRange(p.SizeMin.x, p.SizeMax.x);
  sizes.y = RandomRange(p.SizeMin.y, p.SizeMax.y);
  sizes.z = RandomRange(p.SizeMin.z, p.SizeMax.z);
  const float angularVelocity = RandomRange(p.AngularVelocity, p.MaxAngularVelocity);
  const float speedChange = RandomRange(p.Velocity, p.MaxVelocity);
  const float speed = RandomRange(p.Speed, p.MaxSpeed);
  const float life = RandomRange(p.LifeTime, p.MaxLifeTime);
  particle.Spawn(life, p.StartColor, p.MiddleColor, p.EndColor, angle, speed, speedChange, sizes,
                 angularVelocity);
  // A particle without a life dies in its first update and is never counted as live.
  return particle.Alive;
}

void CEmmiterWidget::Emit(float seconds, int count) {
  if (Stopped && count == -1) return;
  if (count != -1) EmissionClock = static_cast<float>(count);
  else EmissionClock += Parameters.EmissionRate * seconds;
  if (EmissionClock < 1.0f) return;

  // New particles are placed through where the emitter is now, also for a Shoot between updates.
  CaptureTransform();
  for (int i = 0; i < PoolSize; ++i) {
    CParticle& particle = Pool[i];
    if (particle.Alive) continue;
    if (SpawnParticle(particle)) {
      ++LiveCount;
      MarkFrameChanged();
    }
    EmissionClock -= 1.0f;
    if (EmissionClock <= 0.0f) {
      EmissionClock = 0.0f;
      return;
    }
  }
}

ui::ReturnCodes CEmmiterWidget::Draw() {
  if (LiveCount <= 0 || g_Application == nullptr) return ui::ReturnCodes_Ok;
  CRender& renderer = g_Application->Renderer;
  renderer.SetBlendMode(ToBlendMode(GetBlendMode()));
  TextureRecord* record = GetTextureRecord();
  for (int i = 0; i < PoolSize; ++i) {
    CParticle& particle = Pool[i];
    if (particle.Alive) renderer.AddMesh(record, particle.Mesh);
  }
  return ui::ReturnCodes_Ok;
}

}  // namespace ZEP::veldra::particles
