#pragma once
#include "shell/MahjongPlayer.h"

// The player class of the nonograms game: the same record as the mahjong game's (the nonograms
// game reads only the mode), so the shell's windows treat both alike.
class CNonogramsPlayer : public CMahjongPlayer {};
