#pragma once
// The bonus faces: the four seasons (blue round medallions) and the four flowers (red scalloped
// medallions). Each family shares its frame and colour, since any two of a family pair up; the
// name of each face is written above its picture, with its number in the corner.
#include "FaceContext.h"

namespace ZEP::arttiles {

class FlowerFaces {
 public:
  // Seasons: 0 spring, 1 summer, 2 autumn, 3 winter.
  static void DrawSeason(picgen::Canvas& c, const FaceContext& ctx, int season);
  // Flowers: 0 plum, 1 orchid, 2 chrysanthemum, 3 bamboo.
  static void DrawFlower(picgen::Canvas& c, const FaceContext& ctx, int flower);

 private:
  static void Sprout(picgen::Canvas& c, const FaceInks& k);
  static void SunOverWaves(picgen::Canvas& c, const FaceInks& k);
  static void MapleLeaf(picgen::Canvas& c, const FaceInks& k);
  static void Snowflake(picgen::Canvas& c, const FaceInks& k);
  static void Plum(picgen::Canvas& c, const FaceInks& k);
  static void Orchid(picgen::Canvas& c, const FaceInks& k);
  static void Chrysanthemum(picgen::Canvas& c, const FaceInks& k);
  static void BambooSprig(picgen::Canvas& c, const FaceInks& k);
};

}  // namespace ZEP::arttiles
