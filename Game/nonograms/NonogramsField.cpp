/*
 * Builds and drives the nonograms board. Init reads the cell geometry and the palette.
 * LoadLevelFile turns a level file into a column-major grid of cells whose widgets hang on the
 * board picture, then creates the clue numbers and fits the board to the screen. OnMouseMove
 * tracks the hovered cell and draws the cross and the drag preview, OnMouseDown records a drag's
 * start, and OnMouseUp opens one cell or a whole line through OpenCell, the only place the open
 * counters change. A second load is refused, so Grid and the pointers into it (Hovered, DragStart,
 * the clue groups) keep their cells.
 */
#include "nonograms/NonogramsField.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "ZEP/HotSpot.h"
#include "ZEP/ResourceManager.h"
#include "ZEP/helpers/ActionQueue.h"
#include "ZEP/helpers/AlphaActions.h"
#include "ZEP/helpers/CallbackAction.h"
#include "ZEP/helpers/ScaleActions.h"
#include "ZEP/helpers/SleepAction.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "nonograms/NonogramsNumbers.h"

using namespace ZEP::veldra;

namespace {

// Every cell picture gets this scale on creation, and OpenCell grows a picture back to its x
// scale, so the enlargement survives the open animation.
constexpr float kCellScale = 1.05f;
// Filled and wrong pictures sit on layer 0, the cursor and right-button mark above them, the
// row/column marker above those and the drag counts on top.
constexpr int kCursorLayer = 10;
constexpr int kLineMarkerLayer = 11;
constexpr int kLabelLayer = 12;
// The room the clue panels and the board may take on the screen, and the largest scale.
constexpr float kRoomWidth = 870.0f;
constexpr float kRoomHeight = 768.0f;
constexpr float kMaxScale = 0.75f;

// Shown or hidden, and fully opaque or fully transparent with it.
void SetLit(ui::CBaseWidget* widget, bool lit) {
  // A null widget is ignored, so callers may pass cell widgets unchecked.
  if (widget == nullptr) return;
  ZEP::Color color = widget->GetOwnColor();
  color.SetA(lit ? 255 : 0);
  widget->SetColor(color);
  widget->SetVisible(lit);
}

// The fallback comes back unchanged when there is no application; otherwise the config reader may
// overwrite it.
float ConfigFloat(const char* key, float fallback) {
  float value = fallback;
  if (ZEP::g_Application) ZEP::g_Application->Config.GetFloat(key, &value);
  return value;
}

int ConfigInt(const char* key, int fallback) {
  int value = fallback;
  if (ZEP::g_Application) ZEP::g_Application->Config.GetInt(key, &value);
  return value;
}

// The cached document of a path, or null; the caller releases it.
ZEP::CXMLResource* TakeDocument(const std::string& path) {
  return ZEP::g_Application ? ZEP::g_Application->Resources.GetXML(path) : nullptr;
}

}  // namespace

// Example: start (5, 2), end (1, 3) gives dx 4 > dy 1, so row 2 from x 1 to 5, reversed because
// the drag ran leftward. Only the start's row or column is used; the end gives just the far bound.
NonogramLine LineBetween(const NonogramCell& start, const NonogramCell& end) {
  const int dx = std::abs(end.X - start.X);
  const int dy = std::abs(end.Y - start.Y);
  if (dx > dy) return {std::min(start.X, end.X), start.Y, std::max(start.X, end.X), start.Y, start.X > end.X};
  return {start.X, std::min(start.Y, end.Y), start.X, std::max(start.Y, end.Y), start.Y > end.Y};
}

// Pack 2, level 7 gives xml/levels_nonograms/2/7.xml.
std::string CNonogramsField::LevelPath(int pack, int level) {
  return "xml/levels_nonograms/" + std::to_string(pack) + "/" + std::to_string(level) + ".xml";
}

void CNonogramsField::Init() {
  CBaseWidget::Init();
  SetCatchTouch(true);
  Dragging = false;
  DragStart = nullptr;
  CellWidth = ConfigFloat("cell_width", 40.0f);
  CellHeight = ConfigFloat("cell_height", 40.0f);
  FieldOffsetX = ConfigInt("field_offset_x", 20);
  FieldOffsetY = ConfigInt("field_offset_y", 20);
  SectionCount = ConfigInt("one_section_count", kTileCells);
  SectionOffsetX = ConfigInt("one_section_offset_x", 4);
  SectionOffsetY = ConfigInt("one_section_offset_y", 4);
  // The negated tests also catch NaN; each bad value falls back to its default on its own rather
  // than failing Init.
  if (!(CellWidth > 0.0f) || !(CellHeight > 0.0f) || SectionCount < 1) {
    ZEP::PrintError("Nonograms field: cell sizes must be above 0 and the section count at least 1");
    if (!(CellWidth > 0.0f)) CellWidth = 40.0f;
    if (!(CellHeight > 0.0f)) CellHeight = 40.0f;
    SectionCount = std::max(SectionCount, 1);
  }
  // One section's pixel size (5 cells of 40 make 200), which CellAt uses to remove the section
  // gaps; at least 1, so that division is never by zero.
  SectionWidth = std::max(1, static_cast<int>(static_cast<float>(SectionCount) * CellWidth));
  SectionHeight = std::max(1, static_cast<int>(static_cast<float>(SectionCount) * CellHeight));
  LoadPalette();
}

void CNonogramsField::LoadPalette() {
  // Palette indices follow the order of the color children of the file's root; with no document
  // the palette stays empty and every level colour is then reported out of range.
  Palette.clear();
  ZEP::CXMLResource* document = TakeDocument(kPaletteFile);
  if (document == nullptr) return;
  for (pugi::xml_node color : document->Document.first_child().children("color")) {
    ZEP::Color value(0xFFFFFFFFu);
    value.FromString(color.attribute("color").as_string());
    Palette.push_back(value);
  }
  document->Release();
}

ZEP::Vector CNonogramsField::CellPosition(int x, int y) const {
  // Cells stand CellWidth apart from the field offset, with a gap of SectionOffsetX after every
  // SectionCount cells: x 7 with the defaults is 40 * 7 + 20 = 300, plus 7 / 5 = 1 gap of 4, so
  // 304.
  const int px = static_cast<int>(CellWidth * static_cast<float>(x) + static_cast<float>(FieldOffsetX)) +
                 (x / SectionCount) * SectionOffsetX;
  const int py = static_cast<int>(CellHeight * static_cast<float>(y) + static_cast<float>(FieldOffsetY)) +
                 (y / SectionCount) * SectionOffsetY;
  return ZEP::Vector(static_cast<float>(px), static_cast<float>(py), 0.0f);
}

bool CNonogramsField::LoadLevel(int pack, int level, ui::CImageWidget* board) {
  return LoadLevelFile(LevelPath(pack, level), board);
}

void CNonogramsField::MakeCellWidgets(NonogramCell& cell) {
  auto picture = [](const char* file, int layer) {
    auto* image = ui::CreateWidget<ui::CImageWidget>();
    image->SetTexture(file);
    image->SetLayer(layer);
    image->SetScaleF(kCellScale, kCellScale, kCellScale);
    return image;
  };
  cell.Right = picture(kRightPicture, 0);
  cell.LineMarker = picture(kLineMarkerPicture, kLineMarkerLayer);
  // Additive blending makes the highlight brighten whatever picture lies under it.
  cell.LineMarker->SetBlendMode(ZEP::BlendMode_Add);
  cell.Cursor = picture(kCursorPicture, kCursorLayer);
  cell.Mark = picture(kMarkPicture, kCursorLayer);
  cell.Wrong = picture(kWrongPicture, 0);
  cell.Label = ui::CreateWidget<ui::CTextWidget>();
  cell.Label->LoadFromXmlFile(kLabelTemplate);
  cell.Label->SetLayer(kLabelLayer);
  const ZEP::Vector position = CellPosition(cell.X, cell.Y);
  // All six start hidden at the cell's upper-left corner; other methods only light them. Board
  // must be set already, which LoadLevelFile does first.
  for (ui::CBaseWidget* widget : {static_cast<ui::CBaseWidget*>(cell.Right), static_cast<ui::CBaseWidget*>(cell.LineMarker),
                                  static_cast<ui::CBaseWidget*>(cell.Cursor), static_cast<ui::CBaseWidget*>(cell.Wrong),
                                  static_cast<ui::CBaseWidget*>(cell.Label), static_cast<ui::CBaseWidget*>(cell.Mark)}) {
    widget->SetAnchor(ZEP::HS_UL);
    widget->SetPosition(position);
    SetLit(widget, false);
    Board->AddChild(widget);
  }
}

bool CNonogramsField::LoadLevelFile(const std::string& path, ui::CImageWidget* board) {
  if (board == nullptr) {
    ZEP::PrintError("Nonograms field: no board picture for %s", path.c_str());
    return false;
  }
  // One field holds one level, so the grid that Hovered, DragStart and the clue numbers point into
  // is never rebuilt.
  if (!Grid.empty()) {
    ZEP::PrintError("Nonograms field: a level is loaded already, %s is not", path.c_str());
    return false;
  }
  Board = board;
  BoardBaseX = board->GetPosition().x;
  Board->Tiled = true;
  Board->WrapTexture = true;
  Board->SetMeshDirty(true);
  RowPanel = dynamic_cast<ui::CImageWidget*>(Board->GetChildByTag(0, false));
  ColumnPanel = dynamic_cast<ui::CImageWidget*>(Board->GetChildByTag(1, false));
  if (RowPanel == nullptr || ColumnPanel == nullptr) {
    ZEP::PrintError("Nonograms field: the board picture has no clue panels (children 0 and 1)");
    return false;
  }

  ZEP::CXMLResource* document = TakeDocument(path);
  if (document == nullptr) return false;
  const pugi::xml_node cells = document->Document.child("cells");
  const int width = cells.attribute("width").as_int();
  const int height = cells.attribute("height").as_int();
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
    ZEP::PrintError("Nonograms level %s: size %d x %d is outside 1 .. %d, no board is built", path.c_str(), width,
                    height, kMaxSide);
    document->Release();
    return false;
  }
  // Maps a level's colour number (the position of its color entry) to a palette index; an
  // out-of-range entry becomes -1, and cells using it are skipped below.
  LevelColours.clear();
  for (pugi::xml_node color : document->Document.child("colors").children("color")) {
    const int id = color.attribute("color_id").as_int();
    if (id < 0 || id >= static_cast<int>(Palette.size())) {
      ZEP::PrintError("Nonograms level %s: palette index %d is outside the palette of %d colours", path.c_str(), id,
                      static_cast<int>(Palette.size()));
      LevelColours.push_back(-1);
    } else {
      LevelColours.push_back(id);
    }
  }

  Width = width;
  Height = height;
  // Column-major, Grid[x][y], unlike the solver's grid[y][x].
  Grid.assign(static_cast<size_t>(Width), std::vector<NonogramCell>(static_cast<size_t>(Height)));
  // The cells' widgets join the board unsorted; one sort at the end puts them in layer order.
  const int sortMode = Board->GetChildrenSortMode();
  Board->SetChildrenSortMode(0);
  for (int x = 0; x < Width; ++x) {
    for (int y = 0; y < Height; ++y) {
      NonogramCell& cell = Grid[static_cast<size_t>(x)][static_cast<size_t>(y)];
      cell.X = x;
      cell.Y = y;
      MakeCellWidgets(cell);
    }
  }
  Board->SetChildrenSortMode(sortMode);
  Board->UpdateAnchor();

  FilledCount = 0;
  for (pugi::xml_node node : cells.children("cell")) {
    const int x = node.attribute("x").as_int();
    const int y = node.attribute("y").as_int();
    const int colour = node.attribute("color").as_int();
    if (x < 0 || x >= Width || y < 0 || y >= Height || colour < 0 || colour >= static_cast<int>(LevelColours.size()) ||
        LevelColours[static_cast<size_t>(colour)] < 0) {
      ZEP::PrintError("Nonograms level %s: cell (%d, %d) of colour %d is outside the level, skipped", path.c_str(), x, y,
                      colour);
      continue;
    }
    NonogramCell& cell = Grid[static_cast<size_t>(x)][static_cast<size_t>(y)];
    // A cell listed twice counts once, and the later colour wins.
    if (cell.Colour < 0) ++FilledCount;
    cell.Colour = LevelColours[static_cast<size_t>(colour)];
    ZEP::Color tint = Palette[static_cast<size_t>(cell.Colour)];
    // Tinted now but transparent; OpenCell fades it in.
    tint.SetA(0);
    cell.Right->SetColor(tint);
  }
  document->Release();

  const ZEP::Vector tile = Board->GetSize();
  // The board grows by whole tiles of its picture's size: 15 x 10 cells make 3 x 2 tiles.
  Board->SetSizeF(static_cast<float>(Width / kTileCells) * tile.x, static_cast<float>(Height / kTileCells) * tile.y,
                  0.0f);
  // CNonogramsNumbers::Init takes its field from this hand-off before trying the scene, so it is
  // set only around this creation.
  CNonogramsNumbers::SetFieldBeingLoaded(this);
  Numbers = ui::CreateWidget<CNonogramsNumbers>();
  CNonogramsNumbers::SetFieldBeingLoaded(nullptr);
  Board->AddChild(Numbers);
  Hovered = nullptr;
  // Comes last because building the numbers resizes both clue panels, whose sizes FitBoard reads.
  FitBoard();
  return true;
}

void CNonogramsField::FitBoard() {
  const ZEP::Vector board = Board->GetSize();
  // How far each panel reaches out from the board: its size and the gap the layout leaves
  // between them (the row panel stands left of the board, the column panel above it).
  const float rowReach = RowPanel->GetSize().x - RowPanel->GetPosition().x;
  const float columnReach = ColumnPanel->GetSize().y - ColumnPanel->GetPosition().y;
  const float rows = rowReach + board.x;
  const float columns = columnReach + board.y;
  // Example: with a row reach of 300 and a board 600 wide, 870 / 900 gives 0.97, capped to 0.75;
  // with a board 1200 wide, 870 / 1500 gives 0.58.
  const float sx = rows > 0.0f ? std::min(kRoomWidth / rows, kMaxScale) : kMaxScale;
  const float sy = columns > 0.0f ? std::min(kRoomHeight / columns, kMaxScale) : kMaxScale;
  const float s = std::min(sx, sy);
  Board->SetScaleF(s, s, s);
  // The board hangs from its middle with the row panel on its left and the column panel above:
  // half a panel's reach right and down puts the middle of board and panels where the layout puts the
  // board, whatever the level's size. Across, the board keeps to whole units, so that its thin
  // cell lines and the clue numbers between them fall on the pixels alike at every scale (the
  // two-digit clues of the widest puzzles stand only about 4 px from those lines).
  Board->SetPositionX(std::round(BoardBaseX + rowReach * 0.5f * s));
  Board->SetPositionY(columnReach * 0.5f * s);
  Board->UpdateAnchor();
}

NonogramCell* CNonogramsField::GetCell(int x, int y) {
  if (x < 0 || x >= Width || y < 0 || y >= Height) return nullptr;
  return &Grid[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

const NonogramCell* CNonogramsField::GetCell(int x, int y) const {
  // Forwards to the non-const overload, which only reads the grid.
  return const_cast<CNonogramsField*>(this)->GetCell(x, y);
}

NonogramCell* CNonogramsField::CellAt(const ZEP::Vector& position) {
  if (Board == nullptr || Grid.empty()) return nullptr;
  const ZEP::Vector local = Board->WorldToLocal(position);
  // Zero and negative coordinates are refused here because truncation would map -0.5 to column 0;
  // the negated test refuses NaN too.
  if (!(local.x > 0.0f) || !(local.y > 0.0f)) return nullptr;
  // The section gaps are removed in proportion to the distance: local x 410 with sections of 200
  // and gaps of 4 leaves 410 - 2.05 * 4 = 401.8, which is column 10 for cells 40 wide.
  const float lx = local.x - (local.x / static_cast<float>(SectionWidth)) * static_cast<float>(SectionOffsetX);
  const float ly = local.y - (local.y / static_cast<float>(SectionHeight)) * static_cast<float>(SectionOffsetY);
  const float col = std::trunc(lx / CellWidth);
  const float row = std::trunc(ly / CellHeight);
  if (!(col >= 0.0f && col < static_cast<float>(Width) && row >= 0.0f && row < static_cast<float>(Height))) return nullptr;
  return GetCell(static_cast<int>(col), static_cast<int>(row));
}

void CNonogramsField::HideLineHints() {
  // Only hover and preview widgets go out; the opened pictures (Right, Wrong, Mark) stay.
  for (std::vector<NonogramCell>& column : Grid) {
    for (NonogramCell& cell : column) {
      SetLit(cell.LineMarker, false);
      SetLit(cell.Cursor, false);
      SetLit(cell.Label, false);
    }
  }
}

void CNonogramsField::HideCellLabels() {
  for (std::vector<NonogramCell>& column : Grid) {
    for (NonogramCell& cell : column) SetLit(cell.Label, false);
  }
}

void CNonogramsField::ShowCross() {
  if (Hovered == nullptr) return;
  // Hovered is a cell of the grid, so every index here is in range; the hovered cell, met in both
  // loops, gets the cursor instead of the marker.
  for (int x = 0; x < Width; ++x) {
    NonogramCell& cell = *GetCell(x, Hovered->Y);
    SetLit(&cell == Hovered ? cell.Cursor : cell.LineMarker, true);
  }
  for (int y = 0; y < Height; ++y) {
    NonogramCell& cell = *GetCell(Hovered->X, y);
    SetLit(&cell == Hovered ? cell.Cursor : cell.LineMarker, true);
  }
}

void CNonogramsField::PreviewLine(const NonogramLine& line) {
  // A one-cell line gets no counts.
  if (line.X1 == line.X2 && line.Y1 == line.Y2) return;
  // Counts start at the drag's start: a row dragged from x 6 back to x 2 is reversed, so n starts
  // at 5 and cells 2..6 read 5, 4, 3, 2, 1. A column has X1 == X2, so its length comes from Y.
  int n = line.Reversed ? (line.X2 > line.X1 ? line.X2 - line.X1 : line.Y2 - line.Y1) + 1 : 1;
  for (int x = line.X1; x <= line.X2; ++x) {
    for (int y = line.Y1; y <= line.Y2; ++y) {
      NonogramCell* cell = GetCell(x, y);
      if (cell == nullptr) continue;
      cell->Label->SetText(std::to_wstring(n));
      SetLit(cell->Label, true);
      SetLit(cell->Cursor, true);
      n += line.Reversed ? -1 : 1;
    }
  }
}

void CNonogramsField::ApplyToLine(const NonogramLine& line) {
  float delay = line.Reversed ? static_cast<float>((line.X2 > line.X1 ? line.X2 - line.X1 : line.Y2 - line.Y1) + 1) * kLineStep
                              : 0.0f;
  for (int x = line.X1; x <= line.X2; ++x) {
    for (int y = line.Y1; y <= line.Y2; ++y) {
      if (NonogramCell* cell = GetCell(x, y)) OpenCell(delay, *cell);
      delay += line.Reversed ? -kLineStep : kLineStep;
    }
  }
}

void CNonogramsField::OpenCell(float delay, NonogramCell& cell) {
  // Each cell opens once, so OpenedFilled counts a filled cell at most once and IsSolved can
  // compare it with FilledCount.
  if (cell.Opened) return;
  ui::CImageWidget* picture = nullptr;
  // A filled cell shows its colour whichever button opened it; an empty cell's picture depends on
  // the button of the last release.
  if (cell.Colour >= 0) {
    picture = cell.Right;
  } else if (LastButton == 0) {
    picture = cell.Wrong;
  } else if (LastButton == 2) {
    picture = cell.Mark;
  }
  // Only the left and right buttons open cells.
  if (picture == nullptr) return;
  cell.Opened = true;
  if (cell.Colour >= 0) {
    ++OpenedFilled;
  } else if (LastButton == 0) {
    ++WrongLeftClicks;
  }
  // The clue numbers then re-check this cell's column and row.
  if (Numbers) Numbers->OnCellOpened(cell.X, cell.Y);
  // The picture grows from nothing to its x scale while fading in, after the delay when there is
  // one.
  const ZEP::Vector scale = picture->GetScale();
  picture->SetScaleF(0.0f, 0.0f, 0.0f);
  helpers::CBaseAction* sleep = delay > 0.0f ? ui::CreateAction<helpers::CSleepAction>(delay) : nullptr;
  helpers::RunActionsOnce(
      picture, {sleep,
                ui::CreateAction<helpers::CScaleToAction>(picture, kOpenSeconds, ZEP::Vector(scale.x, scale.x, 0.0f),
                                                          helpers::EasingType_Linear, 0.0f),
                ui::CreateAction<helpers::CShowAction>(picture, kOpenSeconds, helpers::EasingType_Linear, helpers::kHoldForDuration),
                // The tween's last step may stop a fraction short of full opacity.
                ui::CreateAction<helpers::CCallbackAction>([picture] { picture->SetOpacity(255.0f); })});
}

void CNonogramsField::SetLocked(bool locked) {
  Locked = locked;
  // Unlocking only clears the flag; the cross returns with the next move.
  if (!locked) return;
  HideLineHints();
  Hovered = nullptr;
  Dragging = false;
  DragStart = nullptr;
}

ui::ReturnCodes CNonogramsField::OnMouseMove(const ZEP::Vector& position) {
  CBaseWidget::OnMouseMove(position);
  if (Locked) return ui::ReturnCodes_Ok;
  NonogramCell* cell = CellAt(position);
  // The previous cross and preview go out on every move before the new ones are drawn.
  if (Hovered) HideLineHints();
  // Off the board nothing is hovered, but a drag stays under way; a release there opens nothing
  // and ends it.
  if (cell == nullptr) {
    Hovered = nullptr;
    return ui::ReturnCodes_Ok;
  }
  // The preview runs to the cell under the pointer now, which is the line a release here opens.
  if (Dragging && DragStart) PreviewLine(LineBetween(*DragStart, *cell));
  SetLit(cell->LineMarker, true);
  Hovered = cell;
  ShowCross();
  return ui::ReturnCodes_Ok;
}

ui::ReturnCodes CNonogramsField::OnMouseDown(const ZEP::Vector& position, int button) {
  CBaseWidget::OnMouseDown(position, button);
  // Only the left (0) and right (2) buttons count; a press before any move over the board finds no
  // hovered cell and starts no drag.
  if (Locked || (button != 0 && button != 2)) return ui::ReturnCodes_Ok;
  if (Hovered) {
    Dragging = true;
    DragStart = Hovered;
  }
  return ui::ReturnCodes_Ok;
}

ui::ReturnCodes CNonogramsField::OnMouseUp(const ZEP::Vector& position, int button) {
  CBaseWidget::OnMouseUp(position, button);
  if (Locked || (button != 0 && button != 2)) return ui::ReturnCodes_Ok;
  // Recorded at release, so the releasing button picks what OpenCell shows on empty cells.
  LastButton = button;
  if (Hovered) {
    // A release on the pressed cell, or with no recorded start, opens just that cell.
    if (DragStart == nullptr || DragStart == Hovered) {
      OpenCell(0.0f, *Hovered);
    } else {
      ApplyToLine(LineBetween(*DragStart, *Hovered));
    }
  }
  if (Dragging) {
    Dragging = false;
    // Only the counts go; the line's cursors stay lit until the next move puts them out.
    HideCellLabels();
    DragStart = nullptr;
  }
  return ui::ReturnCodes_Ok;
}
