#include "mahjong/TilesAnimator.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "ZEP/Environment.h"
#include "ZEP/HotSpot.h"
#include "ZEP/Random.h"
#include "ZEP/helpers/Actions.h"
#include "ZEP/helpers/ParticleActions.h"
#include "ZEP/particles/EmmiterWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "mahjong/GameTile.h"
#include "mahjong/SceneMahjong.h"

using namespace ZEP::veldra;
using ZEP::Vector;
using ZEP::veldra::helpers::CActionQueue;
using ZEP::veldra::particles::CEmmiterWidget;

namespace {

constexpr float kFlightTime = 0.5f;       // pair flight, fly-in and fly-out moves
constexpr float kFloorPause = 0.5f;       // between the floors of a fly-in
constexpr float kFlightEndPause = 0.5f;   // after the fly-in and fly-out moves
constexpr float kShuffleMoveTime = 0.35f;  // into the heap and back home
constexpr float kShufflePause = 0.36f;
constexpr float kShuffleEndPause = 0.3f;
constexpr int kShuffleRadius = 70;
constexpr float kShuffleFullTurn = 6.28f;
// The pair's control points lie this far above the middle of the board.
constexpr float kPairRise = 100.0f;
// The fly-out's spread along an edge, half the full-screen reference size.
const Vector kFlyOutSpread(683.0f, 384.0f, 0.0f);

// Queues an action, or reports one that could not be made and leaves it out.
void Add(CActionQueue* queue, helpers::CBaseAction* action) {
  if (action == nullptr) {
    ZEP::PrintError("Action is nullptr!");
    return;
  }
  queue->AddAction(action);
}

void PlaySound(const char* name) {
  if (ZEP::g_Application) ZEP::g_Application->SoundManager.Play(name);
}

// Where the scene's animations run: its animation layer, found among its own children first, or
// the scene itself when its layout has none.
ui::CBaseWidget* AnimationLayer(CSceneMahjong* scene) {
  if (scene == nullptr) return nullptr;
  if (ui::CBaseWidget* layer = scene->GetChildByTag(SceneMahjongTag_AnimationLayer, false)) return layer;
  if (ui::CBaseWidget* layer = scene->GetChildByTag(SceneMahjongTag_AnimationLayer, true)) return layer;
  return scene;
}

IMahjongPlay* PlayRules(CSceneMahjong* scene) { return dynamic_cast<IMahjongPlay*>(scene); }

Vector ContainerSize(CSceneMahjong* scene) {
  ui::CBaseWidget* container = scene ? scene->GetTilesContainer() : nullptr;
  return container ? container->GetSize() : Vector();
}

// The first tile of a list, skipping the slots of objects the level could not place.
CGameTile* FirstTile(const std::vector<CGameTile*>& tiles) {
  for (CGameTile* tile : tiles) {
    if (tile) return tile;
  }
  return nullptr;
}

// A whole number drawn uniformly in [-limit, limit].
float DrawOffset(float limit) {
  const int range = limit > 0.0f ? static_cast<int>(limit) : 0;
  return static_cast<float>(ZEP::Random() % (2 * range + 1) - range);
}

// The point a tile's emitter starts its trail at: the tile's position in the emitter's own,
// possibly scaled, space. An axis of scale 0 keeps the position as it is.
Vector EmitterSpace(const Vector& point, const Vector& scale) {
  return Vector(scale.x != 0.0f ? point.x / scale.x : point.x, scale.y != 0.0f ? point.y / scale.y : point.y,
                point.z);
}

}  // namespace

CTilesAnimator::~CTilesAnimator() {
  ClearPool();
  ClearFlightQueues();
}

namespace {
CTilesAnimator* g_TilesAnimator = nullptr;
bool g_TilesAnimatorReady = false;
}  // namespace

CTilesAnimator* GetTilesAnimator() {
  if (g_TilesAnimator == nullptr) g_TilesAnimator = new CTilesAnimator();
  if (!g_TilesAnimatorReady) {
    g_TilesAnimatorReady = true;
    g_TilesAnimator->Init();
  }
  return g_TilesAnimator;
}

void ReleaseTilesAnimatorPool() {
  if (g_TilesAnimator == nullptr || !g_TilesAnimatorReady) return;
  g_TilesAnimator->ClearPool();
  g_TilesAnimator->ClearFlightQueues();
  g_TilesAnimatorReady = false;
}

void CTilesAnimator::Init() {
  ShakeMaxAngle = 0.0f;
  ShakeTime = 0.0f;
  ShakeStepCount = 0;
  if (ZEP::g_Application) {
    const ZEP::CConfig& config = ZEP::g_Application->Config;
    config.GetFloat("shake_anim_max_angle", &ShakeMaxAngle);
    config.GetFloat("shake_anim_time", &ShakeTime);
    config.GetInt("shake_anim_step_count", &ShakeStepCount);
  }

  ClearPool();
  Pool.resize(kPoolSize);
  for (EmitterRecord& record : Pool) {
    CEmmiterWidget* emitter = ui::CreateWidget<CEmmiterWidget>();
    if (emitter == nullptr) continue;
    emitter->LoadFromFile(kTrailEffect);
    emitter->SetPersistent(true);
    emitter->SetAnchor(ZEP::HS_UL);
    record.Emitter = emitter;
    record.Serial = emitter->GetSerial();
    record.Free = true;
  }
}

void CTilesAnimator::ClearPool() {
  for (EmitterRecord& record : Pool) {
    if (record.Emitter == nullptr || !ui::CBaseWidget::Exists(record.Emitter, record.Serial)) continue;
    record.Emitter->Stop();
    // Persistent widgets are only detached by Destroy; these are meant to go.
    record.Emitter->SetPersistent(false);
    record.Emitter->Destroy();
  }
  Pool.clear();
}

void CTilesAnimator::ClearFlightQueues() {
  for (QueueRecord& record : FlightQueues) {
    if (!ui::CBaseWidget::Exists(record.Queue, record.Serial)) continue;
    record.Queue->SetPersistent(false);
    record.Queue->Destroy();
  }
  FlightQueues.clear();
}

CActionQueue* CTilesAnimator::TakeFlightQueue() {
  // A queue deleted behind the pool's back leaves its slot.
  FlightQueues.erase(std::remove_if(FlightQueues.begin(), FlightQueues.end(),
                                    [](const QueueRecord& record) {
                                      return !ui::CBaseWidget::Exists(record.Queue, record.Serial);
                                    }),
                     FlightQueues.end());
  for (const QueueRecord& record : FlightQueues) {
    CActionQueue* queue = record.Queue;
    ui::CBaseWidget* parent = queue->GetParent();
    if (queue->IsStepping()) continue;
    if (parent != nullptr && (!queue->GetPendingActions().empty() || parent->IsWalkingChildren())) continue;
    // Out of its parent, so that it joins the layer at the end, as a new queue would.
    queue->DetachFromParent();
    queue->Clear();
    return queue;
  }
  CActionQueue* queue = ui::CreateWidget<CActionQueue>();
  if (queue != nullptr && FlightQueues.size() < kFlightQueuePoolSize) {
    // It outlives the scenes, as the emitters do.
    queue->SetPersistent(true);
    FlightQueues.push_back(QueueRecord{queue, queue->GetSerial()});
  }
  return queue;
}

void CTilesAnimator::Reset() {
  // A trail cut short by the level change would otherwise go on emitting where it stopped.
  ClearTrails();
  CSceneMahjong* scene = CSceneMahjong::GetCurrent();
  ui::CBaseWidget* container = scene ? scene->GetTilesContainer() : nullptr;
  for (EmitterRecord& record : Pool) {
    if (record.Emitter == nullptr || !ui::CBaseWidget::Exists(record.Emitter, record.Serial)) continue;
    record.Free = true;
    record.Emitter->DetachFromParent();
    if (container) container->AddChild(record.Emitter);
  }
}

void CTilesAnimator::ClearTrails() {
  for (EmitterRecord& record : Pool) {
    if (record.Emitter == nullptr || !ui::CBaseWidget::Exists(record.Emitter, record.Serial)) continue;
    record.Emitter->Stop();
    record.Emitter->ClearParticles();
  }
}

CTilesAnimator::EmitterRecord* CTilesAnimator::FindRecord(const CEmmiterWidget* emitter) {
  if (emitter == nullptr) return nullptr;
  for (EmitterRecord& record : Pool) {
    if (record.Emitter == emitter) return &record;
  }
  return nullptr;
}

CEmmiterWidget* CTilesAnimator::TakeEmitter() {
  for (EmitterRecord& record : Pool) {
    if (!record.Free || record.Emitter == nullptr) continue;
    if (!ui::CBaseWidget::Exists(record.Emitter, record.Serial)) continue;
    if (record.Emitter->GetLiveCount() != 0) continue;
    record.Free = false;
    return record.Emitter;
  }
  return nullptr;
}

void CTilesAnimator::ReleaseEmitter(CEmmiterWidget* emitter) {
  if (EmitterRecord* record = FindRecord(emitter)) record->Free = true;
}

Vector CTilesAnimator::SidePoint(const Vector& span, const Vector& spread) {
  const Vector centre = span * 0.5f;
  Vector point = centre;
  if (ZEP::Random() % 2 == 1) {
    point.x = ZEP::Random() % 2 == 1 ? centre.x - span.x : centre.x + span.x;
    point.y = centre.y + DrawOffset(spread.y);
  } else {
    point.y = ZEP::Random() % 2 == 1 ? centre.y - span.y : centre.y + span.y;
    point.x = centre.x + DrawOffset(spread.x);
  }
  return point;
}

void CTilesAnimator::FlyPair(CGameTile* a, CGameTile* b) {
  CSceneMahjong* scene = CSceneMahjong::GetCurrent();
  ui::CBaseWidget* layer = AnimationLayer(scene);
  if (a == nullptr || b == nullptr || layer == nullptr) return;

  // Each tile rises towards the middle of the board and falls out below the screen on its side.
  ui::CBaseWidget* container = scene->GetTilesContainer();
  const Vector centre = ContainerSize(scene) * 0.5f;
  const float bottom = (container ? container->GetScale().y : 1.0f) * ZEP::GetScreenSize().y;
  const bool aOnLeft = a->CBaseWidget::GetPosition().x <= b->CBaseWidget::GetPosition().x;
  struct Path {
    Vector Control;
    Vector End;
  };
  auto pathOf = [&](CGameTile* tile, bool onLeft) {
    const Vector half = tile->GetSize() * 0.5f;
    const float x = onLeft ? centre.x - half.x : centre.x + half.x;
    return Path{Vector(x, centre.y - kPairRise, 0.0f), Vector(x, bottom + half.y, 0.0f)};
  };
  const Path pathA = pathOf(a, aOnLeft);
  const Path pathB = pathOf(b, !aOnLeft);

  // Both trails or none: a single emitter goes straight back to the pool.
  CEmmiterWidget* emitterA = TakeEmitter();
  CEmmiterWidget* emitterB = emitterA ? TakeEmitter() : nullptr;
  if (emitterA && !emitterB) {
    ReleaseEmitter(emitterA);
    emitterA = nullptr;
  }
  if (emitterA) {
    const std::pair<CEmmiterWidget*, CGameTile*> trails[] = {{emitterA, a}, {emitterB, b}};
    for (const auto& [emitter, tile] : trails) {
      emitter->ClearParticles();
      emitter->Play(0.0f);
      emitter->SetVisible(true);
      emitter->SetEmissionPoint(EmitterSpace(tile->CBaseWidget::GetPosition(), emitter->GetScale()));
      // Just under the flying tile.
      emitter->SetLayer(tile->GetLayer() - 1);
    }
  }

  CActionQueue* queue = ui::CreateWidget<CActionQueue>();
  if (queue == nullptr) {
    OnPairFlown(a, b, emitterA, emitterB);
    return;
  }
  if (emitterA) {
    Add(queue, ui::CreateAction<helpers::CMoveToBezierParticleAction>(emitterA, kFlightTime, pathA.End, pathA.Control,
                                                                      0.0f));
    Add(queue, ui::CreateAction<helpers::CMoveToBezierParticleAction>(emitterB, kFlightTime, pathB.End, pathB.Control,
                                                                      0.0f));
  }
  Add(queue, ui::CreateAction<helpers::CMoveToBezierAction>(a, kFlightTime, pathA.End, pathA.Control,
                                                            helpers::EasingType_SineIn, 0.0f));
  Add(queue, ui::CreateAction<helpers::CMoveToBezierAction>(b, kFlightTime, pathB.End, pathB.Control,
                                                            helpers::EasingType_SineIn, -1.0f));
  // The tiles and emitters are only touched while they exist: a level loaded into the same scene
  // deletes its tiles, a hot reload makes a new pool.
  const uint64_t serialA = a->GetSerial(), serialB = b->GetSerial();
  const uint64_t emitterSerialA = emitterA ? emitterA->GetSerial() : 0;
  const uint64_t emitterSerialB = emitterB ? emitterB->GetSerial() : 0;
  Add(queue, ui::CreateAction<helpers::CCallbackAction>([=] {
    auto alive = [](auto* widget, uint64_t serial) {
      return ui::CBaseWidget::Exists(widget, serial) ? widget : nullptr;
    };
    OnPairFlown(alive(a, serialA), alive(b, serialB), alive(emitterA, emitterSerialA), alive(emitterB, emitterSerialB));
  }));
  layer->AddChild(queue);
}

void CTilesAnimator::OnPairFlown(CGameTile* a, CGameTile* b, CEmmiterWidget* emitterA, CEmmiterWidget* emitterB) {
  for (CGameTile* tile : {a, b}) {
    if (tile == nullptr) continue;
    tile->SetOutOfPlay(true);
    tile->SetVisible(false);
  }
  // The last sparks finish on their own; TakeEmitter waits for them.
  for (CEmmiterWidget* emitter : {emitterA, emitterB}) {
    if (emitter == nullptr) continue;
    emitter->Stop();
    ReleaseEmitter(emitter);
  }
  if (IMahjongPlay* play = PlayRules(CSceneMahjong::GetCurrent())) play->CheckEndOfMove(false);
}

void CTilesAnimator::FinishFlight(CActionQueue* queue, const EndCallback& end) {
  Add(queue, ui::CreateAction<helpers::CSleepAction>(kFlightEndPause));
  if (end) Add(queue, ui::CreateAction<helpers::CCallbackAction>(end));
  AnimationLayer(CSceneMahjong::GetCurrent())->AddChild(queue);
}

void CTilesAnimator::FlyTilesIn(const std::vector<CGameTile*>& tiles, const EndCallback& end) {
  CSceneMahjong* scene = CSceneMahjong::GetCurrent();
  if (scene == nullptr) return;
  CActionQueue* queue = TakeFlightQueue();
  if (queue == nullptr) return;

  // The span comes from the first tile; an empty level has none and only waits.
  if (CGameTile* first = FirstTile(tiles)) {
    const Vector span = ContainerSize(scene) + first->GetSize();
    const Vector spread(std::floor(span.x * 0.5f), std::floor(span.y * 0.5f), 0.0f);
    int previousFloor = 0;
    for (CGameTile* tile : tiles) {
      if (tile == nullptr || !tile->IsInPlay()) continue;
      tile->SetVisible(true);
      tile->SetPosition(SidePoint(span, spread));
      // Each new floor follows the one before after a pause, with its sound.
      const int floor = tile->GetCell().Floor;
      if (floor != previousFloor) {
        Add(queue, ui::CreateAction<helpers::CPlaySoundAction>("tile_fly"));
        Add(queue, ui::CreateAction<helpers::CSleepAction>(kFloorPause));
        Add(queue, ui::CreateAction<helpers::CPlaySoundAction>("tile_fly"));
      }
      previousFloor = floor;
      Add(queue, ui::CreateAction<helpers::CMoveToAction>(tile, kFlightTime, tile->GetPosition(),
                                                          helpers::EasingType_SineOut, 0.0f));
    }
  }
  FinishFlight(queue, end);
}

void CTilesAnimator::FlyTilesOut(const std::vector<CGameTile*>& tiles, const EndCallback& end) {
  CSceneMahjong* scene = CSceneMahjong::GetCurrent();
  if (scene == nullptr) return;
  CActionQueue* queue = TakeFlightQueue();
  if (queue == nullptr) return;

  if (CGameTile* first = FirstTile(tiles)) {
    const Vector span = ContainerSize(scene) + first->GetSize();
    for (CGameTile* tile : tiles) {
      if (tile == nullptr || !tile->IsInPlay()) continue;
      Add(queue, ui::CreateAction<helpers::CMoveToAction>(tile, kFlightTime, SidePoint(span, kFlyOutSpread),
                                                          helpers::EasingType_SineIn, 0.0f));
    }
    PlaySound("tile_fly");
  }
  FinishFlight(queue, end);
}

void CTilesAnimator::Shuffle(const std::vector<CGameTile*>& tiles) {
  CSceneMahjong* scene = CSceneMahjong::GetCurrent();
  if (scene == nullptr) return;
  IMahjongPlay* play = PlayRules(scene);
  if (play && play->IsShuffling()) return;
  CActionQueue* queue = ui::CreateWidget<CActionQueue>();
  if (queue == nullptr) return;
  if (play) play->SetShuffling(true);
  PlaySound("shuffle_use");

  // Into a heap: a random point of the disc around the middle of the board for each tile.
  const Vector centre = ContainerSize(scene) * 0.5f;
  for (CGameTile* tile : tiles) {
    if (tile == nullptr || !tile->IsInPlay()) continue;
    const float radius = static_cast<float>(ZEP::Random() % (kShuffleRadius + 1));
    const float angle = static_cast<float>(ZEP::Random()) / static_cast<float>(ZEP::RandomMax) * kShuffleFullTurn;
    const Vector heap(centre.x + radius * std::cos(angle), centre.y - radius * std::sin(angle), 0.0f);
    Add(queue, ui::CreateAction<helpers::CMoveToAction>(tile, kShuffleMoveTime, heap, helpers::EasingType_SineOut,
                                                        0.0f));
  }
  Add(queue, ui::CreateAction<helpers::CSleepAction>(kShufflePause));
  // The new faces are dealt while the tiles lie in the heap. The queue lives in the scene, so the
  // scene outlives it.
  Add(queue, ui::CreateAction<helpers::CCallbackAction>([scene, play] {
    if (play) play->RedealSuits();
    scene->UpdateFreeTiles(true, false);
  }));
  for (CGameTile* tile : tiles) {
    if (tile == nullptr || !tile->IsInPlay()) continue;
    Add(queue, ui::CreateAction<helpers::CMoveToAction>(tile, kShuffleMoveTime, tile->GetPosition(),
                                                        helpers::EasingType_SineOut, 0.0f));
  }
  Add(queue, ui::CreateAction<helpers::CSleepAction>(kShufflePause));
  Add(queue, ui::CreateAction<helpers::CSleepAction>(kShuffleEndPause));
  Add(queue, ui::CreateAction<helpers::CCallbackAction>([play, queue] {
    if (play) play->SetShuffling(false);
    queue->Destroy();
  }));
  AnimationLayer(scene)->AddChild(queue);
}

void CTilesAnimator::Shake(CGameTile* tile) {
  if (tile == nullptr) return;
  tile->SetShaking(true);
  tile->SetRotation(0.0f);
  tile->UpdateTransform();

  ui::CBaseWidget* layer = AnimationLayer(CSceneMahjong::GetCurrent());
  CActionQueue* queue = layer ? ui::CreateWidget<CActionQueue>() : nullptr;
  if (queue == nullptr) {
    tile->SetShaking(false);
    return;
  }
  // The swing alternates sides and shrinks by one step each time: A, -(A - d), A - 2d, ...
  // ending at +-d. A step count of 0 (or less) only straightens the tile.
  if (ShakeStepCount > 0) {
    const float step = ShakeMaxAngle / static_cast<float>(ShakeStepCount);
    const float duration = ShakeTime / static_cast<float>(ShakeStepCount);
    float angle = ShakeMaxAngle;
    for (int i = 0; i < ShakeStepCount; ++i) {
      Add(queue, ui::CreateAction<helpers::CRotateToAction>(tile, duration, angle));
      angle = angle > 0.0f ? -(angle - step) : -(angle + step);
    }
  }
  const uint64_t serial = tile->GetSerial();
  Add(queue, ui::CreateAction<helpers::CCallbackAction>([tile, serial] {
    if (!ui::CBaseWidget::Exists(tile, serial)) return;
    tile->SetRotation(0.0f);
    tile->OnRotationChanged();
    tile->UpdateTransform();
    tile->SetShaking(false);
  }));
  layer->AddChild(queue);
  PlaySound("error");
}
