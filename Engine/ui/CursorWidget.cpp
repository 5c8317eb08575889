#include "ZEP/ui/CursorWidget.h"

#include "ZEP/ui/WidgetRegistry.h"

namespace ZEP::veldra::ui {

void CCursorWidget::Init() {
  Image = CreateWidget<CImageWidget>();
  if (Image != nullptr) AddChild(Image);
}

void CCursorWidget::SetTexture(const std::string& name) {
  if (Image == nullptr) return;
  Image->SetTexture(name);
  // The size is written directly and refreshed once, so that no size-change hook of a class
  // built on this one runs before the cursor is whole again.
  Size = Image->GetSize();
  RefreshPivot();
  UpdateTransform();
  OnSizeChanged();
  UpdateAnchor();
}

}  // namespace ZEP::veldra::ui
