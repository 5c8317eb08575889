#pragma once
// Draws a level as the game lays it out: every cell turned into its home position in the tiles
// container (the board centred, 20 units lower), each tile a bone with its face from a tile set at
// the game's scale of 0.75, in the order the game adds them, blocked tiles under their shadow and
// gold tiles on the gold bone. A caption names the level and its numbers. Pictures are for review
// only; nothing of them is shipped.
#include <map>
#include <string>
#include <utility>

#include "mahjong/BoardGeometry.h"
#include "mahjong/MahjongBoard.h"
#include "picgen.h"

namespace ZEP::levels {

// The pictures of one tile set, each read once.
class TileImages {
 public:
  explicit TileImages(std::string folder) : Folder(std::move(folder)) {}
  // The picture of the folder, or null (and an error once) when it cannot be read.
  const picgen::Canvas* Get(const std::string& file);

 private:
  std::string Folder;
  std::map<std::string, picgen::Canvas> Images;
};

struct PictureCaption {
  std::string Title;
  std::string Details;
};

class LevelPicture {
 public:
  LevelPicture(const BoardGeometry& geometry, TileImages& tiles) : Geometry(geometry), Tiles(tiles) {}

  // The board as dealt (suits, kinds and blocked flags), with its caption.
  picgen::Canvas Draw(const MahjongBoard& board, const PictureCaption& caption);

  static constexpr int Margin = 40;
  static constexpr int CaptionHeight = 64;

 private:
  void DrawTile(picgen::Canvas& canvas, const BoardTile& tile, float x, float y);

  BoardGeometry Geometry;
  TileImages& Tiles;
};

}  // namespace ZEP::levels
