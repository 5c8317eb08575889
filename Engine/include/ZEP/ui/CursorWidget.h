#pragma once
// The custom mouse cursor: one picture, drawn by the scenes manager at the pointer when the
// player chose the custom cursor. Its hot spot (set by the manager) is the picture's upper-left
// corner, the tip of the arrow.
#include <string>

#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/ImageWidget.h"

namespace ZEP::veldra::ui {

class CCursorWidget : public CBaseWidget {
 public:
  // Makes the picture child.
  void Init() override;
  // The picture takes the named picture and the cursor its size.
  void SetTexture(const std::string& name);
  CImageWidget* GetImage() const { return Image; }

 private:
  CImageWidget* Image = nullptr;
};

}  // namespace ZEP::veldra::ui
