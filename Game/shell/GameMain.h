#pragma once

// Creates the application with the game's sizes and files, installs the hooks and makes the
// player slots: everything but running it. Tests and benchmarks replace a hook afterwards. False,
// with the reason printed and shown, when no display can show the game or the configuration is
// missing, broken or lacks a required setting: then no profile has been read or written.
bool CreateGameApplication();

// CreateGameApplication, then runs it until quit. False when it could not start, or the window or
// the drawing device could not be made.
bool GameMain();
