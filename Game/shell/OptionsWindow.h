#pragma once
// The current player's settings and the mahjong tile set: music and sound sliders, the custom
// cursor and full-screen boxes, one button per tile set and the credits button. Every change
// takes effect at once; the player is saved when a tile set is chosen and when the window has
// closed. Opening it changes nothing: the controls are set from the player without events.
//
// Layout "xml/screens/common/options.xml": buttons 100 (close) and 101 (credits), sliders 200
// (music) and 201 (sound), checkboxes 300 (custom cursor) and 301 (full screen), and container 400
// whose children are the tile-set buttons, tagged with their set numbers.
#include <vector>

#include "ZEP/ui/CheckboxWidget.h"
#include "ZEP/ui/SliderWidget.h"
#include "ZEP/ui/WindowWidget.h"

class COptionsWindow : public ZEP::veldra::ui::CWindowWidget {
 public:
  static constexpr const char* kLayoutFile = "xml/screens/common/options.xml";
  static constexpr int kCloseTag = 100;
  static constexpr int kCreditsTag = 101;
  static constexpr int kMusicTag = 200;
  static constexpr int kSoundTag = 201;
  static constexpr int kCursorTag = 300;
  static constexpr int kFullscreenTag = 301;
  static constexpr int kTileSetsTag = 400;
  // Alpha of the tile-set buttons that are not the current set (and not under the pointer).
  static constexpr float kOtherSetOpacity = 120.0f;

  // Repeatable: emptied, made a persistent window again from the layout, wired.
  void Init() override;
  // Sliders, the cursor box and tile-set buttons from the current player, the full-screen box
  // from the window's mode, raising no event.
  void OnShow() override;
  // Saves the current player (with the window's mode as its full-screen setting) and leaves the
  // parent.
  void OnHidden() override;
  // After a device reset the full-screen box shows the window's mode again.
  void OnRenderChange(ZEP::RenderChangeType type) override;

  const std::vector<ZEP::veldra::ui::CBaseWidget*>& GetTileSetButtons() const { return TileSetButtons; }

 private:
  void OnMusic(ZEP::veldra::ui::CSliderWidget_EventType type, float value);
  void OnSound(ZEP::veldra::ui::CSliderWidget_EventType type, float value);
  void OnCursor(ZEP::veldra::ui::CCheckboxWidget_EventType type);
  // Switching off is refused with the low-resolution dialog when no window fits the desktop.
  void OnFullscreen(ZEP::veldra::ui::CCheckboxWidget_EventType type);
  // The full-screen box and the current player's full-screen setting take the mode the window is
  // in, which a switch from anywhere else may have changed.
  void FollowWindowMode();
  ZEP::veldra::ui::ReturnCodes OnTileSetEvent(ZEP::veldra::ui::CBaseWidget* button,
                                              ZEP::veldra::ui::CBaseWidget_EventType type);
  // Alpha 255 for the current set's button, 120 for the others.
  void RefreshTileSets();
  // The credits over the options, attached to this window.
  void OpenCredits();

  ZEP::veldra::ui::CSliderWidget* Music = nullptr;
  ZEP::veldra::ui::CSliderWidget* Sound = nullptr;
  ZEP::veldra::ui::CCheckboxWidget* Cursor = nullptr;
  ZEP::veldra::ui::CCheckboxWidget* Fullscreen = nullptr;
  std::vector<ZEP::veldra::ui::CBaseWidget*> TileSetButtons;
};

// The window's widget factory: built, initialised and registered; null when it cannot be made.
COptionsWindow* CreateOptionsWindow();
// The game's one window of this kind, made on first use (and made again should it have been
// deleted).
COptionsWindow* GetOptionsWindow();
