#pragma once

// Creates the application with the game's sizes and files, installs the hooks and runs it until
// quit. False when the window or the drawing device could not be made.
bool GameMain();
