#pragma once
// Suit numbers and tile kinds of mahjong tiles, and the rule that decides which two suits form a
// pair. Every place that pairs tiles (the board, the level builder, the tutorial, the level
// tester, the editor) asks SuitsMatch; nothing else restates the rule.

// A tile's suit, 0 to 49.
enum TileSuit {
  TileSuit_None = 0,          // no suit yet: the level builder deals one
  TileSuit_FirstPicture = 1,  // 1-34: pictures, each pairs only with itself
  TileSuit_LastPicture = 34,
  TileSuit_FirstSeason = 35,  // 35-38: any two seasons pair
  TileSuit_LastSeason = 38,
  TileSuit_FirstFlower = 39,  // 39-42: any two flowers pair
  TileSuit_LastFlower = 42,
  TileSuit_Single = 43,       // a picture that pairs only with itself, kept in place like a mark
  TileSuit_FirstMark = 44,    // 44-49: designer marks; 44 pairs with 47, 45 with 48, 46 with 49
  TileSuit_LastMark = 49,
};

// A tile's kind: 1 and 2 are ordinary (the editor shows them apart, play treats them alike),
// 3 is gold. Any other value read from a file counts as ordinary.
enum TileType {
  TileType_Ordinary = 1,
  TileType_Alternate = 2,
  TileType_Gold = 3,
};

// A suit a tile may hold; anything else is refused with "WRONG SUIT !".
constexpr bool IsValidSuit(int suit) { return suit >= TileSuit_None && suit <= TileSuit_LastMark; }

constexpr bool IsMarkSuit(int suit) { return suit >= TileSuit_FirstMark && suit <= TileSuit_LastMark; }

constexpr bool IsGoldType(int type) { return type == TileType_Gold; }

// Whether tiles of suits a and b form a pair. Marks pair with their complement only and never
// with themselves; suit 0 pairs with nothing; seasons and flowers pair within their group.
constexpr bool SuitsMatch(int a, int b) {
  if (a > TileSuit_Single && b > TileSuit_Single) return a > 46 ? b == a - 3 : b == a + 3;
  if (a == TileSuit_None || b == TileSuit_None) return false;
  if (a == b) return true;
  if (a >= TileSuit_FirstSeason && a <= TileSuit_LastSeason) {
    return b >= TileSuit_FirstSeason && b <= TileSuit_LastSeason;
  }
  if (a >= TileSuit_FirstFlower && a <= TileSuit_LastFlower) {
    return b >= TileSuit_FirstFlower && b <= TileSuit_LastFlower;
  }
  return false;
}

// The suit the level builder looks for when it pairs a tile of this suit: the same suit, or for
// a suit above 42 its complement (43 -> 46, 44 -> 47, ..., 47 -> 44, 48 -> 45, 49 -> 46).
// The builder pairs by exact suit, which is stricter than SuitsMatch for seasons and flowers.
constexpr int WantedPartnerSuit(int suit) {
  if (suit <= TileSuit_LastFlower) return suit;
  return suit < 47 ? suit + 3 : suit - 3;
}
