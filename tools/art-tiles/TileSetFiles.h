#pragma once
// The names of a tile set's pictures, as the game loads them from images/game/tiles/<set>/.
#include <string>
#include <vector>

namespace ZEP::arttiles {

// The picture of a suit's face: "1.png" to "43.png", "mark_1.png" to "mark_6.png" for 44 to 49.
std::string FaceFile(int suit);
// All 55 pictures of a set: the three bones, the 49 faces in suit order, the shadow, the
// selection light and the hint.
std::vector<std::string> TileSetFiles();
// The folder of a set below the Resources folder, ending in "/".
std::string TileSetFolder(const std::string& resources, int set);

}  // namespace ZEP::arttiles
