#pragma once
// An independent check that a removal order clears a dealt board, written apart from the game's
// rule code and sharing nothing with it: the tiles in play are a plain list, the free and match
// tests scan it directly.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace zeptest {

struct CheckTile {
  int X, Y, Floor, Type, Suit;
};

class ClearanceChecker {
 public:
  explicit ClearanceChecker(std::vector<CheckTile> tiles) : Tiles(std::move(tiles)), InPlay(Tiles.size(), 1) {
    for (size_t i = 0; i < Tiles.size(); ++i) {
      if (Tiles[i].Floor >= 0 && Tiles[i].Floor < 20) OnFloor[Tiles[i].Floor].push_back(static_cast<int>(i));
    }
  }

  static bool Match(int a, int b) {
    if (a > 43 && b > 43) return a > 46 ? b == a - 3 : b == a + 3;
    if (a == 0 || b == 0) return false;
    if (a == b) return true;
    if (a >= 35 && a <= 38) return b >= 35 && b <= 38;
    if (a >= 39 && a <= 42) return b >= 39 && b <= 42;
    return false;
  }

  bool IsFree(int id) const {
    const CheckTile& t = Tiles[id];
    if (t.Floor != 19) {
      for (int j : OnFloor[t.Floor + 1]) {
        const CheckTile& u = Tiles[j];
        if (InPlay[j] && std::abs(u.X - t.X) <= 1 && std::abs(u.Y - t.Y) <= 1) return false;
      }
    }
    bool left = false, right = false;
    for (int j : OnFloor[t.Floor]) {
      const CheckTile& u = Tiles[j];
      if (!InPlay[j] || j == id || std::abs(u.Y - t.Y) > 1) continue;
      if (u.X == t.X - 2) left = true;
      if (u.X == t.X + 2) right = true;
    }
    return !(t.X - 2 >= 0 && t.X + 2 <= 30 && left && right);
  }

  // Plays the pairs in order; on the first illegal move returns false with the reason.
  bool Replay(const std::vector<std::pair<int, int>>& moves, size_t count, std::string* why) {
    for (size_t i = 0; i < count && i < moves.size(); ++i) {
      const int a = moves[i].first, b = moves[i].second;
      const int n = static_cast<int>(Tiles.size());
      if (a == b || a < 0 || b < 0 || a >= n || b >= n) return Fail(why, i, "not two distinct tiles");
      if (!InPlay[a] || !InPlay[b]) return Fail(why, i, "a tile is no longer in play");
      if (!IsFree(a) || !IsFree(b)) return Fail(why, i, "a tile is not free");
      if (!Match(Tiles[a].Suit, Tiles[b].Suit)) return Fail(why, i, "the suits do not match");
      InPlay[a] = InPlay[b] = 0;
    }
    return true;
  }

  int CountInPlay() const {
    int count = 0;
    for (char in : InPlay) count += in ? 1 : 0;
    return count;
  }
  int CountGoldInPlay() const {
    int count = 0;
    for (size_t i = 0; i < Tiles.size(); ++i) count += (InPlay[i] && Tiles[i].Type == 3) ? 1 : 0;
    return count;
  }
  // Whether any two free tiles in play match.
  bool HasFreeMatchingPair() const {
    std::vector<int> free;
    for (size_t i = 0; i < Tiles.size(); ++i) {
      if (InPlay[i] && IsFree(static_cast<int>(i))) free.push_back(static_cast<int>(i));
    }
    for (size_t i = 0; i < free.size(); ++i) {
      for (size_t j = i + 1; j < free.size(); ++j) {
        if (Match(Tiles[free[i]].Suit, Tiles[free[j]].Suit)) return true;
      }
    }
    return false;
  }

  std::vector<CheckTile> Tiles;
  std::vector<char> InPlay;

 private:
  std::vector<int> OnFloor[20];

  static bool Fail(std::string* why, size_t move, const char* reason) {
    if (why) *why = "move " + std::to_string(move) + ": " + reason;
    return false;
  }
};

}  // namespace zeptest
