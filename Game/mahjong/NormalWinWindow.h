#pragma once
// The end of a won normal level: the gold taken (400), the two-star (401) and three-star (402)
// lines, gained or missed, the three stars gained (1, 2, 3) or missed (11, 12, 13), and the
// sound of the stars earned ("level_1" to "level_3").
//
// Layout "xml/screens/mahjong/normal_win.xml": 100 next, 101 again, 102 level selection, 450
// title, 400-402 lines, star pictures 1-3 and 11-13 (no other widget of the window may carry those
// tags).
#include "ZEP/ui/TextWidget.h"
#include "mahjong/WinWindow.h"

class CNormalWinWindow : public CWinWindow {
 public:
  static constexpr const char* kLayoutFile = "xml/screens/mahjong/normal_win.xml";
  static constexpr int kGoldTag = 400;
  static constexpr int kTwoStarsTag = 401;
  static constexpr int kThreeStarsTag = 402;
  static constexpr int kFirstStarTag = 1;
  static constexpr int kFirstMissedStarTag = 11;

  void Init() override;
  // The level's result into the lines and the stars; plays the stars' sound.
  void SetResult(int goldTaken, int steps, int stars);

 protected:
  // Plays a sound of the sound list by name.
  virtual void PlaySound(const std::string& name);

 private:
  ZEP::veldra::ui::CTextWidget* GoldLabel = nullptr;
  ZEP::veldra::ui::CTextWidget* TwoStarsLabel = nullptr;
  ZEP::veldra::ui::CTextWidget* ThreeStarsLabel = nullptr;
};

// The window's widget factory: built, initialised and registered; null when it cannot be made.
CNormalWinWindow* CreateNormalWinWindow();
// The game's one window of this kind, made on first use.
CNormalWinWindow* GetNormalWinWindow();
