/*
 * Chooses the player class by the configured game type: "nonograms" gets CNonogramsPlayer, and any
 * other type gets CMahjongPlayer.
 */
#include "shell/InitPlayers.h"

#include "ZEP/Application.h"
#include "shell/GameType.h"
#include "shell/MahjongPlayer.h"
#include "shell/NonogramsPlayer.h"

void InitPlayers() {
  if (GetGameType() == "nonograms")
    ZEP::g_Application->Players.InitPlayers([] { return new CNonogramsPlayer(); });
  else
    ZEP::g_Application->Players.InitPlayers([] { return new CMahjongPlayer(); });
}
