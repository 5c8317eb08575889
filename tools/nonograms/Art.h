#pragma once
// The pictures of the nonograms board, drawn pixel by pixel: the cell pictures (the white revealed
// cell the game tints, the wrong mark, the right-button mark, the cursor and the line highlight),
// the board tile of five by five cells with its gap, and the two clue panels.
#include <string>

namespace nonotool {

// Writes every picture under <resources>/images/nonograms/game/; false with a message on failure.
bool WriteArt(const std::string& resources);

}  // namespace nonotool
