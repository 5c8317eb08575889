#pragma once
// The pictures of the nonograms board, drawn pixel by pixel: the cell pictures (the white revealed
// cell the game tints, the wrong mark, the right-button mark, the cursor and the line highlight),
// the board tile of five by five cells with its gap, and the two clue panels.
#include <string>

namespace nonotool {

// One cell of the game's grid, in the game's units.
constexpr int kCell = 40;

// The room of the row clues (left of the board) and of the column clues (above it), in the
// game's units. The game fits the board and both panels to the screen, so the panels are as
// large as the longest clues of the shipped puzzles need, and no larger.
constexpr int kRowPanelWidth = 360;
constexpr int kColumnPanelHeight = 360;

// Writes every picture under <resources>/images/nonograms/game/; false with a message on failure.
bool WriteArt(const std::string& resources);

}  // namespace nonotool
