#include "mahjong/HintMarker.h"

#include <string>

#include "ZEP/HotSpot.h"
#include "ZEP/ui/ImageWidget.h"
#include "ZEP/ui/WidgetRegistry.h"

using namespace ZEP::veldra::ui;

namespace {

// A transparent picture at the tiles' scale. Its position is its centre, measured from the
// marker's own point: the marker has no size and sits at the tiles container's upper-left
// corner, so a tile's home position is also the place of its picture. The centre anchor keeps the
// position as given whatever size the marker is asked to lay its children out in.
CImageWidget* MakePicture() {
  CImageWidget* picture = CreateWidget<CImageWidget>();
  if (picture == nullptr) return nullptr;
  picture->SetScaleF(CHintMarker::kPictureScale, CHintMarker::kPictureScale, CHintMarker::kPictureScale);
  picture->SetOpacity(0.0f);
  return picture;
}

}  // namespace

CHintMarker::~CHintMarker() = default;

void CHintMarker::Init() {
  CBaseWidget::Init();
  SetAnchor(ZEP::HS_UL);
  FirstPicture = MakePicture();
  SecondPicture = MakePicture();
  if (FirstPicture) AddChild(FirstPicture);
  if (SecondPicture) AddChild(SecondPicture);
  SetTileSet(1);
  Rising = true;
  Shown = false;
  Alpha = 0.0f;
}

ReturnCodes CHintMarker::Update(float seconds) {
  const ReturnCodes result = CBaseWidget::Update(seconds);
  if (!Shown) return result;
  if (Rising) {
    Alpha += kAlphaPerSecond * seconds;
    if (Alpha >= 255.0f) {
      Alpha = 255.0f;
      Rising = false;
    }
  } else {
    Alpha -= kAlphaPerSecond * seconds;
    if (Alpha <= 0.0f) {
      Alpha = 0.0f;
      Rising = true;
    }
  }
  ApplyAlpha();
  return result;
}

void CHintMarker::SetTileSet(int tileSet) {
  const std::string path = "images/game/tiles/" + std::to_string(tileSet) + "/hint.png";
  if (FirstPicture) FirstPicture->SetTexture(path);
  if (SecondPicture) SecondPicture->SetTexture(path);
}

void CHintMarker::ShowOver(const ZEP::Vector& a, const ZEP::Vector& b) {
  if (FirstPicture) FirstPicture->SetPosition(a);
  if (SecondPicture) SecondPicture->SetPosition(b);
  ApplyAlpha();
  Shown = true;
  SetVisible(true);
}

void CHintMarker::Hide() {
  if (!Shown) return;
  Rising = true;
  Shown = false;
  Alpha = 0.0f;
  SetVisible(false);
}

void CHintMarker::ApplyAlpha() {
  // SetOpacity truncates and sets both the own and the displayed alpha, re-applying the colour.
  if (FirstPicture) FirstPicture->SetOpacity(Alpha);
  if (SecondPicture) SecondPicture->SetOpacity(Alpha);
}

CHintMarker* CreateHintMarker() { return CreateWidget<CHintMarker>(); }
