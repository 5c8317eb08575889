#pragma once
// The tile animations of a mahjong level: a taken pair flies off the bottom of the board along
// curves with a spark trail under each tile, the whole board flies in from outside when a level
// starts and out again when it is won or the tile set changes, a shuffle gathers the tiles into
// a heap and spreads them back re-dealt, and a blocked tile shakes.
//
// Every animation is an action queue added to the current scene's animation layer; its end is a
// callback action at the end of the queue. The queues stay there, finished, until the scene goes,
// except the shuffle's, which destroys itself at its end, and the fly-in's and fly-out's, which
// come from a small pool of persistent queues: one whose flight has ended, or that its scene has
// dropped, is cleared and serves the next flight, so that a board flying in or out once the pools
// are warm takes nothing from the heap (the actions come from the action pool).
//
// The trails come from a pool of persistent emitters that survive the scenes: each level load
// moves them into its tiles container (Reset). A pair takes two emitters with no live particle;
// when there are not two, it flies without trails.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "ZEP/Vector.h"
#include "mahjong/MahjongPlay.h"

class CGameTile;
class CSceneMahjong;

namespace ZEP::veldra::particles {
class CEmmiterWidget;
}
namespace ZEP::veldra::helpers {
class CActionQueue;
}

class CTilesAnimator {
 public:
  using EndCallback = std::function<void()>;

  static constexpr int kPoolSize = 20;
  // Flights running at once beyond this many get queues of their own, deleted with their scene.
  static constexpr std::size_t kFlightQueuePoolSize = 4;
  static constexpr const char* kTrailEffect = "xml/effects/mahjong_fly_tile.xml";

  // The pool's emitters go with the animator (the game's one animator is never destroyed).
  virtual ~CTilesAnimator();

  // Reads "shake_anim_max_angle", "shake_anim_time" and "shake_anim_step_count" (each 0 when
  // missing) and makes a fresh pool of 20 free, persistent trail emitters anchored to the upper
  // left. Run again (a hot reload), it first deletes the emitters of the earlier pool; animations
  // still holding one leave it alone.
  void Init();
  // Every emitter free, stopped and without particles, moved into the current scene's tiles
  // container.
  void Reset();
  // Every trail stopped and its sparks gone at once. A modal window opened over the board stops
  // the board's updates, so sparks left alive would stand frozen under it.
  void ClearTrails();
  // The first free emitter with no live particle, no longer free; null when none.
  ZEP::veldra::particles::CEmmiterWidget* TakeEmitter();
  // Gives the emitter back to the pool; one that is not in the pool is left alone.
  void ReleaseEmitter(ZEP::veldra::particles::CEmmiterWidget* emitter);

  // The flight of a taken pair off the bottom of the screen, 0.5 s, each tile on its own side,
  // with a trail under each when two emitters are free; then OnPairFlown.
  void FlyPair(CGameTile* a, CGameTile* b);
  // Both tiles out of play and hidden; the emitters (when given) stopped and back in the pool,
  // their last sparks dying on their own; then the scene's end of the move.
  void OnPairFlown(CGameTile* a, CGameTile* b, ZEP::veldra::particles::CEmmiterWidget* emitterA,
                   ZEP::veldra::particles::CEmmiterWidget* emitterB);
  // Every tile in play appears at a random point outside the board and flies home, floor after
  // floor (0.5 s between floors, with the "tile_fly" sound); then `end`, when given. With no tile
  // the queue only waits and ends.
  void FlyTilesIn(const std::vector<CGameTile*>& tiles, const EndCallback& end);
  // Every tile in play flies from where it is to a random point outside the board, 0.5 s, with
  // "tile_fly"; then `end`, when given. The tiles keep their home positions.
  void FlyTilesOut(const std::vector<CGameTile*>& tiles, const EndCallback& end);
  // Gathers the tiles in play into a disc of radius 70 in the middle of the board, re-deals the
  // suits there, and spreads them back home ("shuffle_use"). Ignored while a shuffle runs.
  void Shuffle(const std::vector<CGameTile*>& tiles);
  // Turns the tile back and forth, shrinking each swing, then straightens it and clears its
  // shaking flag ("error").
  void Shake(CGameTile* tile);

  float GetShakeMaxAngle() const { return ShakeMaxAngle; }
  float GetShakeTime() const { return ShakeTime; }
  int GetShakeStepCount() const { return ShakeStepCount; }

  struct EmitterRecord {
    ZEP::veldra::particles::CEmmiterWidget* Emitter = nullptr;
    uint64_t Serial = 0;  // the emitter's widget serial, to know it still exists
    bool Free = true;
  };
  const std::vector<EmitterRecord>& GetEmitterPool() const { return Pool; }

  // A random point outside the board for the fly-in and fly-out, with span S = the container's
  // size + a tile's size and C = S / 2: an odd draw picks the left or right edge (x = C.x -/+ S.x),
  // an even one the top or bottom (y = C.y -/+ S.y); a second draw picks the side (odd: left or
  // top); the coordinate along the edge is C plus a whole number drawn in [-spread, spread] of that
  // axis. z is C's.
  static ZEP::Vector SidePoint(const ZEP::Vector& span, const ZEP::Vector& spread);

 private:
  friend void ReleaseTilesAnimatorPool();
  // The record of an emitter in the pool, or null.
  EmitterRecord* FindRecord(const ZEP::veldra::particles::CEmmiterWidget* emitter);
  // Stops and deletes the emitters of the pool and empties it.
  void ClearPool();
  // A queue for a fly-in or fly-out: a pooled one that is not stepping and that no flight uses
  // any more (nothing pending, or in no parent, so nothing runs it), cleared and out of its parent;
  // else a new one, persistent and pooled while the pool has room. A queue whose parent is walking
  // its children stays where it is: taking it out would make that walk visit a sibling twice.
  ZEP::veldra::helpers::CActionQueue* TakeFlightQueue();
  // Deletes the pooled flight queues (stopping any flight still in them) and empties the pool.
  void ClearFlightQueues();
  // Ends both the fly-in and the fly-out: a 0.5 s wait, the end callback, and the queue goes to
  // the animation layer.
  void FinishFlight(ZEP::veldra::helpers::CActionQueue* queue, const EndCallback& end);

  float ShakeMaxAngle = 0.0f;
  float ShakeTime = 0.0f;
  int ShakeStepCount = 0;
  std::vector<EmitterRecord> Pool;
  struct QueueRecord {
    ZEP::veldra::helpers::CActionQueue* Queue = nullptr;
    uint64_t Serial = 0;  // the queue's widget serial, to know it still exists
  };
  std::vector<QueueRecord> FlightQueues;
};

// The one animator, made and initialised on first use and never destroyed.
CTilesAnimator* GetTilesAnimator();
// Queues the one animator's emitters and flight queues for deletion while the services that gave
// the emitters their textures still exist; the next GetTilesAnimator makes a fresh pool. For a
// process that replaces its application (the tests).
void ReleaseTilesAnimatorPool();
