#pragma once

// Creates the application with the game's sizes and files, installs the hooks and makes the
// player slots: everything but running it. Tests and benchmarks replace a hook afterwards.
void CreateGameApplication();

// CreateGameApplication, then runs it until quit. False when the window or the drawing device
// could not be made.
bool GameMain();
