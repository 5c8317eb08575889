#pragma once
// What the animations ask of the board scene's play rules: the shuffle keeps the scene's
// shuffling flag and re-deals the board in the middle of its heap, and a pair that has flown away
// ends the player's move. The mahjong scene keeps the flag and re-deals; the end of a move waits
// for its play rules.
class IMahjongPlay {
 public:
  virtual ~IMahjongPlay() = default;
  virtual bool IsShuffling() const = 0;
  virtual void SetShuffling(bool shuffling) = 0;
  // Deals the suits of every tile in play again with the level's distance and mode, designer
  // suits not kept, and shows them on the tiles.
  virtual void RedealSuits() = 0;
  // The end of a move: win, shuffle offer or deadlock (force: the move ends the level).
  virtual void CheckEndOfMove(bool force) = 0;
};
