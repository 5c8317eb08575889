#pragma once
// The symbols of the round icon buttons, drawn as shapes in the icon's own colour.
#include <string>
#include <vector>

#include "Style.h"

namespace ZEP::artui {

// Every icon name DrawIcon knows, in the order the kit lists them.
const std::vector<std::string>& IconNames();

// Draws the icon centred at (cx, cy), `size` pixels across; false for an unknown name.
bool DrawIcon(Canvas& c, const std::string& name, float cx, float cy, float size, const Color& colour);

}  // namespace ZEP::artui
