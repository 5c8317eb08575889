#pragma once
// The popup that announces a trophy the moment it is earned, over whatever scene is running.
#include <string>

#include "ZEP/ui/WindowWidget.h"
#include "shell/MahjongPlayer.h"

namespace ZEP::veldra::ui {
class CTextWidget;
}

class CTrophyWindow : public ZEP::veldra::ui::CWindowWidget {
 public:
  static constexpr const char* kLayoutFile = "xml/screens/common/trophy.xml";
  // Above every other layer the game uses.
  static constexpr int kPopupLayer = 1215752191;
  static constexpr int kTitleTag = 400;
  static constexpr int kDescriptionTag = 401;
  static constexpr int kCloseTag = 100;

  // Repeatable: the children are made again from the layout. Button 100 closes the popup; it
  // opens with the sound "trophy".
  void Init() override;
  // Leaves its parent, then the current player's next queued trophy is shown.
  void OnHidden() override;
  // The localized title and description of the trophy ("trophy_12" gives "trophy_12_title" ...).
  void ShowTrophy(const std::string& id);

  ZEP::veldra::ui::CTextWidget* GetTitleLabel() const { return TitleLabel; }
  ZEP::veldra::ui::CTextWidget* GetDescriptionLabel() const { return DescriptionLabel; }
  const std::string& GetTrophyId() const { return TrophyId; }

 private:
  ZEP::veldra::ui::CTextWidget* TitleLabel = nullptr;
  ZEP::veldra::ui::CTextWidget* DescriptionLabel = nullptr;
  std::string TrophyId;
};

// The widget factory of the popup: built, initialised and registered; null when it cannot be made.
CTrophyWindow* CreateTrophyWindow();
// The game's trophy popup, made on first use, persistent, never deleted while the game runs.
CTrophyWindow* GetTrophyWindow();

// Presents trophies with the popup. The popup goes under the root of the scenes manager, over the
// current scene, so that a scene replaced while it shows does not take it along: it still closes
// when asked and the queued trophies follow. It counts as showing from the moment it is attached
// until its close animation has ended.
ITrophyPresenter& GetTrophyPopupPresenter();
