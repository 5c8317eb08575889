/*
 * Resolves the game type once, on the first call, and caches it in a function-local static for the
 * rest of the run.
 */
#include "shell/GameType.h"

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"

const std::string& GetGameType() {
  // Because it is computed only once, the first call must come after the configuration is loaded,
  // and an unknown value is reported only that first time.
  static const std::string resolved = [] {
    std::string type;
    ZEP::g_Application->Config.GetString("game_type", &type);
    if (type == "mahjong" || type == "nonograms") return type;
    ZEP::PrintError("unknown game_type '%s', playing mahjong", type.c_str());
    return std::string("mahjong");
  }();
  return resolved;
}
