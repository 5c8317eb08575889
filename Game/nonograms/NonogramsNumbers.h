#pragma once
// The clue numbers of a nonograms level: one number per run of same-coloured cells in every
// column (stacked upward from the column panel's lower edge, bottom run nearest the board) and
// every row (lined up leftward from the row panel's right edge), each tinted with its run's
// palette colour. The panels are widened to the grid like the board. Opened cells dim clues to
// alpha 150: in relaxed mode each run once its own cells are open, in normal mode a whole line
// once every coloured cell of it is open. Dimming is never undone.
//
// The numbers are built in Init from the field that is loading them (SetFieldBeingLoaded), or
// else from the current nonograms scene's field.
#include <vector>

#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/TextWidget.h"

class CNonogramsField;
struct NonogramCell;

// One clue: its number on the screen and the cells of its run.
struct ClueGroup {
  ZEP::veldra::ui::CTextWidget* Label = nullptr;
  std::vector<const NonogramCell*> Cells;
};

class CNonogramsNumbers : public ZEP::veldra::ui::CBaseWidget {
 public:
  static constexpr const char* kLabelTemplate = "xml/templates/nonogram_label_side.xml";
  static constexpr int kDimmedAlpha = 150;

  // The field whose clues the next Init builds (null afterwards).
  static void SetFieldBeingLoaded(CNonogramsField* field) { Loading = field; }

  void Init() override;
  // Dims the clues of column x and of row y as the current player's mode says.
  void OnCellOpened(int x, int y);

  const std::vector<std::vector<ClueGroup>>& GetColumnClues() const { return ColumnClues; }
  const std::vector<std::vector<ClueGroup>>& GetRowClues() const { return RowClues; }

 private:
  void Build(CNonogramsField& field);
  static void UpdateLine(std::vector<ClueGroup>& clues);

  std::vector<std::vector<ClueGroup>> ColumnClues;
  std::vector<std::vector<ClueGroup>> RowClues;
  static CNonogramsField* Loading;
};
