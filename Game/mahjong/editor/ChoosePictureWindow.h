#pragma once
// A modal picker that is one picture of equal cells: a release on the picture chooses the cell
// under it, a release anywhere else chooses nothing, and either closes the picker. It opens and
// closes at once, without animation. The tile and the mark pickers of the level editor are made
// of it.
#include "ZEP/ui/WindowWidget.h"

namespace ZEP::veldra::ui {
class CImageWidget;
}

class CChoosePictureWindow : public ZEP::veldra::ui::CWindowWidget {
 public:
  // The picture's tag in the layouts.
  static constexpr int kPictureTag = 100;

  // Reads the layout; the picture is the child tagged 100.
  void Init() override;
  // While shown, every release is the picker's: it chooses and closes.
  ZEP::veldra::ui::ReturnCodes OnMouseUp(const ZEP::Vector& position, int button) override;
  void PlayOpenAnimation() override;
  void PlayCloseAnimation() override;

  ZEP::veldra::ui::CImageWidget* GetPicture() const { return Picture; }

 protected:
  CChoosePictureWindow(const char* layoutFile, float cellWidth, float cellHeight)
      : LayoutFile(layoutFile), CellWidth(cellWidth), CellHeight(cellHeight) {}

  // A cell was chosen: column from 1 at the left, row from 0 at the top.
  virtual void OnCellChosen(int column, int row) = 0;
  // A release beside the picture.
  virtual void OnMissed() {}

 private:
  const char* LayoutFile;
  float CellWidth;
  float CellHeight;
  ZEP::veldra::ui::CImageWidget* Picture = nullptr;
};
