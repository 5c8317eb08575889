#pragma once
#include <string>

// The game this build plays, from the configuration's "game_type": "mahjong" or "nonograms".
// Any other value is reported once and taken as "mahjong", so the rest of the shell always has a
// player class and a game scene to start. Read after the configuration is loaded.
const std::string& GetGameType();
