/*
 * Builds a picker from its layout and turns each release into a chosen cell or a miss. Opening and
 * closing set the shown or hidden look at once and report it straight away.
 */
#include "mahjong/editor/ChoosePictureWindow.h"

#include <cmath>

#include "ZEP/ui/ImageWidget.h"

using namespace ZEP::veldra::ui;

void CChoosePictureWindow::Init() {
  RemoveAllChildren();
  CWindowWidget::Init();
  LoadFromXmlFile(LayoutFile);
  // Without an image child tagged 100, every release counts as a miss.
  Picture = dynamic_cast<CImageWidget*>(GetChildByTag(kPictureTag));
  SetPersistent(true);
}

ReturnCodes CChoosePictureWindow::OnMouseUp(const ZEP::Vector& position, int button) {
  if (!IsShown()) return CWindowWidget::OnMouseUp(position, button);
  bool chosen = false;
  if (Picture) {
    const ZEP::Vector size = Picture->GetSize();
    const ZEP::Vector local = Picture->WorldToLocal(position);
    if (local.x >= 0.0f && local.y >= 0.0f && local.x < size.x && local.y < size.y) {
      // The +1 makes columns start at 1: with 51-wide cells, local x 120 gives trunc(3.35) = 3.
      // Rows start at 0, so local y 80 with 70-high cells gives row 1.
      OnCellChosen(static_cast<int>(std::trunc(local.x / CellWidth + 1.0f)), static_cast<int>(local.y / CellHeight));
      chosen = true;
    }
  }
  if (!chosen) OnMissed();
  Hide();
  return ReturnCodes_Handled;
}

void CChoosePictureWindow::PlayOpenAnimation() {
  SetOpacity(255.0f);
  SetScaleF(1.0f, 1.0f, 1.0f);
  OnShown();
}

void CChoosePictureWindow::PlayCloseAnimation() {
  SetOpacity(0.0f);
  SetScaleF(0.0f, 0.0f, 0.0f);
  OnHidden();
}
