// The tiles animator on a real mahjong scene driven frame by frame from a fake clock: a pair flies
// off the board with its trails and gives them back, the pool runs dry and fills again, a whole
// level flies in floor by floor and every tile arrives home, the fly-out, the shuffle through the
// heap and back, the shake, and levels without tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ZEP/Environment.h"
#include "ZEP/Random.h"
#include "ZEP/helpers/ActionQueue.h"
#include "ZEP/helpers/PlaySoundAction.h"
#include "ZEP/helpers/SleepAction.h"
#include "ZEP/particles/EmmiterWidget.h"
#include "mahjong/SceneMahjongTestRig.h"
#include "mahjong/TilesAnimator.h"

using namespace ZEP;
using namespace ZEP::veldra;
using ZEP::veldra::helpers::CActionQueue;
using ZEP::veldra::particles::CEmmiterWidget;

namespace {

// A mahjong scene with stand-ins for the play rules the animations end in.
class PlayScene : public CSceneMahjong {
 public:
  bool IsShuffling() const override { return Shuffling; }
  void SetShuffling(bool shuffling) override { Shuffling = shuffling; }
  void RedealSuits() override { ++Redeals; }
  void CheckEndOfMove(bool force) override {
    EndsOfMove.push_back(force);
    if (EndOfMoveHook) EndOfMoveHook();
  }

  bool Shuffling = false;
  std::function<void()> EndOfMoveHook;  // what the game does at the end of a move, when set
  int Redeals = 0;
  std::vector<bool> EndsOfMove;
};

struct Object {
  int x, y, floor;
};

std::string LevelText(const std::vector<Object>& objects) {
  std::string text = "<tiles pack=\"1\" level=\"1\" distance=\"0\">\n";
  // Designer suits, kept by the level load: tiles 0 and 1 form a pair, 2 and 3, and so on.
  for (size_t i = 0; i < objects.size(); ++i) {
    const Object& o = objects[i];
    text += "<object x=\"" + std::to_string(o.x) + "\" y=\"" + std::to_string(o.y) + "\" floor=\"" +
            std::to_string(o.floor) + "\" type=\"1\" suit=\"" + std::to_string(1 + i / 2) + "\"/>\n";
  }
  return text + "</tiles>\n";
}

// Rows of sixteen tiles side by side on floor 0.
std::vector<Object> Row(int count) {
  std::vector<Object> objects;
  for (int i = 0; i < count; ++i) objects.push_back({2 * (i % 16), 4 + 2 * (i / 16), 0});
  return objects;
}

class TilesAnimatorTest : public zeptest::SceneMahjongTest {
 protected:
  void SetUp() override {
    SceneMahjongTest::SetUp();
    SeedRandom(7);
    Clock = dynamic_cast<zeptest::FakeTimeManager*>(App->TimeManager.get());
    Animator = std::make_unique<CTilesAnimator>();
    Animator->Init();
  }
  void TearDown() override {
    // The pool goes before the application that holds its texture.
    Animator.reset();
    SceneMahjongTest::TearDown();
  }

  PlayScene* Load(const std::vector<Object>& objects) {
    View.WriteTempLevel(LevelText(objects));
    return LoadTempLevel();
  }

  // A play scene with the editor's level, run by the application's update.
  PlayScene* LoadTempLevel() {
    Scene = MakeScene<PlayScene>();
    Scene->LoadLevel(-1, -1, false);
    Scene->FinishOpeningAtOnce();
    Animator->Reset();
    App->UpdateHandler = [this] {
      Scene->Update(static_cast<float>(App->FrameTime));
      ui::EndRenderedFrame(Scene);
    };
    return Scene;
  }

  // Frames of 20 ms from the fake clock through the application's update.
  void Advance(float seconds) {
    ASSERT_NE(Clock, nullptr);
    Clock->StepMs = 20.0;
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.02f) App->Update();
  }

  ui::CBaseWidget* Layer() { return Scene->GetChildByTag(SceneMahjongTag_AnimationLayer); }
  ui::CBaseWidget* Container() { return Scene->GetTilesContainer(); }
  CActionQueue* LastQueue() {
    const auto& children = Layer()->GetChildren();
    return children.empty() ? nullptr : dynamic_cast<CActionQueue*>(children.back());
  }
  int FreeEmitters() {
    int free = 0;
    for (const auto& record : Animator->GetEmitterPool()) free += record.Free ? 1 : 0;
    return free;
  }
  std::vector<CGameTile*> Tiles() { return Scene->GetTiles(); }

  zeptest::FakeTimeManager* Clock = nullptr;
  std::unique_ptr<CTilesAnimator> Animator;
  PlayScene* Scene = nullptr;
};

void ExpectAt(CGameTile* tile, const Vector& point, float tolerance = 1e-3f) {
  EXPECT_NEAR(tile->CBaseWidget::GetPosition().x, point.x, tolerance);
  EXPECT_NEAR(tile->CBaseWidget::GetPosition().y, point.y, tolerance);
}

TEST_F(TilesAnimatorTest, APairFliesOffTheBoardAndGivesItsTrailsBack) {
  Load(Row(4));
  ASSERT_EQ(FreeEmitters(), CTilesAnimator::kPoolSize);
  for (const auto& record : Animator->GetEmitterPool()) EXPECT_EQ(record.Emitter->GetParent(), Container());

  CGameTile* a = Tiles()[2];
  CGameTile* b = Tiles()[0];  // on the left of a
  const Vector homeA = a->GetPosition(), homeB = b->GetPosition();
  Take(a, b);
  Animator->FlyPair(a, b);

  // Two trails start under the tiles, just below their layer.
  ASSERT_EQ(FreeEmitters(), CTilesAnimator::kPoolSize - 2);
  std::vector<CEmmiterWidget*> trails;
  for (const auto& record : Animator->GetEmitterPool())
    if (!record.Free) trails.push_back(record.Emitter);
  ASSERT_EQ(trails.size(), 2u);
  const Vector starts[2] = {homeA, homeB};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(trails[i]->IsStopped());
    EXPECT_TRUE(trails[i]->IsVisible());
    EXPECT_EQ(trails[i]->GetLayer(), 9999998);
    EXPECT_NEAR(trails[i]->GetEmissionPoint().x, starts[i].x, 1e-3f);
    EXPECT_NEAR(trails[i]->GetEmissionPoint().y, starts[i].y, 1e-3f);
  }

  Advance(0.3f);
  EXPECT_GT(trails[0]->GetLiveCount(), 0);
  EXPECT_TRUE(Scene->EndsOfMove.empty());
  Advance(0.3f);

  // Off the board: out of play, hidden, below the screen, each on its own side of the middle.
  const Vector centre = Container()->GetSize() * 0.5f;
  const float bottom = Container()->GetScale().y * GetScreenSize().y;
  for (CGameTile* tile : {a, b}) {
    EXPECT_TRUE(tile->IsOutOfPlay());
    EXPECT_FALSE(tile->IsVisible());
    EXPECT_NEAR(tile->CBaseWidget::GetPosition().y, bottom + tile->GetSize().y / 2, 1e-3f);
  }
  EXPECT_NEAR(b->CBaseWidget::GetPosition().x, centre.x - b->GetSize().x / 2, 1e-3f);
  EXPECT_NEAR(a->CBaseWidget::GetPosition().x, centre.x + a->GetSize().x / 2, 1e-3f);
  EXPECT_EQ(Scene->EndsOfMove, std::vector<bool>{false});

  // The trails are back in the pool, stopped; they are lent again once their sparks have died.
  EXPECT_EQ(FreeEmitters(), CTilesAnimator::kPoolSize);
  for (CEmmiterWidget* trail : trails) EXPECT_TRUE(trail->IsStopped());
  Advance(1.0f);
  for (CEmmiterWidget* trail : trails) EXPECT_EQ(trail->GetLiveCount(), 0);
}

TEST_F(TilesAnimatorTest, PairsFlyWithoutTrailsOnceThePoolRunsDry) {
  Load(Row(26));
  std::vector<CGameTile*> tiles = Tiles();
  // Ten pairs take all twenty emitters.
  for (int pair = 0; pair < 10; ++pair) {
    Take(tiles[2 * pair], tiles[2 * pair + 1]);
    Animator->FlyPair(tiles[2 * pair], tiles[2 * pair + 1]);
  }
  EXPECT_EQ(FreeEmitters(), 0);
  Take(tiles[20], tiles[21]);
  Animator->FlyPair(tiles[20], tiles[21]);
  EXPECT_EQ(LastQueue()->GetAllActions().size(), 3u);  // two tile moves and the end, no trail

  Advance(0.6f);
  EXPECT_EQ(FreeEmitters(), CTilesAnimator::kPoolSize);
  EXPECT_EQ(Scene->EndsOfMove.size(), 11u);
  // Every emitter is free again but still sparkling: the next pair waits for their end.
  Take(tiles[22], tiles[23]);
  Animator->FlyPair(tiles[22], tiles[23]);
  EXPECT_EQ(FreeEmitters(), CTilesAnimator::kPoolSize);
  Advance(1.0f);
  EXPECT_NE(Animator->TakeEmitter(), nullptr);

  // A single free emitter is not enough for a pair, and it stays in the pool.
  while (Animator->TakeEmitter()) {
  }
  Animator->ReleaseEmitter(Animator->GetEmitterPool()[5].Emitter);
  Take(tiles[24], tiles[25]);
  Animator->FlyPair(tiles[24], tiles[25]);
  EXPECT_EQ(FreeEmitters(), 1);
  EXPECT_TRUE(Animator->GetEmitterPool()[5].Free);
}

TEST_F(TilesAnimatorTest, ANewLevelTakesThePoolBackFromAFlightCutShort) {
  Load(Row(4));
  Take(Tiles()[0], Tiles()[1]);
  Animator->FlyPair(Tiles()[0], Tiles()[1]);
  Advance(0.2f);
  ui::CBaseWidget* oldContainer = Container();

  // The next level's scene replaces this one while the pair is in the air.
  PlayScene* previous = Scene;
  Load(Row(2));
  ASSERT_NE(Container(), oldContainer);
  Made.erase(std::find(Made.begin(), Made.end(), previous));
  previous->Destroy();
  Advance(0.5f);
  EXPECT_TRUE(Scene->EndsOfMove.empty());
  for (const auto& record : Animator->GetEmitterPool()) {
    EXPECT_TRUE(record.Free);
    EXPECT_TRUE(record.Emitter->IsStopped());
    EXPECT_EQ(record.Emitter->GetLiveCount(), 0);
    EXPECT_EQ(record.Emitter->GetParent(), Container());
  }
  EXPECT_NE(Animator->TakeEmitter(), nullptr);
}

TEST_F(TilesAnimatorTest, AHotReloadMakesANewPoolAndAFlightInTheAirEndsSafely) {
  Load(Row(4));
  const std::vector<CGameTile*> tiles = Tiles();
  Take(tiles[0], tiles[1]);
  Animator->FlyPair(tiles[0], tiles[1]);
  const CEmmiterWidget* old = Animator->GetEmitterPool()[0].Emitter;
  const uint64_t oldSerial = old->GetSerial();
  Animator->Init();
  Animator->Reset();
  Advance(0.6f);  // the old emitters are deleted at the first frame's end, the flight ends after
  EXPECT_EQ(Scene->EndsOfMove.size(), 1u);
  EXPECT_TRUE(tiles[0]->IsOutOfPlay());
  ASSERT_EQ(Animator->GetEmitterPool().size(), static_cast<size_t>(CTilesAnimator::kPoolSize));
  EXPECT_FALSE(ui::CBaseWidget::Exists(old, oldSerial));  // not left behind, detached and alive
  EXPECT_EQ(FreeEmitters(), CTilesAnimator::kPoolSize);
}

TEST_F(TilesAnimatorTest, AWholeLevelFliesInFloorByFloorAndEndsWithEveryTileHome) {
  View.CopyTempLevel("pyramid_144.xml");
  LoadTempLevel();
  const std::vector<CGameTile*> tiles = Tiles();
  ASSERT_EQ(tiles.size(), 144u);

  int ends = 0;
  Animator->FlyTilesIn(tiles, [&] { ++ends; });

  // Every tile starts visible outside the board, on the band around it the draws allow.
  const Vector span = Container()->GetSize() + tiles[0]->GetSize();
  const Vector c = span * 0.5f;
  int changes = 0, floor = 0;
  for (CGameTile* tile : tiles) {
    EXPECT_TRUE(tile->IsVisible());
    const Vector p = tile->CBaseWidget::GetPosition();
    const bool leftRight = p.x == c.x - span.x || p.x == c.x + span.x;
    const bool topBottom = p.y == c.y - span.y || p.y == c.y + span.y;
    EXPECT_TRUE(leftRight || topBottom) << p.x << "," << p.y;
    if (leftRight) {
      EXPECT_LE(std::fabs(p.y - c.y), std::floor(c.y));
    }
    if (topBottom) {
      EXPECT_LE(std::fabs(p.x - c.x), std::floor(c.x));
    }
    if (tile->GetCell().Floor != floor) ++changes;
    floor = tile->GetCell().Floor;
  }
  // Each change of floor in the list brings a pause between two "tile_fly" sounds.
  int sounds = 0;
  for (auto* action : LastQueue()->GetAllActions())
    if (auto* sound = dynamic_cast<helpers::CPlaySoundAction*>(action)) sounds += sound->GetSoundName() == "tile_fly";
  ASSERT_GT(changes, 0);
  EXPECT_EQ(sounds, 2 * changes);

  // Half-way through the first floor its tiles are on their way and the upper floors wait.
  Advance(0.26f);
  for (CGameTile* tile : tiles) {
    const Vector p = tile->CBaseWidget::GetPosition();
    const bool outside = std::fabs(p.x - c.x) >= span.x - 1e-3f || std::fabs(p.y - c.y) >= span.y - 1e-3f;
    if (tile->GetCell().Floor > 0) {
      EXPECT_TRUE(outside);
    }
  }
  Advance(0.5f * changes + 0.3f - 0.26f);
  EXPECT_EQ(ends, 0);
  Advance(0.8f);
  EXPECT_EQ(ends, 1);
  for (CGameTile* tile : tiles) ExpectAt(tile, tile->GetPosition());
}

TEST_F(TilesAnimatorTest, FloorsInListOrderGiveOneSoundGroupPerChange) {
  Load({{0, 0, 0}, {4, 0, 0}, {0, 0, 1}, {0, 0, 2}});
  Animator->FlyTilesIn(Tiles(), nullptr);
  std::vector<std::string> kinds;
  for (auto* action : LastQueue()->GetAllActions()) {
    if (dynamic_cast<helpers::CPlaySoundAction*>(action)) kinds.push_back("sound");
    else if (dynamic_cast<helpers::CSleepAction*>(action)) kinds.push_back("sleep");
    else kinds.push_back("move");
  }
  const std::vector<std::string> expected = {"move", "move",  "sound", "sleep", "sound", "move",
                                             "sound", "sleep", "sound", "move",  "sleep"};
  EXPECT_EQ(kinds, expected);
}

TEST_F(TilesAnimatorTest, TheFlyOutLeavesTheBoardAndKeepsTheHomes) {
  Load(Row(6));
  std::vector<CGameTile*> tiles = Tiles();
  Take(tiles[0], tiles[1]);  // taken tiles are not in play and stay where they are
  const Vector kept = tiles[0]->CBaseWidget::GetPosition();
  int ends = 0;
  Animator->FlyTilesOut(tiles, [&] { ++ends; });
  // The closing wait runs beside the moves: the end comes as the tiles arrive.
  Advance(0.4f);
  EXPECT_EQ(ends, 0);
  Advance(0.3f);
  EXPECT_EQ(ends, 1);
  ExpectAt(tiles[0], kept);
  const Vector span = Container()->GetSize() + tiles[0]->GetSize();
  const Vector c = span * 0.5f;
  for (int i = 2; i < 6; ++i) {
    SCOPED_TRACE(i);
    const Vector p = tiles[i]->CBaseWidget::GetPosition();
    const bool leftRight = std::fabs(std::fabs(p.x - c.x) - span.x) < 1e-3f;
    const bool topBottom = std::fabs(std::fabs(p.y - c.y) - span.y) < 1e-3f;
    EXPECT_TRUE(leftRight || topBottom) << p.x << "," << p.y;
    if (leftRight) {
      EXPECT_LE(std::fabs(p.y - c.y), 384.0f + 1e-3f);
    }
    if (topBottom) {
      EXPECT_LE(std::fabs(p.x - c.x), 683.0f + 1e-3f);
    }
    EXPECT_NE(tiles[i]->GetPosition().x, p.x);  // the home stays on the board
  }
}

TEST_F(TilesAnimatorTest, AShuffleGathersTheTilesDealsThemAndSpreadsThemHome) {
  Load(Row(10));
  std::vector<CGameTile*> tiles = Tiles();
  Take(tiles[8], tiles[9]);
  const Vector taken = tiles[8]->CBaseWidget::GetPosition();
  Animator->Shuffle(tiles);
  EXPECT_TRUE(Scene->IsShuffling());
  CActionQueue* queue = LastQueue();
  Animator->Shuffle(tiles);  // ignored while one runs
  EXPECT_EQ(LastQueue(), queue);

  // In the heap: within 70 of the middle, before the deal.
  Advance(0.36f);
  const Vector centre = Container()->GetSize() * 0.5f;
  for (int i = 0; i < 8; ++i) {
    const Vector p = tiles[i]->CBaseWidget::GetPosition();
    EXPECT_LE(std::hypot(p.x - centre.x, p.y - centre.y), 70.0f + 1e-3f) << i;
  }
  ExpectAt(tiles[8], taken);
  Advance(0.1f);
  EXPECT_EQ(Scene->Redeals, 1);

  // Spread back home, the flag cleared and the queue gone at the end (0.66 s after the deal).
  Advance(0.4f);
  for (int i = 0; i < 8; ++i) ExpectAt(tiles[i], tiles[i]->GetPosition());
  EXPECT_TRUE(Scene->IsShuffling());
  Advance(0.4f);
  EXPECT_FALSE(Scene->IsShuffling());
  EXPECT_EQ(Scene->Redeals, 1);
  EXPECT_TRUE(Layer()->GetChildren().empty());
  Animator->Shuffle(tiles);
  EXPECT_TRUE(Scene->IsShuffling());
}

TEST_F(TilesAnimatorTest, AShakeSwingsShrinkingAndStraightensTheTile) {
  Load(Row(2));
  CGameTile* tile = Tiles()[0];
  const struct {
    const char* steps;
    std::vector<float> swings;  // the angles the tile turns back at, in degrees
  } cases[] = {{"4", {10.0f, -7.5f, 5.0f, -2.5f}}, {"1", {10.0f}}, {"0", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps);
    pugi::xml_document config;
    config.load_string((std::string("<elements><element id=\"shake_anim_max_angle\" type=\"float\" value=\"10\"/>"
                                    "<element id=\"shake_anim_time\" type=\"float\" value=\"0.4\"/>"
                                    "<element id=\"shake_anim_step_count\" type=\"int\" value=\"") +
                        c.steps + "\"/></elements>")
                           .c_str());
    App->Config.ParseElements(config.document_element());
    Animator->Init();
    tile->SetRotation(33.0f);
    Animator->Shake(tile);
    EXPECT_TRUE(tile->IsShaking());
    EXPECT_EQ(tile->GetRotation(), 0.0f);

    // Frame by frame, the signed angle at each change of direction.
    std::vector<float> swings;
    float previous = 0.0f, direction = 0.0f;
    for (int frame = 0; frame < 40; ++frame) {
      Advance(0.02f);
      const float angle = std::remainder(tile->GetRotation(), 360.0f);
      const float moved = angle - previous;
      if (std::fabs(moved) > 1e-4f) {
        if (direction != 0.0f && (moved > 0.0f) != (direction > 0.0f)) swings.push_back(previous);
        direction = moved;
      }
      previous = angle;
    }
    ASSERT_EQ(swings.size(), c.swings.size());
    for (size_t i = 0; i < swings.size(); ++i) EXPECT_NEAR(swings[i], c.swings[i], 1e-3f) << i;
    EXPECT_EQ(tile->GetRotation(), 0.0f);
    EXPECT_FALSE(tile->IsShaking());
  }
}

TEST_F(TilesAnimatorTest, AFinishedFlightsQueueServesTheNextFlight) {
  Load(Row(6));
  const std::vector<CGameTile*> tiles = Tiles();
  Animator->FlyTilesIn(tiles, nullptr);
  CActionQueue* flyIn = LastQueue();
  ASSERT_NE(flyIn, nullptr);
  // A flight still running keeps its queue: the fly-out started meanwhile gets another.
  int ends = 0;
  Animator->FlyTilesOut(tiles, [&] { ++ends; });
  CActionQueue* flyOut = LastQueue();
  EXPECT_NE(flyOut, flyIn);
  Advance(1.2f);
  EXPECT_EQ(ends, 1);

  // Both ended: the next flight takes the first, moved to the end of the layer, cleared of the
  // fly-in's actions, and it runs as a new queue would.
  ui::CBaseWidget* layer = Layer();
  Animator->FlyTilesIn(tiles, [&] { ++ends; });
  EXPECT_EQ(LastQueue(), flyIn);
  EXPECT_EQ(std::count(layer->GetChildren().begin(), layer->GetChildren().end(), flyIn), 1);
  EXPECT_EQ(flyIn->GetAllActions().size(), tiles.size() + 2);  // the moves, the wait, the end
  Advance(1.2f);
  EXPECT_EQ(ends, 2);
  for (CGameTile* tile : tiles) ExpectAt(tile, tile->GetPosition());
}

TEST_F(TilesAnimatorTest, AFlightQueueOutlivesItsSceneAndServesTheNextOne) {
  Load(Row(4));
  Animator->FlyTilesIn(Tiles(), nullptr);
  CActionQueue* queue = LastQueue();
  const uint64_t serial = queue->GetSerial();
  Advance(0.2f);

  // The next level's scene replaces this one while the tiles are in the air.
  PlayScene* previous = Scene;
  Load(Row(2));
  Made.erase(std::find(Made.begin(), Made.end(), previous));
  previous->Destroy();
  Advance(0.1f);
  ASSERT_TRUE(ui::CBaseWidget::Exists(queue, serial));
  EXPECT_EQ(queue->GetParent(), nullptr);

  int ends = 0;
  Animator->FlyTilesIn(Tiles(), [&] { ++ends; });
  EXPECT_EQ(LastQueue(), queue);
  EXPECT_EQ(queue->GetAllActions().size(), Tiles().size() + 2);
  Advance(1.2f);
  EXPECT_EQ(ends, 1);
  for (CGameTile* tile : Tiles()) ExpectAt(tile, tile->GetPosition());
}

TEST_F(TilesAnimatorTest, AFlightStartedInsideTheLayersWalkLeavesTheLayersQueuesInPlace) {
  Load(Row(6));
  std::vector<CGameTile*> tiles = Tiles();
  Animator->FlyTilesIn(tiles, nullptr);
  CActionQueue* flyIn = LastQueue();
  Advance(1.2f);  // the fly-in's queue lies finished in the layer, below the pair's

  // The last pair's end starts the fly-out from inside the layer's walk.
  int ends = 0;
  Scene->EndOfMoveHook = [&] { Animator->FlyTilesOut(Scene->GetTiles(), [&] { ++ends; }); };
  Take(tiles[0], tiles[1]);
  Animator->FlyPair(tiles[0], tiles[1]);
  CActionQueue* pair = LastQueue();
  while (Scene->EndsOfMove.empty()) Advance(0.02f);

  // Taking the fly-in's queue out of the walking layer would have made the walk step the pair's
  // queue a second time in that frame, so that it went idle a frame early.
  EXPECT_TRUE(pair->GetPendingActions().empty());
  EXPECT_TRUE(pair->IsUpdatable());
  const auto& children = Layer()->GetChildren();
  EXPECT_NE(std::find(children.begin(), children.end(), flyIn), children.end());
  Advance(1.2f);
  EXPECT_EQ(ends, 1);
  EXPECT_NE(LastQueue(), flyIn);
}

TEST_F(TilesAnimatorTest, LevelsWithoutTilesOnlyWaitAndEnd) {
  Load({});
  const std::vector<CGameTile*> none = Tiles();
  ASSERT_TRUE(none.empty());
  const std::vector<CGameTile*> placeless = {nullptr, nullptr};
  int ends = 0;
  for (const auto* list : {&none, &placeless}) {
    Animator->FlyTilesIn(*list, [&] { ++ends; });
    Animator->FlyTilesOut(*list, [&] { ++ends; });
    Animator->Shuffle(*list);
  }
  Advance(0.6f);
  EXPECT_EQ(ends, 4);
  Advance(1.2f);
  EXPECT_FALSE(Scene->IsShuffling());
}

}  // namespace
