#pragma once
// The guided tutorial of the first level of the first pack. Once the player has accepted it, it
// leads nine steps (0 to 8): each shows an explanation in the scene's tutorial panel, lets only the
// tiles the step is about be taken (every other tile is blocked and dimmed), enables only the
// button the step is about, and moves on when the player has done what it asks. The flower,
// season and gold steps are offered whenever such a pair lies free on the board.
//
//   step  text                  may be taken                       done when
//   0     "tutorial_pair"       the tiles at (0,10,1) and (6,10,1)  that pair is taken
//   1     "tutorial_key"        the tiles at (24,10,1), (20,10,1)   that pair is taken
//   2     "tutorial_darker"     nothing (darker button lit)          darker mode is toggled
//   3     "tutorial_flowers"    the free flower pair found           that pair is taken
//   4     "tutorial_seasons"    the free season pair found           that pair is taken
//   5     "tutorial_shuffle"    nothing (shuffle button lit)         the shuffle button is used
//   6     "tutorial_gold"       a free gold tile and its partner     that pair is taken
//   7     "tutorial_continue"   every free tile                      a pair above is found free
//   8     "tutorial_end"        every free tile                      the next pair is taken
//
// Step 9 means no step in progress; the tutorial starts there and, once accepted, never returns
// to it. Once step 8 shows its last note the tutorial has ended: the level plays on by the normal
// rules, its no-moves dialogs included. Should the free tiles hold no pair at step 7, the shuffle
// step comes at once.
#include <map>
#include <string>
#include <vector>

#include "mahjong/BoardGrid.h"

class CGameTile;
class CSceneMahjong;
namespace ZEP::veldra::ui {
class CBaseWidget;
class CTextWidget;
}  // namespace ZEP::veldra::ui

class CTutorialHelper {
 public:
  static constexpr int kNoStep = 9;
  static constexpr int kStepCount = 9;
  static constexpr int kShuffleStep = 5;
  static constexpr int kContinueStep = 7;
  static constexpr int kEndStep = 8;
  // The panel's text is its direct child of this tag; the highlights over the darker and the
  // shuffle button are the scene's children of these tags.
  static constexpr int kTextTag = 1;
  static constexpr int kDarkerHighlightTag = 210;
  static constexpr int kShuffleHighlightTag = 211;
  static constexpr float kFadeSeconds = 0.35f;

  struct StepRecord {
    int Step = 0;
    bool Done = false;
  };

  // Inactive at step 9, no step done, the step texts filled.
  explicit CTutorialHelper(CSceneMahjong* scene);
  virtual ~CTutorialHelper() = default;

  virtual int GetStep() const { return Step; }
  virtual void SetStep(int step) { Step = step; }

  // The panel the texts stand in (with its text child); null leaves the tutorial without one.
  void SetArea(ZEP::veldra::ui::CBaseWidget* area);
  ZEP::veldra::ui::CBaseWidget* GetArea() const { return Area; }
  ZEP::veldra::ui::CTextWidget* GetText() const { return Text; }

  bool IsActive() const { return Active; }
  void SetActive(bool active) { Active = active; }
  bool IsStepDone(int step) const;
  // Accepted and not yet at its last note. False when declined (or not yet answered) and from
  // step 8 on, when the level plays by the normal rules.
  bool IsRunning() const { return Active && Step < kEndStep; }
  // Running at a step that decides which tiles may be taken: every step but 7, which leaves the
  // free tiles to the normal rules. A board without a pair at such a step is the tutorial's doing.
  bool LocksTiles() const { return IsRunning() && Step != kContinueStep; }
  // At step 7, when the free tiles hold no pair: the shuffle step comes at once (skipping any of
  // the flower, season and gold steps still to come, which need a free pair), since the shuffle
  // button is off until then and nothing else could move the player on.
  void OfferShuffle();

  // While active: stores the step, sets the buttons and the tiles that may be taken as the step
  // asks, and shows its text (for step 5 in relaxed mode "tutorial_shuffle_relaxed").
  void ShowStep(int step);
  // While active: marks the current step done and moves on (see the table at the top).
  void CompleteStep();
  // At the end of every free-tile update, while active at step 7: offers the shuffle step once the
  // flowers, seasons and gold are done, else the first free flower pair, season pair or gold pair
  // (walking the tiles in id order).
  void CheckTiles();
  // The tiles in play anchored at a or b become free and undimmed, every other tile in play
  // blocked and dimmed, and the hint is hidden (its idle count restarts, so the next hint is one of
  // the free pair). Cells outside the grid match no tile, so such a call blocks every tile.
  void SetFreeOnly(const BoardCell& a, const BoardCell& b);

  // Fades a widget in or out over 0.35 s in a queue of its own in the scene.
  void Fade(ZEP::veldra::ui::CBaseWidget* widget, bool in);

  const std::vector<CGameTile*>& GetFlowerPair() const { return FlowerPair; }
  const std::vector<CGameTile*>& GetSeasonPair() const { return SeasonPair; }
  const std::vector<CGameTile*>& GetGoldPair() const { return GoldPair; }

 private:
  // Enables or disables the scene's darker and shuffle buttons.
  void EnableButtons(bool darker, bool shuffle);
  // Fades a child of the scene in or out in a queue of its own.
  void Fade(int tag, bool in);
  void ShowText(const std::string& key);
  // The cells of the first two tiles of a pair list; outside the grid when the list is short.
  static BoardCell CellOf(const std::vector<CGameTile*>& pair, size_t index);

  CSceneMahjong* Scene = nullptr;
  bool Active = false;
  std::vector<StepRecord> Steps;
  std::map<int, std::string> Texts;
  std::vector<CGameTile*> FlowerPair;
  std::vector<CGameTile*> SeasonPair;
  std::vector<CGameTile*> GoldPair;
  int Step = kNoStep;
  ZEP::veldra::ui::CBaseWidget* Area = nullptr;
  ZEP::veldra::ui::CTextWidget* Text = nullptr;
};
