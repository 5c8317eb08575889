#pragma once
// The edition's own covers, drawn from the solved puzzles: the pack cards of the pack window (open
// and locked, 200 x 136, each showing a picture of its pack on a puzzle grid) and the title art
// (the logo, a gold word under three small solved puzzles on paper cards, and the background, a
// desk of squared paper with solved pictures along its sides, the middle kept calm for the menu).
#include <string>
#include <vector>

#include "Puzzles.h"

namespace nonotool {

// Writes images/nonograms/packs/<pack>/open.png and locked.png for every pack that has puzzles;
// false with a message on failure.
bool WritePackCards(const std::vector<Puzzle>& puzzles, const std::string& resources);

// Writes images/nonograms/title/logo.png and background.jpg; false with a message on failure.
bool WriteTitleArt(const std::vector<Puzzle>& puzzles, const std::string& resources);

}  // namespace nonotool
