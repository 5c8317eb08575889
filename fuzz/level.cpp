// The mahjong level reader on an arbitrary document, and the canonical text of what it kept.
#include <pugixml.hpp>

#include "FuzzSupport.h"
#include "mahjong/LevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zepfuzz::Application();
  pugi::xml_document document;
  document.load_buffer(data, size);
  MahjongLevel level = ParseMahjongLevel(document, "input.xml");
  level.GetHighestFloor();
  level.CountGold();
  FormatMahjongLevel(level);
  return 0;
}
