/*
 * Loads the level onto a board and checks it for the tutorial. It first checks for free flower and
 * season pairs and the gold count on the full board, then checks the two fixed pairs in order.
 * Each fixed pair is taken out after its check, so the second pair is judged on the board as it
 * stands after the first is gone.
 */
#include "TutorialCheck.h"

#include "mahjong/MahjongBoard.h"

namespace ZEP::levels {

namespace {

int FindTile(const MahjongBoard& board, const BoardCell& cell) {
  const int id = board.Grid.Get(cell);
  return id >= 0 && board.Tiles[static_cast<size_t>(id)].IsInPlay() ? id : -1;
}

std::string Name(const BoardCell& c) {
  return "(" + std::to_string(c.X) + ", " + std::to_string(c.Y) + ", " + std::to_string(c.Floor) + ")";
}

// The fixed pair of a step: both tiles there, one designer suit, both free now.
void CheckFixedPair(MahjongBoard& board, const BoardCell& a, const BoardCell& b, std::vector<std::string>& problems) {
  // Needed before each pair, since taking out the previous pair can free tiles.
  board.UpdateFreeTiles();
  const int first = FindTile(board, a), second = FindTile(board, b);
  if (first < 0 || second < 0) {
    // Only the first missing cell is named, and nothing is taken out.
    problems.push_back("no tile at " + Name(first < 0 ? a : b));
    return;
  }
  const BoardTile& ta = board.Tiles[static_cast<size_t>(first)];
  const BoardTile& tb = board.Tiles[static_cast<size_t>(second)];
  // TileSuit_None is excluded so that two tiles without a designer suit do not count as equal.
  if (ta.Suit == TileSuit_None || ta.Suit != tb.Suit) {
    problems.push_back("the tiles at " + Name(a) + " and " + Name(b) + " want one designer suit");
  }
  if (ta.Blocked || tb.Blocked) problems.push_back("the tiles at " + Name(a) + " and " + Name(b) + " are not both free");
  board.TakeOut(first);
  board.TakeOut(second);
}

// A free designer pair of one exact suit within [first, last].
bool HasFreeGroupPair(const MahjongBoard& board, int first, int last) {
  // Each suit counts alone: one tile of each of two different flowers does not make a pair.
  for (int suit = first; suit <= last; ++suit) {
    int free = 0;
    for (const BoardTile& tile : board.Tiles) free += tile.IsInPlay() && !tile.Blocked && tile.Suit == suit ? 1 : 0;
    if (free >= 2) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> TutorialCheck::Check(const MahjongLevel& level, const BoardGeometry& geometry) {
  std::vector<std::string> problems;
  MahjongBoard board;
  board.Load(level, geometry);
  board.UpdateFreeTiles();
  if (!HasFreeGroupPair(board, TileSuit_FirstFlower, TileSuit_LastFlower)) {
    problems.push_back("no free designer pair of flowers");
  }
  if (!HasFreeGroupPair(board, TileSuit_FirstSeason, TileSuit_LastSeason)) {
    problems.push_back("no free designer pair of seasons");
  }
  if (level.CountGold() < 3) problems.push_back("fewer than three gold tiles");
  CheckFixedPair(board, {0, 10, 1}, {6, 10, 1}, problems);
  CheckFixedPair(board, {24, 10, 1}, {20, 10, 1}, problems);
  return problems;
}

}  // namespace ZEP::levels
