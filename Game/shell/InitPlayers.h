#pragma once

// Fills the players manager's seven slots and its default player with the player class of the
// configured game type (CMahjongPlayer or CNonogramsPlayer). Call once, after the configuration
// and the texts are loaded and before the application runs (the profiles load during its start).
void InitPlayers();
