#pragma once
// The board of the nonograms game: a grid of cells laid over the scene's board picture, each cell
// with six widgets (the revealed colour, the row/column highlight, the cursor, the wrong mark, the
// running count of a dragged line and the right-button mark), all children of the board picture.
// The field reads the cell geometry and the palette once in Init; LoadLevel turns a level file
// ("xml/levels_nonograms/<pack>/<level>.xml") into the grid, sizes and scales the board and its
// two clue panels (the board's direct children 0 and 1) to the screen and creates the clue
// numbers. The pointer is followed with a highlight cross; a press and release on one cell opens
// it, a drag opens the straight line from the press to the release, previewed while dragging.
// The field only opens cells; it counts what is opened so that its owner can decide the win.
#include <string>
#include <vector>

#include "ZEP/Color.h"
#include "ZEP/Vector.h"
#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/ImageWidget.h"
#include "ZEP/ui/TextWidget.h"

class CNonogramsNumbers;

// One cell of the grid, held by value and never moved once the level is built.
struct NonogramCell {
  int Colour = -1;  // palette index; -1 for an empty cell
  int X = 0;
  int Y = 0;
  bool Opened = false;
  ZEP::veldra::ui::CImageWidget* Right = nullptr;
  ZEP::veldra::ui::CImageWidget* LineMarker = nullptr;
  ZEP::veldra::ui::CImageWidget* Cursor = nullptr;
  ZEP::veldra::ui::CImageWidget* Wrong = nullptr;
  ZEP::veldra::ui::CImageWidget* Mark = nullptr;
  ZEP::veldra::ui::CTextWidget* Label = nullptr;
};

// A straight line of cells: x1..x2 by y1..y2 (one of them a single value), and whether it runs
// against the drag (from the high end to the low end).
struct NonogramLine {
  int X1 = 0;
  int Y1 = 0;
  int X2 = 0;
  int Y2 = 0;
  bool Reversed = false;
};

// The line a drag from `start` to `end` opens: the row of the start when the drag is wider than
// high, otherwise (ties included) its column.
NonogramLine LineBetween(const NonogramCell& start, const NonogramCell& end);

class CNonogramsField : public ZEP::veldra::ui::CBaseWidget {
 public:
  static constexpr const char* kPaletteFile = "xml/levels_nonograms/colors.xml";
  static constexpr const char* kLabelTemplate = "xml/templates/nonogram_label.xml";
  static constexpr const char* kRightPicture = "images/nonograms/game/tiles/right.png";
  static constexpr const char* kLineMarkerPicture = "images/nonograms/game/tiles/line_marker.png";
  static constexpr const char* kCursorPicture = "images/nonograms/game/tiles/cursor.png";
  static constexpr const char* kWrongPicture = "images/nonograms/game/tiles/wrong.png";
  static constexpr const char* kMarkPicture = "images/nonograms/game/tiles/empty.png";
  // The largest side a level may have; a larger one is refused.
  static constexpr int kMaxSide = 100;
  // The stagger between the cells of a dragged line, and the grow-and-fade-in of a cell.
  static constexpr float kLineStep = 0.03f;
  static constexpr float kOpenSeconds = 0.3f;
  // The board and panel pictures repeat once per this many cells.
  static constexpr int kTileCells = 5;

  // The path of a level's file.
  static std::string LevelPath(int pack, int level);

  // Catches touch, reads the seven geometry keys (defaults 40, 40, 20, 20, 5, 4, 4 for missing
  // ones, section count at least 1 and cell sizes above 0) and the palette.
  void Init() override;
  // Builds the board of that level on the board picture (see the file comment). A null board, a
  // missing panel, a file of a side below 1 or above kMaxSide, or cells outside the grid or the
  // colour tables are reported; a bad cell is skipped, a bad file leaves the board empty.
  // Returns whether a grid was built.
  bool LoadLevel(int pack, int level, ZEP::veldra::ui::CImageWidget* board);
  bool LoadLevelFile(const std::string& path, ZEP::veldra::ui::CImageWidget* board);

  ZEP::veldra::ui::ReturnCodes OnMouseMove(const ZEP::Vector& position) override;
  ZEP::veldra::ui::ReturnCodes OnMouseDown(const ZEP::Vector& position, int button) override;
  ZEP::veldra::ui::ReturnCodes OnMouseUp(const ZEP::Vector& position, int button) override;

  // Opens or marks one cell after the delay: a filled cell shows its colour, an empty one the
  // wrong picture (left button) or the mark (right button). An opened cell is left alone.
  void OpenCell(float delay, NonogramCell& cell);
  // Opens every cell of the line, staggered in the direction of the drag.
  void ApplyToLine(const NonogramLine& line);
  // Shows the line's cursors and its running counts 1, 2, 3 ... from the drag's start.
  void PreviewLine(const NonogramLine& line);
  void HideLineHints();
  void HideCellLabels();
  // Highlights the hovered cell's row and column.
  void ShowCross();

  // The cell under a screen point, or null off the board.
  NonogramCell* CellAt(const ZEP::Vector& position);
  NonogramCell* GetCell(int x, int y);
  const NonogramCell* GetCell(int x, int y) const;
  int GetWidth() const { return Width; }
  int GetHeight() const { return Height; }
  const std::vector<ZEP::Color>& GetPalette() const { return Palette; }
  const std::vector<int>& GetLevelColours() const { return LevelColours; }
  // The position of a cell's widgets in the board picture.
  ZEP::Vector CellPosition(int x, int y) const;

  // Filled cells of the level, and how many of them are open.
  int GetFilledCount() const { return FilledCount; }
  int GetOpenedFilledCount() const { return OpenedFilled; }
  // Empty cells opened with the left button.
  int GetWrongLeftClicks() const { return WrongLeftClicks; }
  // Every filled cell is open (a level without filled cells is never solved).
  bool IsSolved() const { return FilledCount > 0 && OpenedFilled == FilledCount; }
  // A locked field ignores the pointer (after the win). Locking puts out the hover cross, the
  // line preview and its counts, and ends a drag, so that the solved picture is shown clean.
  void SetLocked(bool locked);
  bool IsLocked() const { return Locked; }
  bool IsDragging() const { return Dragging; }
  NonogramCell* GetHovered() const { return Hovered; }
  CNonogramsNumbers* GetNumbers() const { return Numbers; }
  ZEP::veldra::ui::CImageWidget* GetBoard() const { return Board; }

  virtual ZEP::veldra::ui::CImageWidget* GetRowCluePanel() const { return RowPanel; }
  virtual void SetRowCluePanel(ZEP::veldra::ui::CImageWidget* panel) { RowPanel = panel; }
  virtual ZEP::veldra::ui::CImageWidget* GetColumnCluePanel() const { return ColumnPanel; }
  virtual void SetColumnCluePanel(ZEP::veldra::ui::CImageWidget* panel) { ColumnPanel = panel; }
  virtual float GetCellWidth() const { return CellWidth; }
  virtual void SetCellWidth(float value) { CellWidth = value; }
  virtual float GetCellHeight() const { return CellHeight; }
  virtual void SetCellHeight(float value) { CellHeight = value; }
  virtual int GetFieldOffsetX() const { return FieldOffsetX; }
  virtual void SetFieldOffsetX(int value) { FieldOffsetX = value; }
  virtual int GetFieldOffsetY() const { return FieldOffsetY; }
  virtual void SetFieldOffsetY(int value) { FieldOffsetY = value; }
  virtual int GetOneSectionCount() const { return SectionCount; }
  virtual void SetOneSectionCount(int value) { SectionCount = value; }
  virtual int GetSectionWidth() const { return SectionWidth; }
  virtual void SetSectionWidth(int value) { SectionWidth = value; }
  virtual int GetSectionHeight() const { return SectionHeight; }
  virtual void SetSectionHeight(int value) { SectionHeight = value; }
  virtual int GetOneSectionOffsetX() const { return SectionOffsetX; }
  virtual void SetOneSectionOffsetX(int value) { SectionOffsetX = value; }
  virtual int GetOneSectionOffsetY() const { return SectionOffsetY; }
  virtual void SetOneSectionOffsetY(int value) { SectionOffsetY = value; }

 private:
  void LoadPalette();
  // The six widgets of a cell, on the board.
  void MakeCellWidgets(NonogramCell& cell);
  // The board and its panels scaled to the screen, and placed so that together they stand
  // centred on the layout's place of the board.
  void FitBoard();

  ZEP::veldra::ui::CImageWidget* Board = nullptr;
  // The board's x as the layout gives it: where the middle of the board and its panels stands.
  float BoardBaseX = 0.0f;
  ZEP::veldra::ui::CImageWidget* RowPanel = nullptr;
  ZEP::veldra::ui::CImageWidget* ColumnPanel = nullptr;
  CNonogramsNumbers* Numbers = nullptr;
  int Width = 0;
  int Height = 0;
  std::vector<std::vector<NonogramCell>> Grid;
  float CellWidth = 40.0f;
  float CellHeight = 40.0f;
  int FieldOffsetX = 20;
  int FieldOffsetY = 20;
  int SectionCount = 5;
  int SectionWidth = 200;
  int SectionHeight = 200;
  int SectionOffsetX = 4;
  int SectionOffsetY = 4;
  std::vector<ZEP::Color> Palette;
  std::vector<int> LevelColours;
  NonogramCell* Hovered = nullptr;
  NonogramCell* DragStart = nullptr;
  bool Dragging = false;
  bool Locked = false;
  int LastButton = 0;
  int FilledCount = 0;
  int OpenedFilled = 0;
  int WrongLeftClicks = 0;
};
