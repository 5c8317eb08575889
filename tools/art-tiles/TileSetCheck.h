#pragma once
// Reads a written tile set back and checks what the game relies on: every picture present with
// alpha and the right size, bones solid on the face and clear outside their outline, symbols
// inside the face area, and every face told apart from every other once the tile is drawn at
// the game's scale.
#include <string>

namespace ZEP::arttiles {

class TileSetCheck {
 public:
  // Prints each fault as an error, and a notice with the closest two faces; true when sound.
  static bool Run(const std::string& resources, int set);
  // How far apart two tiles look at the game's scale: the mean difference of their colour
  // channels over the face, from 0 (the same) to 255.
  static float FaceDistance(const class TileComposer& tiles, int suitA, int suitB);
  // The smallest distance any two faces of a set may have.
  static constexpr float kMinimumDistance = 3.0f;
};

}  // namespace ZEP::arttiles
