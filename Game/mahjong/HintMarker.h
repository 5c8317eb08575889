#pragma once
// The marker that points the player at a removable pair: two copies of the tile set's hint picture
// laid over the two tiles, pulsing between transparent and opaque while it is shown. The scene
// makes one per level as a child of its tiles container, at a layer above every tile in place and
// below a tile being taken.
#include "ZEP/Vector.h"
#include "ZEP/ui/BaseWidget.h"

namespace ZEP::veldra::ui {
class CImageWidget;
}

class CHintMarker : public ZEP::veldra::ui::CBaseWidget {
 public:
  // The layer the level loading gives the marker: above the tiles in place (their layers are
  // lower) and below a taken tile (9999999).
  static constexpr int kLayer = 9999998;
  // Alpha change per second while pulsing; 0 to 255 and back takes 1.7 s.
  static constexpr float kAlphaPerSecond = 300.0f;
  // The tiles are drawn at this scale, so the pictures are too.
  static constexpr float kPictureScale = 0.75f;

  ~CHintMarker() override;

  // Anchored to the upper left of its parent; the two pictures made transparent at the tiles'
  // scale; tile set 1; hidden state (rising, not shown, alpha 0).
  void Init() override;
  // After the children: while shown, the alpha rises to 255, then falls to 0, and so on; both
  // pictures take it, truncated to a whole number. A marker that is not shown does nothing more.
  ZEP::veldra::ui::ReturnCodes Update(float seconds) override;

  // Both pictures take "images/game/tiles/<set>/hint.png".
  void SetTileSet(int tileSet);
  // The first picture goes over a, the second over b (positions in the parent's coordinates, as
  // the tiles' home positions); both take the current alpha, and the marker is shown.
  void ShowOver(const ZEP::Vector& a, const ZEP::Vector& b);
  // When shown: back to the hidden state (rising, alpha 0) and invisible, so that the next
  // ShowOver starts from transparent. Nothing when not shown.
  void Hide();

  bool IsShown() const { return Shown; }
  bool IsRising() const { return Rising; }
  float GetAlpha() const { return Alpha; }
  ZEP::veldra::ui::CImageWidget* GetFirstPicture() const { return FirstPicture; }
  ZEP::veldra::ui::CImageWidget* GetSecondPicture() const { return SecondPicture; }

 private:
  // Both pictures' own and displayed alpha become the current alpha, truncated.
  void ApplyAlpha();

  ZEP::veldra::ui::CImageWidget* FirstPicture = nullptr;
  ZEP::veldra::ui::CImageWidget* SecondPicture = nullptr;
  bool Rising = true;
  bool Shown = false;
  float Alpha = 0.0f;
};

// A new marker, made by the widget factory (constructed, initialised, registered).
CHintMarker* CreateHintMarker();
