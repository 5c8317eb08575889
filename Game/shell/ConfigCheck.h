#pragma once
// The settings without which the game cannot run: the number of levels, which no other file gives
// (every player's progress is kept per level index up to it), and the scenes the start goes
// through. A setting that has a sound default is not required.
#include <string>

// Empty when the loaded configuration holds every required setting; otherwise what is missing,
// naming the configuration file.
std::string FindConfigurationProblem();
