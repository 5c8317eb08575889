#pragma once
#include <string>

namespace ZEP {

// Anchor and pivot kinds of layouts. The value modulo 3 is the column (left, middle, right)
// and the value divided by 3 is the row (up, middle, down); widgets rely on that arithmetic.
enum HotSpot {
  HS_UL = 0,
  HS_MU = 1,
  HS_UR = 2,
  HS_ML = 3,
  HS_MID = 4,
  HS_MR = 5,
  HS_DL = 6,
  HS_MD = 7,
  HS_DR = 8,
};

// The hot spot of an exact, case-sensitive name ("HS_UL" ... "HS_DR"); any other name,
// the empty one included, gives HS_MID.
HotSpot GetHotSpotByName(const std::string& name);

}  // namespace ZEP
