/*
 * Builds the file names of a set's pictures and its folder path; a suit above 43 becomes a mark,
 * so suit 45 gives "mark_2.png" and suit 7 gives "7.png".
 */
#include "TileSetFiles.h"

namespace ZEP::arttiles {

std::string FaceFile(int suit) {
  if (suit > 43) return "mark_" + std::to_string(suit - 43) + ".png";
  return std::to_string(suit) + ".png";
}

std::vector<std::string> TileSetFiles() {
  std::vector<std::string> files = {"bone_gold.png", "bone_silver.png", "bone_normal.png"};
  for (int suit = 1; suit <= 49; ++suit) files.push_back(FaceFile(suit));
  files.insert(files.end(), {"shadow.png", "active_light.png", "hint.png"});
  return files;
}

std::string TileSetFolder(const std::string& resources, int set) {
  return resources + "/images/game/tiles/" + std::to_string(set) + "/";
}

}  // namespace ZEP::arttiles
