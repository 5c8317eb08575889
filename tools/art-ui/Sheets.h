#pragma once
// Contact sheets of the kit: one per group of pictures at 1:1 (the backgrounds at a third of their
// size), and one of every interface group stacked, for looking the kit over. Not shipped. They
// lie on dark wood, the kind of ground the kit is seen on in the game.
#include <string>

#include "Kit.h"

namespace ZEP::artui {

bool WriteSheets(const Kit& kit, const std::string& folder);

// The picture at the scale (below 1), softened first so that the small copy does not shimmer.
picgen::Canvas Shrunk(const picgen::Canvas& picture, float scale);

// "ui-screen.png": a mock game screen made of the kit and the first tile set (read from the
// Resources folder), at the size the game shows them.
bool WriteScreenSheet(const Kit& kit, const std::string& resources, const std::string& folder);

}  // namespace ZEP::artui
