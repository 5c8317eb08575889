/*
 * Turns a hot spot's name into the HotSpot value at its place in a nine-name table; unknown names
 * give HS_MID.
 */
#include "ZEP/HotSpot.h"

namespace ZEP {

HotSpot GetHotSpotByName(const std::string& name) {
  static const char* const kNames[] = {"HS_UL", "HS_MU", "HS_UR", "HS_ML", "HS_MID",
                                       "HS_MR", "HS_DL", "HS_MD", "HS_DR"};
  for (int i = 0; i < 9; ++i)
    if (name == kNames[i]) return static_cast<HotSpot>(i);
  return HS_MID;
}

}  // namespace ZEP
