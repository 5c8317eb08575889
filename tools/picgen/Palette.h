#pragma once
// The colours every picture of the game is drawn in: the interface, the splash and its clip.
#include "picgen.h"

namespace ZEP::picgen::palette {

// The palette: jade, ivory, lacquer and gold, with the dark ink and wood they sit on.
const Color kJadeLight = Color::Hex(0x5CC4A0);
const Color kJade = Color::Hex(0x2E9E7A);
const Color kJadeDark = Color::Hex(0x1B6B52);
const Color kJadeDeep = Color::Hex(0x0F4536);
const Color kIvoryLight = Color::Hex(0xFFFBF0);
const Color kIvory = Color::Hex(0xF6EFDC);
const Color kIvoryShade = Color::Hex(0xD9CBA6);
const Color kIvoryDeep = Color::Hex(0xA8946A);
const Color kLacquerLight = Color::Hex(0xC0503F);
const Color kLacquer = Color::Hex(0x8C2A23);
const Color kLacquerDark = Color::Hex(0x5A1712);
const Color kGoldLight = Color::Hex(0xF7DC8C);
const Color kGold = Color::Hex(0xE8B64A);
const Color kGoldDark = Color::Hex(0xA97A22);
const Color kInk = Color::Hex(0x3A2A1E);
const Color kWood = Color::Hex(0x5A4636);

}  // namespace ZEP::picgen::palette
