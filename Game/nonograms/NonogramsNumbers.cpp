/*
 * Builds the clue numbers of a loaded field and dims them as cells are opened. Build reads each
 * column and row of the field, takes its runs from CLineSolver::CluesOf and puts one label per run
 * on the matching clue panel, keeping the cells that run covers. The field calls OnCellOpened for
 * every opened cell, and UpdateLine then dims labels of that cell's column and row according to
 * the player's mode. Init finds its field through the static Loading hand-off the field sets while
 * creating this widget, else through the current scene.
 */
#include "nonograms/NonogramsNumbers.h"

#include <algorithm>
#include <string>

#include "ZEP/Diagnostics.h"
#include "ZEP/HotSpot.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "nonograms/ClueLayout.h"
#include "nonograms/LineSolver.h"
#include "nonograms/NonogramsField.h"
#include "nonograms/SceneNonograms.h"
#include "shell/MahjongPlayer.h"
#include "shell/WindowControls.h"

using namespace ZEP::veldra;

// Set by the field only while it creates this widget; read by Init.
CNonogramsField* CNonogramsNumbers::Loading = nullptr;

namespace {

// The layout offsets are negated, so column labels step along negative y and row labels along
// negative x.
constexpr float kColumnFirstY = -static_cast<float>(clue_layout::kColumnFirst);
constexpr float kColumnStep = static_cast<float>(clue_layout::kColumnStep);
constexpr float kRowFirstX = -static_cast<float>(clue_layout::kRowFirst);

void SetAlpha(ui::CBaseWidget* widget, int alpha) {
  ZEP::Color color = widget->GetOwnColor();
  color.SetA(alpha);
  widget->SetColor(color);
}

}  // namespace

void CNonogramsNumbers::Init() {
  CBaseWidget::Init();
  SetCatchTouch(true);
  CNonogramsField* field = Loading;
  if (field == nullptr) {
    CSceneNonograms* scene = CSceneNonograms::GetInstance();
    field = scene ? scene->GetField() : nullptr;
  }
  // With no field, or an empty one, no labels are built and OnCellOpened finds no clue lines.
  if (field == nullptr || field->GetWidth() < 1 || field->GetHeight() < 1) {
    ZEP::PrintError("Nonograms clue numbers: there is no loaded field to number");
    return;
  }
  Build(*field);
}

void CNonogramsNumbers::Build(CNonogramsField& field) {
  const int columns = field.GetWidth();
  const int rows = field.GetHeight();
  ui::CImageWidget* rowPanel = field.GetRowCluePanel();
  ui::CImageWidget* columnPanel = field.GetColumnCluePanel();
  if (rowPanel == nullptr || columnPanel == nullptr) {
    ZEP::PrintError("Nonograms clue numbers: the board has no clue panels");
    return;
  }
  for (ui::CImageWidget* panel : {rowPanel, columnPanel}) {
    panel->Tiled = true;
    panel->WrapTexture = true;
    panel->SetMeshDirty(true);
  }
  const int tiles = CNonogramsField::kTileCells;
  const ZEP::Vector rowSize = rowPanel->GetSize();
  // The panels grow by whole tiles along the board: 15 rows make the row panel 3 tiles high.
  rowPanel->SetSizeF(rowSize.x, static_cast<float>(rows / tiles) * rowSize.y, 0.0f);
  const ZEP::Vector columnSize = columnPanel->GetSize();
  columnPanel->SetSizeF(static_cast<float>(columns / tiles) * columnSize.x, columnSize.y, 0.0f);

  const std::vector<ZEP::Color>& palette = field.GetPalette();
  auto makeLabel = [&palette](int anchor, int hotSpot, int length, int colour) {
    auto* label = ui::CreateWidget<ui::CTextWidget>();
    label->LoadFromXmlFile(kLabelTemplate);
    label->SetAnchor(anchor);
    label->SetHotSpot(hotSpot);
    label->SetText(std::to_wstring(length));
    // The clue's colour is the palette index of its cells, which LoadLevelFile checked against the
    // palette.
    label->SetColor(palette[static_cast<size_t>(colour)]);
    return label;
  };

  ColumnClues.assign(static_cast<size_t>(columns), {});
  std::vector<int> line;
  for (int c = 0; c < columns; ++c) {
    line.clear();
    for (int r = 0; r < rows; ++r) line.push_back(field.GetCell(c, r)->Colour);
    // The x that CellPosition gives this column's cells, without its integer rounding.
    const float x = static_cast<float>(c) * field.GetCellWidth() + static_cast<float>(field.GetFieldOffsetX()) +
                    static_cast<float>((c / field.GetOneSectionCount()) * field.GetOneSectionOffsetX());
    int k = 0;
    const std::vector<NonogramClue> runs = CLineSolver::CluesOf(line);
    // From the line's far end (its highest index) toward index 0, as they are laid out.
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
      ClueGroup group;
      group.Label = makeLabel(ZEP::HS_DL, ZEP::HS_MD, run->Length, run->Colour);
      // Each label from the far end stands one kColumnStep further out, so the run nearest index 0
      // stands furthest from the board.
      group.Label->SetPosition(ZEP::Vector(x, kColumnFirstY - kColumnStep * static_cast<float>(k), 0.0f));
      const float scale =
          clue_layout::ColumnLabelScale(group.Label->GetSize().x, field.GetCellWidth(), group.Label->GetScale().x);
      if (scale != group.Label->GetScale().x) group.Label->SetScaleOne(scale);
      // Pointers into Grid, whose cells stay in place once built.
      for (int r = run->Start; r < run->Start + run->Length; ++r) group.Cells.push_back(field.GetCell(c, r));
      columnPanel->AddChild(group.Label);
      ColumnClues[static_cast<size_t>(c)].push_back(std::move(group));
      ++k;
    }
  }

  RowClues.assign(static_cast<size_t>(rows), {});
  for (int r = 0; r < rows; ++r) {
    line.clear();
    for (int c = 0; c < columns; ++c) line.push_back(field.GetCell(c, r)->Colour);
    const float y = static_cast<float>(r) * field.GetCellHeight() + static_cast<float>(field.GetFieldOffsetY()) +
                    static_cast<float>((r / field.GetOneSectionCount()) * field.GetOneSectionOffsetY());
    float x = kRowFirstX;
    const std::vector<NonogramClue> runs = CLineSolver::CluesOf(line);
    // From the line's far end (its highest index) toward index 0, as they are laid out.
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
      ClueGroup group;
      group.Label = makeLabel(ZEP::HS_UR, ZEP::HS_MR, run->Length, run->Colour);
      group.Label->SetPosition(ZEP::Vector(x, y, 0.0f));
      // Each label moves the next one left by a step set by its own width, so wide two-digit clues
      // take more room.
      x -= clue_layout::RowStep(group.Label->GetSize().x);
      for (int c = run->Start; c < run->Start + run->Length; ++c) group.Cells.push_back(field.GetCell(c, r));
      rowPanel->AddChild(group.Label);
      RowClues[static_cast<size_t>(r)].push_back(std::move(group));
    }
  }
}

void CNonogramsNumbers::OnCellOpened(int x, int y) {
  if (x >= 0 && x < static_cast<int>(ColumnClues.size())) UpdateLine(ColumnClues[static_cast<size_t>(x)]);
  if (y >= 0 && y < static_cast<int>(RowClues.size())) UpdateLine(RowClues[static_cast<size_t>(y)]);
}

void CNonogramsNumbers::UpdateLine(std::vector<ClueGroup>& clues) {
  const CMahjongPlayer* player = CurrentGamePlayer();
  // Without a player the relaxed rule applies.
  const bool relaxed = player == nullptr || player->GetMode() == GameMode_Relaxed;
  auto allOpen = [](const ClueGroup& group) {
    return std::all_of(group.Cells.begin(), group.Cells.end(), [](const NonogramCell* cell) { return cell->Opened; });
  };
  // Relaxed: each clue dims as soon as its own run is all open; in a line of 2 and 3, opening the
  // three cells of the 3 dims the 3 alone.
  if (relaxed) {
    for (ClueGroup& group : clues) {
      if (allOpen(group)) SetAlpha(group.Label, kDimmedAlpha);
    }
    return;
  }
  // Otherwise the line's clues dim together, once every run is open; empty cells play no part, and
  // a line without clues dims nothing.
  if (!std::all_of(clues.begin(), clues.end(), allOpen)) return;
  for (ClueGroup& group : clues) SetAlpha(group.Label, kDimmedAlpha);
}
