#pragma once
// What a level of ours must be before it is written: an even number of tiles, no two tiles of a
// floor on one cell, every upper tile resting on the floor below, designer suits that the level
// builder can pair (each one an even number of times, pictures, seasons and flowers only), and
// step tasks that a player can reach (0 < min_step_task <= max_step_task <= pairs).
#include <string>
#include <vector>

#include "DesignReader.h"

namespace ZEP::levels {

class DesignRules {
 public:
  // The problems of a level, one message each; empty when it is sound.
  static std::vector<std::string> Check(const LevelDesign& design);
};

}  // namespace ZEP::levels
