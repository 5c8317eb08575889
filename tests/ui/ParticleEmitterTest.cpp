// The particle emitter: effect files read into ranges that every particle stays inside, the same
// particles from the same seed, emission by rate and in bursts, particles that follow their
// emitter, drawing in one batch, layouts over templates, and effects that cannot work (missing
// file, negative count, no life) giving an emitter that never emits rather than a crash or NaN.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "ZEP/Random.h"
#include "ZEP/ResourceManager.h"
#include "ZEP/helpers/ParticleActions.h"
#include "ZEP/particles/EmmiterWidget.h"
#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/WidgetFactory.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "platform/RecordingDevice.h"
#include "support/UiTestApp.h"

using namespace ZEP;
using namespace ZEP::veldra::particles;
using namespace ZEP::veldra::ui;

namespace {

constexpr float kDegrees = 3.1415927f / 180.0f;
// rnd(lo, hi) is formed in floats: its top may pass hi by a rounding step.
constexpr float kSlack = 1e-4f;

int Count(const std::string& text, const std::string& what) {
  int count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

bool Between(float value, float lo, float hi) { return value >= lo - kSlack && value <= hi + kSlack; }

bool Finite(const CParticle& p) {
  const float values[] = {p.CurrentSize, p.CurrentColor.r, p.CurrentColor.g, p.CurrentColor.b, p.CurrentColor.a,
                          p.Local.Position.x, p.Local.Position.y};
  for (float v : values)
    if (!std::isfinite(v)) return false;
  for (const Vertex& v : p.Mesh.Vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
  return true;
}

class ParticleEmitterTest : public zeptest::MadeWidgetsTest {
 protected:
  void SetUp() override {
    MadeWidgetsTest::SetUp();
    App->Environment.ResourcesPath = std::string(ZEP_FIXTURES_DIR) + "/particles/";
    CWidgetTypeFactory::Get().RegisterType<CEmmiterWidget>("particle");
    SeedRandom(12345);
  }

  CEmmiterWidget* Load(const std::string& path) {
    CEmmiterWidget* emitter = Make<CEmmiterWidget>();
    emitter->LoadFromFile(path);
    return emitter;
  }

  // The cache's holders of a path, not counting this look-up; -1 when it is not cached.
  int Holders(const std::string& path) { return zeptest::CacheHolders(App, path); }

  void Run(CEmmiterWidget* emitter, int updates, float seconds) {
    for (int i = 0; i < updates; ++i) emitter->Update(seconds);
  }
};

TEST_F(ParticleEmitterTest, EffectFileSetsEveryParameter) {
  CEmmiterWidget* emitter = Load("xml/effects/sparks.xml");
  const EmitterParameters& p = emitter->GetParameters();
  EXPECT_EQ(emitter->GetPoolSize(), 40);
  EXPECT_EQ(emitter->GetParticlesCount(), 40);
  EXPECT_FLOAT_EQ(p.Velocity, -20);
  EXPECT_FLOAT_EQ(p.MaxVelocity, 10);
  EXPECT_FLOAT_EQ(p.Angle, 30 * kDegrees);
  EXPECT_FLOAT_EQ(p.MaxAngle, 150 * kDegrees);
  EXPECT_EQ(p.SizeMin, Vector(4, 8, 1));
  EXPECT_EQ(p.SizeMax, Vector(6, 12, 2));
  EXPECT_EQ(p.StartColor.GetPackedColor(), 0xFFFFC828u);
  EXPECT_EQ(p.MiddleColor.GetPackedColor(), 0xC8FF7814u);
  EXPECT_EQ(p.EndColor.GetPackedColor(), 0x00C8280Au);
  EXPECT_FLOAT_EQ(p.LifeTime, 0.5f);
  EXPECT_FLOAT_EQ(p.MaxLifeTime, 1.5f);
  EXPECT_FLOAT_EQ(p.AngularVelocity, -2);
  EXPECT_FLOAT_EQ(p.MaxAngularVelocity, 2);
  EXPECT_FLOAT_EQ(p.Speed, 40);
  EXPECT_FLOAT_EQ(p.MaxSpeed, 90);
  EXPECT_FLOAT_EQ(p.EmissionRate, 30);  // "30.9" is cut to a whole number
  EXPECT_EQ(p.Zone, EmitterZone_Rectangle);
  EXPECT_FLOAT_EQ(p.ZoneValues[0], 100);
  EXPECT_FLOAT_EQ(p.ZoneValues[1], 50);
  EXPECT_EQ(emitter->GetBlendMode(), BlendMode_Add);
  // Loading does not start it.
  EXPECT_TRUE(emitter->IsStopped());
  EXPECT_EQ(emitter->GetLiveCount(), 0);
}

TEST_F(ParticleEmitterTest, EveryParticleDrawsInsideTheRangesOfItsEffect) {
  CEmmiterWidget* emitter = Load("xml/effects/sparks.xml");
  emitter->SetEmissionPoint(Vector(7, -3));
  emitter->Shoot(40);
  ASSERT_EQ(emitter->GetLiveCount(), 40);
  for (int i = 0; i < emitter->GetPoolSize(); ++i) {
    const CParticle& p = emitter->GetParticle(i);
    SCOPED_TRACE(i);
    ASSERT_TRUE(p.Alive);
    EXPECT_TRUE(Between(p.Life, 0.5f, 1.5f)) << p.Life;
    EXPECT_TRUE(Between(p.Speed, 40, 90)) << p.Speed;
    EXPECT_TRUE(Between(p.SpeedChange, -20, 10)) << p.SpeedChange;
    EXPECT_TRUE(Between(p.AngularVelocity, -2, 2)) << p.AngularVelocity;
    EXPECT_TRUE(Between(p.Angle, 30 * kDegrees, 150 * kDegrees)) << p.Angle;
    EXPECT_TRUE(Between(p.Sizes.x, 4, 6) && Between(p.Sizes.y, 8, 12) && Between(p.Sizes.z, 1, 2));
    // A rectangle zone of 100 x 50 around the point, in whole units.
    const Vector offset = p.Local.Position - Vector(7, -3);
    EXPECT_TRUE(Between(offset.x, -50, 50) && Between(offset.y, -25, 25)) << offset.x << "," << offset.y;
    EXPECT_EQ(p.Local.Position.x, std::trunc(p.Local.Position.x));
    EXPECT_EQ(p.Local.Position.y, std::trunc(p.Local.Position.y));
    EXPECT_FLOAT_EQ(p.CurrentSize, p.Sizes.x);
    EXPECT_EQ(p.PackedColor.GetPackedColor(), 0xFFFFC828u);
  }

  // Over their lives the colours stay between the start, middle and end colours, and the side
  // between the birth, middle and death sizes.
  for (int step = 0; step < 40; ++step) {
    emitter->Update(0.04f);
    for (int i = 0; i < emitter->GetPoolSize(); ++i) {
      const CParticle& p = emitter->GetParticle(i);
      if (!p.Alive) continue;
      EXPECT_TRUE(Between(p.CurrentColor.r, 200, 255) && Between(p.CurrentColor.g, 40, 200) &&
                  Between(p.CurrentColor.b, 10, 40) && Between(p.CurrentColor.a, 0, 255));
      EXPECT_TRUE(Between(p.CurrentSize, 1, 12)) << p.CurrentSize;
    }
  }
}

// Each zone around an emission point at (100, 50), over many particles in every direction.
TEST_F(ParticleEmitterTest, EveryZoneStartsParticlesInsideItsShape) {
  CEmmiterWidget* emitter = Load("xml/effects/steady.xml");  // still particles: angle stays as drawn
  emitter->SetEmissionPoint(Vector(100, 50));
  const struct {
    EmitterZone zone;
    float values[4];
  } cases[] = {
      {EmitterZone_Point, {}},
      {EmitterZone_Circle, {5, 20}},
      {EmitterZone_Oval, {4, 8, 30, 40}},
      {EmitterZone_RectangleBorder, {20, 10, 60, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    EmitterParameters p = emitter->GetParameters();
    p.Angle = 0.0f;
    p.MaxAngle = 360 * kDegrees;
    p.Zone = c.zone;
    for (int k = 0; k < 4; ++k) p.ZoneValues[k] = c.values[k];
    emitter->SetParameters(p);
    bool sides[4] = {false, false, false, false};  // top, bottom, left, right bands
    for (int round = 0; round < 40; ++round) {
      emitter->ClearParticles();
      emitter->Shoot(emitter->GetPoolSize());
      for (int i = 0; i < emitter->GetPoolSize(); ++i) {
        const CParticle& particle = emitter->GetParticle(i);
        const float dx = particle.Local.Position.x - 100, dy = particle.Local.Position.y - 50;
        const float cosine = std::cos(particle.Angle), sine = std::sin(particle.Angle);
        switch (c.zone) {
          case EmitterZone_Point:
            EXPECT_EQ(dx, 0.0f);
            EXPECT_EQ(dy, 0.0f);
            break;
          case EmitterZone_Circle: {
            // Along the particle's own direction, at a radius between the two.
            const float r = std::sqrt(dx * dx + dy * dy);
            EXPECT_TRUE(Between(r, 5, 20)) << r;
            EXPECT_NEAR(dx, cosine * r, 1e-3f);
            EXPECT_NEAR(dy, -sine * r, 1e-3f);
            break;
          }
          case EmitterZone_Oval:
            // Horizontal radius 30 to 40, vertical 4 to 8.
            EXPECT_TRUE(Between(std::fabs(dx), 30 * std::fabs(cosine) - 1e-3f, 40 * std::fabs(cosine) + 1e-3f));
            EXPECT_TRUE(Between(std::fabs(dy), 4 * std::fabs(sine) - 1e-3f, 8 * std::fabs(sine) + 1e-3f));
            // On the particle's side of the point.
            EXPECT_GE(dx * cosine, -1e-3f);
            EXPECT_GE(-dy * sine, -1e-3f);
            break;
          case EmitterZone_RectangleBorder:
            // Whole units inside 60 x 40 and outside 20 x 10.
            EXPECT_EQ(dx, std::trunc(dx));
            EXPECT_EQ(dy, std::trunc(dy));
            EXPECT_TRUE(std::fabs(dx) <= 30 && std::fabs(dy) <= 20) << dx << "," << dy;
            EXPECT_TRUE(std::fabs(dx) >= 10 || std::fabs(dy) >= 5) << dx << "," << dy;
            if (dy <= -5) sides[0] = true;
            if (dy >= 5) sides[1] = true;
            if (dx <= -10) sides[2] = true;
            if (dx >= 10) sides[3] = true;
            break;
          default:
            break;
        }
      }
    }
    if (c.zone == EmitterZone_RectangleBorder) {
      EXPECT_TRUE(sides[0] && sides[1] && sides[2] && sides[3]);
    }
  }
}

TEST_F(ParticleEmitterTest, TheSameSeedMakesTheSameParticles) {
  auto snapshot = [&](CEmmiterWidget* emitter) {
    std::vector<float> values;
    for (int i = 0; i < emitter->GetPoolSize(); ++i) {
      const CParticle& p = emitter->GetParticle(i);
      values.insert(values.end(), {p.Alive ? 1.0f : 0.0f, p.Age, p.Life, p.Speed, p.Angle, p.CurrentSize,
                                   p.Local.Position.x, p.Local.Position.y, p.Mesh.Vertices[3].x,
                                   static_cast<float>(p.PackedColor.GetPackedColor())});
    }
    return values;
  };
  auto run = [&](unsigned seed) {
    CEmmiterWidget* emitter = Load("xml/effects/sparks.xml");
    SeedRandom(seed);
    emitter->Play(0);
    Run(emitter, 30, 0.04f);
    EXPECT_GT(emitter->GetLiveCount(), 10);
    return snapshot(emitter);
  };
  const std::vector<float> first = run(99);
  EXPECT_EQ(run(99), first);
  EXPECT_NE(run(100), first);
}

TEST_F(ParticleEmitterTest, ParticlesChangeFromStartToMiddleToEndOverTheirLife) {
  // Life 2 s, sides 10 / 20 / 30, colours 0 / 100 / 200 in every channel, angle 90, still.
  CEmmiterWidget* emitter = Load("xml/effects/steady.xml");
  emitter->Shoot(1);
  const CParticle& p = emitter->GetParticle(0);
  EXPECT_NEAR(p.Direction.x, 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(p.Direction.y, -1.0f);  // up the screen
  const struct {
    float at;
    float size;
    uint32_t color;
  } cases[] = {{0.0f, 10, 0x00000000u}, {0.5f, 15, 0x32323232u}, {1.0f, 20, 0x64646464u},
               {1.5f, 25, 0x96969696u}, {1.75f, 27.5f, 0xAFAFAFAFu}};
  float age = 0.0f;
  for (const auto& c : cases) {
    emitter->Update(c.at - age);
    age = c.at;
    SCOPED_TRACE(c.at);
    EXPECT_TRUE(p.Alive);
    EXPECT_FLOAT_EQ(p.CurrentSize, c.size);
    EXPECT_EQ(p.PackedColor.GetPackedColor(), c.color);
  }
  emitter->Update(0.25f);
  EXPECT_FALSE(p.Alive);
  EXPECT_TRUE(p.Died);
  EXPECT_EQ(emitter->GetLiveCount(), 0);
}

TEST_F(ParticleEmitterTest, AColorWithoutMiddleFadesThroughTransparentBlack) {
  CEmmiterWidget* emitter = Load("xml/effects/no_mid.xml");
  EXPECT_FLOAT_EQ(emitter->GetParameters().EmissionRate, 2);  // "2.9"
  emitter->Shoot(1);
  emitter->Update(1.0f);
  EXPECT_EQ(emitter->GetParticle(0).PackedColor.GetPackedColor(), 0x00000000u);
}

TEST_F(ParticleEmitterTest, RateEmissionOwesWholeParticlesAndDropsTheFraction) {
  CEmmiterWidget* emitter = Load("xml/effects/steady.xml");  // rate 10, pool 8
  emitter->Play(0);
  emitter->Update(0.04f);
  EXPECT_FLOAT_EQ(emitter->GetEmissionClock(), 0.4f);
  emitter->Update(0.04f);
  EXPECT_FLOAT_EQ(emitter->GetEmissionClock(), 0.8f);
  EXPECT_EQ(emitter->GetLiveCount(), 0);
  // 1.2 owed: two particles, and the clock starts again from 0.
  emitter->Update(0.04f);
  EXPECT_EQ(emitter->GetLiveCount(), 2);
  EXPECT_EQ(emitter->GetEmissionClock(), 0.0f);
}

TEST_F(ParticleEmitterTest, LiveParticlesAskForAFrameAtEveryUpdateAndNoneForNothing) {
  CEmmiterWidget* emitter = Load("xml/effects/steady.xml");
  auto update = [&] { emitter->Update(0.04f); };
  EXPECT_FALSE(zeptest::MarksFrame(App, update)) << "stopped, with no particle";
  EXPECT_TRUE(zeptest::MarksFrame(App, [&] { emitter->Shoot(2); })) << "new particles";
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(zeptest::MarksFrame(App, update)) << "update " << k;
  EXPECT_TRUE(zeptest::MarksFrame(App, [&] { emitter->ClearParticles(); })) << "the particles vanish";
  EXPECT_FALSE(zeptest::MarksFrame(App, [&] { emitter->ClearParticles(); })) << "none left";
  EXPECT_FALSE(zeptest::MarksFrame(App, update));
}

TEST_F(ParticleEmitterTest, ABurstFillsTheDeadSlotsAndOwesTheRest) {
  CEmmiterWidget* emitter = Load("xml/effects/steady.xml");  // pool 8
  emitter->Shoot(5);
  EXPECT_EQ(emitter->GetLiveCount(), 5);
  EXPECT_EQ(emitter->GetEmissionClock(), 0.0f);
  // Three slots are left: three start, two stay owed.
  emitter->Shoot(5);
  EXPECT_EQ(emitter->GetLiveCount(), 8);
  EXPECT_FLOAT_EQ(emitter->GetEmissionClock(), 2.0f);
  // A stopped emitter does not emit what is owed by itself.
  emitter->Update(0.1f);
  EXPECT_EQ(emitter->GetLiveCount(), 8);
  EXPECT_TRUE(emitter->IsStopped());
  // The next burst replaces what was owed.
  emitter->ClearParticles();
  emitter->Shoot(1);
  EXPECT_EQ(emitter->GetLiveCount(), 1);
}

TEST_F(ParticleEmitterTest, PlayWithATimeStopsByItselfAndWithoutOneRunsUntilStop) {
  CEmmiterWidget* emitter = Load("xml/effects/steady.xml");
  emitter->Play(2.0f);
  Run(emitter, 45, 0.04f);
  EXPECT_FALSE(emitter->IsStopped());
  Run(emitter, 10, 0.04f);
  EXPECT_TRUE(emitter->IsStopped());
  EXPECT_EQ(emitter->GetPlayTime(), 0.0f);

  emitter->Play(0.0f);
  Run(emitter, 500, 0.04f);
  EXPECT_FALSE(emitter->IsStopped());
  const int live = emitter->GetLiveCount();
  EXPECT_GT(live, 0);
  emitter->Stop();
  // The live particles go on to the end of their lives; no new ones start.
  int previous = live;
  for (int i = 0; i < 60; ++i) {
    emitter->Update(0.04f);
    EXPECT_LE(emitter->GetLiveCount(), previous);
    previous = emitter->GetLiveCount();
  }
  EXPECT_EQ(emitter->GetLiveCount(), 0);
}

TEST_F(ParticleEmitterTest, LiveParticlesFollowTheEmitterButNotItsEmissionPoint) {
  CBaseWidget* parent = Make<CBaseWidget>();
  CEmmiterWidget* emitter = Load("xml/effects/steady.xml");  // sides 10, still particles
  parent->AddChild(emitter);
  parent->SetPosition(Vector(100, 50));
  emitter->Shoot(1);
  const CParticle& p = emitter->GetParticle(0);
  // A 10 x 10 square centred on the emitter's world position.
  EXPECT_FLOAT_EQ(p.Mesh.Vertices[0].x, 95);
  EXPECT_FLOAT_EQ(p.Mesh.Vertices[0].y, 45);
  EXPECT_FLOAT_EQ(p.Mesh.Vertices[3].x, 105);
  EXPECT_FLOAT_EQ(p.Mesh.Vertices[3].y, 55);

  parent->SetPosition(Vector(300, -20));
  emitter->SetEmissionPoint(Vector(1000, 1000));
  emitter->Update(0.0f);
  EXPECT_FLOAT_EQ(p.Mesh.Vertices[0].x, 295);
  EXPECT_FLOAT_EQ(p.Mesh.Vertices[0].y, -25);

  // A particle started after a move, before any update, starts where the emitter is now.
  emitter->SetEmissionPoint(Vector());
  parent->SetPosition(Vector(-40, 10));
  emitter->Shoot(1);
  const CParticle& second = emitter->GetParticle(1);
  EXPECT_FLOAT_EQ(second.Mesh.Vertices[0].x, -45);
  EXPECT_FLOAT_EQ(second.Mesh.Vertices[0].y, 5);
}

TEST_F(ParticleEmitterTest, AMirroredEmitterKeepsItsCornersInReadingOrder) {
  CEmmiterWidget* emitter = Load("xml/effects/steady.xml");
  const struct {
    Vector scale;
  } cases[] = {{Vector(1, 1, 1)}, {Vector(-1, 1, 1)}, {Vector(1, -1, 1)}, {Vector(-2, -2, 1)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.scale.x) + "," + std::to_string(c.scale.y));
    emitter->ClearParticles();
    emitter->SetScale(c.scale);
    emitter->Shoot(1);
    const std::vector<Vertex>& v = emitter->GetParticle(0).Mesh.Vertices;
    // Vertex 0 (texture upper left) stays at the upper left of the drawn square.
    EXPECT_LT(v[0].x, v[1].x);
    EXPECT_LT(v[0].y, v[2].y);
    EXPECT_FLOAT_EQ(v[3].x - v[0].x, 10 * std::fabs(c.scale.x));
  }
}

TEST_F(ParticleEmitterTest, LivingParticlesAreDrawnInOneBatchWithTheEffectsBlend) {
  App->WindowedSize = Vector(1024, 768, 0);
  App->CurrentSize = App->WindowedSize;
  App->Environment.UpdateViewport(App->WindowedSize, App->CurrentSize);
  auto recording = std::make_unique<platform::CRecordingDevice>();
  platform::CRecordingDevice* device = recording.get();
  App->Renderer.SetDevice(std::move(recording));
  App->Renderer.CreateDirect3D();
  ASSERT_TRUE(App->Renderer.HasDevice());

  CEmmiterWidget* emitter = Load("xml/effects/sparks.xml");  // additive
  ASSERT_NE(emitter->GetTextureRecord(), nullptr);
  ASSERT_NE(emitter->GetTextureRecord()->Texture, nullptr);
  emitter->Shoot(3);
  device->ClearRecords();
  App->Renderer.BeginFrame();
  emitter->Render();
  App->Renderer.EndFrame();
  ASSERT_EQ(device->Draws.size(), 1u);
  const platform::RecordedDraw& draw = device->Draws[0];
  EXPECT_EQ(draw.VertexCount, 12);
  EXPECT_EQ(draw.IndexCount, 18);
  EXPECT_EQ(draw.Texture, emitter->GetTextureRecord()->Texture);
  EXPECT_EQ(draw.State.Source, platform::BlendFactor::SourceAlpha);
  EXPECT_EQ(draw.State.Destination, platform::BlendFactor::One);
}

TEST_F(ParticleEmitterTest, PlayFromStartPreRunsTheEffectInSteps) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(R"(<object path="xml/effects/pre_run.xml" play_from_start="1" play_time="1.5"/>)"));
  CEmmiterWidget* emitter = Make<CEmmiterWidget>();
  emitter->ReadXml(document.document_element());
  // 0.1 / 0.033 is just over 3: four steps of 0.033 s, each owing 1.32 particles at a rate of 40.
  EXPECT_FALSE(emitter->IsStopped());
  EXPECT_EQ(emitter->GetLiveCount(), 8);
  EXPECT_NEAR(emitter->GetParticle(0).Age, 3 * 0.033f, 1e-5f);
  EXPECT_NEAR(emitter->GetPlayTime(), 1.5f - 4 * 0.033f, 1e-5f);
}

TEST_F(ParticleEmitterTest, LayoutNodesOverATemplateKeepOnePoolEach) {
  CBaseWidget* screen = Make<CBaseWidget>();
  testing::internal::CaptureStderr();
  screen->LoadFromXmlFile("xml/screens/trails.xml");
  const std::string output = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Count(output, "ERROR: "), 0) << output;
  ASSERT_EQ(screen->GetChildren().size(), 3u);

  auto* fromTemplate = dynamic_cast<CEmmiterWidget*>(screen->GetChildByName("from_template"));
  auto* ownEffect = dynamic_cast<CEmmiterWidget*>(screen->GetChildByName("own_effect"));
  auto* plain = dynamic_cast<CEmmiterWidget*>(screen->GetChildByName("plain"));
  ASSERT_TRUE(fromTemplate && ownEffect && plain);
  // The template's effect and play settings stay under a node that does not repeat them.
  EXPECT_EQ(fromTemplate->GetPoolSize(), 8);
  EXPECT_FALSE(fromTemplate->IsStopped());
  EXPECT_FLOAT_EQ(fromTemplate->GetPlayTime(), 3.0f);
  EXPECT_EQ(fromTemplate->GetPosition(), Vector(10, 20));
  // A node naming its own effect and play settings gets exactly those.
  EXPECT_EQ(ownEffect->GetPoolSize(), 40);
  EXPECT_TRUE(ownEffect->IsStopped());
  EXPECT_EQ(ownEffect->GetBlendMode(), BlendMode_Add);
  EXPECT_EQ(plain->GetPoolSize(), 8);
  EXPECT_TRUE(plain->IsStopped());

  // One texture reference per pool, none left behind by the template's first pool.
  EXPECT_EQ(Holders("images/spark.png"), 3);
  // Effect files are only read, never held.
  EXPECT_EQ(Holders("xml/effects/steady.xml"), 0);
  plain->LoadFromFile("xml/effects/steady.xml");
  EXPECT_EQ(Holders("images/spark.png"), 3);
  // Loading by code never starts an emitter, even one its layout started.
  fromTemplate->LoadFromFile("xml/effects/steady.xml");
  EXPECT_TRUE(fromTemplate->IsStopped());
  EXPECT_EQ(Holders("images/spark.png"), 3);
  screen->Destroy();
  CWidgetRegistry::Get().DeleteQueued();
  Made.clear();
  // Every reference was given back, so the cache let the picture go.
  EXPECT_FALSE(App->Resources.Contains("images/spark.png"));
}

TEST_F(ParticleEmitterTest, ACountSetAboveThePoolIsNeverWalkedPast) {
  CEmmiterWidget* emitter = Load("xml/effects/steady.xml");
  emitter->SetParticlesCount(1000);
  EXPECT_EQ(emitter->GetParticlesCount(), 1000);
  emitter->Shoot(1000);
  emitter->Update(0.04f);
  emitter->Draw();
  EXPECT_EQ(emitter->GetLiveCount(), 8);
  EXPECT_EQ(emitter->GetPoolSize(), 8);
}

// Effects that cannot emit: the emitter stays harmless, says why, and never emits.
TEST_F(ParticleEmitterTest, EffectsThatCannotWorkGiveAnEmitterThatNeverEmits) {
  const struct {
    const char* path;
    int messages;  // "param is not exist" messages
    const char* message;
  } cases[] = {
      {"xml/effects/nowhere.xml", 9, "ERROR: No such file - xml/effects/nowhere.xml"},
      {"", 9, "ERROR: Resouce type don't registered - "},
      {"xml/effects/negative_count.xml", 0, "ERROR: Particle count -3 is negative"},
      {"xml/effects/no_life.xml", 1, "ERROR: life_time param is not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    testing::internal::CaptureStderr();
    CEmmiterWidget* emitter = Load(c.path);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(output, "param is not exist"), c.messages) << output;
    EXPECT_NE(output.find(c.message), std::string::npos) << output;
    emitter->Play(0);
    emitter->Shoot(10);
    Run(emitter, 25, 0.04f);
    emitter->Draw();
    EXPECT_EQ(emitter->GetLiveCount(), 0);
    for (int i = 0; i < emitter->GetPoolSize(); ++i) {
      EXPECT_FALSE(emitter->GetParticle(i).Alive);
      EXPECT_TRUE(Finite(emitter->GetParticle(i)));
    }
  }
}

TEST_F(ParticleEmitterTest, ParameterMessagesNameEveryMissingElementInOrder) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(R"(<e><p id="size"/><p id="speed"/></e>)"));
  EmitterParameters parameters;
  parameters.LifeTime = 3.0f;
  testing::internal::CaptureStderr();
  ReadEffectParameters(document.document_element(), parameters);
  const std::string output = testing::internal::GetCapturedStderr();
  EXPECT_EQ(output,
            "ERROR: velocity param is not exist\n"
            "ERROR: angle param is not exist\n"
            "ERROR: color param is not exist\n"
            "ERROR: life_time param is not exist\n"
            "ERROR: angular_velocity param is not exist\n"
            "ERROR: emission_rate param is not exist\n"
            "ERROR: additive param is not exist\n");
  // A missing element keeps the field's value.
  EXPECT_FLOAT_EQ(parameters.LifeTime, 3.0f);
}

TEST_F(ParticleEmitterTest, AMissingPictureDrawsTheFallbackTexture) {
  for (const char* path : {"xml/effects/missing_texture.xml", "xml/effects/no_texture_extension.xml"}) {
    SCOPED_TRACE(path);
    testing::internal::CaptureStderr();
    CEmmiterWidget* emitter = Load(path);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(emitter->GetTextureRecord(), App->TextureManager->GetFallbackTexture());
    emitter->Shoot(3);
    EXPECT_EQ(emitter->GetLiveCount(), 3);
  }
  // The fallback's resource is not the cache's: destroying the emitters gives nothing back.
  testing::internal::CaptureStderr();
  TearDown();
  Made.clear();
  EXPECT_EQ(Count(testing::internal::GetCapturedStderr(), "unsubscribe"), 0);
}

// The game's trail under a flying tile: it reads cleanly, and over a whole flight of 0.5 s along
// its curve it never needs more particles than its pool has.
TEST_F(ParticleEmitterTest, TheGamesPairFlightTrailNeverRunsOutOfParticles) {
  App->Environment.ResourcesPath = std::string(ZEP_SOURCE_DIR) + "/Resources/";
  testing::internal::CaptureStderr();
  CEmmiterWidget* emitter = Load("xml/effects/mahjong_fly_tile.xml");
  const std::string output = testing::internal::GetCapturedStderr();
  EXPECT_EQ(output, "");
  ASSERT_GT(emitter->GetPoolSize(), 0);
  ASSERT_TRUE(App->Resources.Contains("images/effects/spark.png"));
  CTextureResource* spark = App->Resources.GetTexture("images/effects/spark.png");
  EXPECT_TRUE(spark->Loaded);
  spark->Release();

  emitter->Play(0);
  veldra::helpers::CMoveToBezierParticleAction flight(emitter, 0.5f, Vector(60, 900), Vector(0, -100));
  flight.Start();
  int most = 0;
  for (int frame = 0; frame < 60; ++frame) {
    flight.Update(0.016f);
    emitter->Update(0.016f);
    most = std::max(most, emitter->GetLiveCount());
  }
  EXPECT_GT(most, 10);
  EXPECT_LT(most, emitter->GetPoolSize());
  emitter->Stop();
  Run(emitter, 50, 0.016f);
  EXPECT_EQ(emitter->GetLiveCount(), 0);
}

}  // namespace
