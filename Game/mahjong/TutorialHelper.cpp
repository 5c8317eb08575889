/*
 * Drives the tutorial on its scene. ShowStep sets up one step: which buttons are on, which tiles
 * may be taken, and which text shows. CompleteStep marks the current step done and moves to the
 * next step or back to step 7. While at step 7, CheckTiles looks for a free flower, season or gold
 * pair to teach next, or offers the shuffle step once those are done. Tile locking always goes
 * through SetFreeOnly, which frees only the tiles anchored at two cells, and the highlights fade
 * in action queues run on the scene.
 */
#include "mahjong/TutorialHelper.h"

#include "ZEP/Application.h"
#include "ZEP/helpers/ActionQueue.h"
#include "ZEP/helpers/AlphaActions.h"
#include "ZEP/ui/TextWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "mahjong/GameTile.h"
#include "mahjong/SceneMahjong.h"

using namespace ZEP::veldra;

namespace {

// The cells of steps 0 and 1, and two cells outside the grid that block every tile.
constexpr BoardCell kFirstPair[2] = {{0, 10, 1}, {6, 10, 1}};
constexpr BoardCell kSecondPair[2] = {{24, 10, 1}, {20, 10, 1}};
// The two cells differ so that CellOf can give each index of a short pair its own fallback.
constexpr BoardCell kNoTile[2] = {{240, 10, 1}, {200, 10, 1}};

// Steps 3, 4 and 6 share one case in ShowStep and in CompleteStep: each frees the pair that
// CheckTiles found.
constexpr int kFlowersStep = 3;
constexpr int kSeasonsStep = 4;
constexpr int kGoldStep = 6;

// Both bounds are inclusive.
bool IsFlower(int suit) { return suit >= TileSuit_FirstFlower && suit <= TileSuit_LastFlower; }
bool IsSeason(int suit) { return suit >= TileSuit_FirstSeason && suit <= TileSuit_LastSeason; }
// Used both for the tile itself and for a gold tile's partner; null, taken and blocked tiles all
// count as not free.
bool IsFreeInPlay(const CGameTile* tile) { return tile && tile->IsInPlay() && !tile->IsBlocked(); }

}  // namespace

// Steps is indexed by step number, so Steps[s] is the record of step s. Texts has keys 0 to 8
// only; kNoStep (9) has no text.
CTutorialHelper::CTutorialHelper(CSceneMahjong* scene) : Scene(scene) {
  for (int step = 0; step < kStepCount; ++step) Steps.push_back({step, false});
  Texts = {{0, "tutorial_pair"},    {1, "tutorial_key"},     {2, "tutorial_darker"},
           {3, "tutorial_flowers"}, {4, "tutorial_seasons"}, {5, "tutorial_shuffle"},
           {6, "tutorial_gold"},    {7, "tutorial_continue"}, {8, "tutorial_end"}};
}

void CTutorialHelper::SetArea(ui::CBaseWidget* area) {
  Area = area;
  // Only a direct child is searched. The cast gives null when that child is not a text widget, and
  // ShowText then shows nothing.
  Text = area ? dynamic_cast<ui::CTextWidget*>(area->GetChildByTag(kTextTag, false)) : nullptr;
}

bool CTutorialHelper::IsStepDone(int step) const {
  // A step out of range, such as kNoStep or -1, counts as not done.
  return step >= 0 && step < kStepCount && Steps[static_cast<size_t>(step)].Done;
}

void CTutorialHelper::ShowStep(int step) {
  if (!Active || Scene == nullptr) return;
  // Stored even for a step with no case, e.g. 9; the text lookup below then finds nothing and
  // returns.
  Step = step;
  switch (step) {
    case 0:
      EnableButtons(false, false);
      SetFreeOnly(kFirstPair[0], kFirstPair[1]);
      break;
    case 1:
      EnableButtons(false, false);
      SetFreeOnly(kSecondPair[0], kSecondPair[1]);
      break;
    case 2:
      EnableButtons(true, false);
      // The highlight fades out again when step 2 completes.
      Fade(kDarkerHighlightTag, true);
      SetFreeOnly(kNoTile[0], kNoTile[1]);
      break;
    case kFlowersStep:
    case kSeasonsStep:
    case kGoldStep: {
      EnableButtons(true, false);
      // When the chosen list holds fewer than two tiles, CellOf gives cells outside the grid and
      // every tile is blocked.
      const std::vector<CGameTile*>& pair =
          step == kFlowersStep ? FlowerPair : step == kSeasonsStep ? SeasonPair : GoldPair;
      SetFreeOnly(CellOf(pair, 0), CellOf(pair, 1));
      break;
    }
    case kShuffleStep:
      EnableButtons(false, true);
      Fade(kShuffleHighlightTag, true);
      SetFreeOnly(kNoTile[0], kNoTile[1]);
      break;
    case kEndStep:
      EnableButtons(true, true);
      // Hands the free tiles back to the scene's own free-tile update, replacing the locks
      // SetFreeOnly set.
      Scene->UpdateFreeTiles(true, false);
      break;
    default:
      break;
  }
  auto text = Texts.find(step);
  if (text == Texts.end()) return;
  // Relaxed mode also counts the gold step as done in CheckTiles.
  ShowText(step == kShuffleStep && Scene->IsRelaxed() ? "tutorial_shuffle_relaxed" : text->second);
}

void CTutorialHelper::CompleteStep() {
  // Before any ShowStep the step is 9, so a completion then is ignored.
  if (!Active || Step < 0 || Step >= kStepCount) return;
  Steps[static_cast<size_t>(Step)].Done = true;
  switch (Step) {
    case 0:
      ShowStep(1);
      break;
    case 1:
      ShowStep(2);
      break;
    case 2:
      // Step 2 removes its highlight, then ends like steps 3, 4 and 6.
      Fade(kDarkerHighlightTag, false);
      [[fallthrough]];
    case kFlowersStep:
    case kSeasonsStep:
    case kGoldStep:
      // The buttons and tiles stay as the caller's free-tile update made them.
      Step = kContinueStep;
      ShowText(Texts[kContinueStep]);
      break;
    case kShuffleStep:
      Fade(kShuffleHighlightTag, false);
      // Does what ShowStep(8) would do, without re-checking Active or a null scene.
      Step = kEndStep;
      EnableButtons(true, true);
      if (Scene) Scene->UpdateFreeTiles(true, false);
      ShowText(Texts[kEndStep]);
      break;
    case kEndStep:
      // The step stays 8; the panel fades out.
      Fade(Area, false);
      break;
    default:
      break;
  }
}

void CTutorialHelper::CheckTiles() {
  if (!Active || Step != kContinueStep || Scene == nullptr) return;
  const bool flowers = IsStepDone(kFlowersStep);
  const bool seasons = IsStepDone(kSeasonsStep);
  // In relaxed mode there is no gold step to wait for.
  const bool gold = IsStepDone(kGoldStep) || Scene->IsRelaxed();
  // Once the shuffle is done the step is 8, so this check no longer runs.
  if (flowers && seasons && gold && !IsStepDone(kShuffleStep)) {
    ShowStep(kShuffleStep);
    return;
  }
  // The pairs are rebuilt from scratch on every update, so tiles taken since the last one are
  // dropped.
  FlowerPair.clear();
  SeasonPair.clear();
  GoldPair.clear();
  const std::vector<CGameTile*>& tiles = Scene->GetTiles();
  for (CGameTile* tile : tiles) {
    if (!IsFreeInPlay(tile)) continue;
    // The first two free flowers met form the pair; apart from the flower range no suit check is
    // made.
    if (!flowers && IsFlower(tile->GetSuit())) {
      FlowerPair.push_back(tile);
      if (FlowerPair.size() == 2) {
        ShowStep(kFlowersStep);
        return;
      }
    }
    if (!seasons && IsSeason(tile->GetSuit())) {
      SeasonPair.push_back(tile);
      if (SeasonPair.size() == 2) {
        ShowStep(kSeasonsStep);
        return;
      }
    }
    if (!gold && IsGoldType(tile->GetType())) {
      // A gold tile with no free partner is passed over; the walk goes on.
      for (CGameTile* partner : tiles) {
        // The partner walk starts from the first tile, so the partner may come before the gold
        // tile.
        if (partner == tile || !IsFreeInPlay(partner) || !SuitsMatch(tile->GetSuit(), partner->GetSuit())) continue;
        GoldPair = {tile, partner};
        ShowStep(kGoldStep);
        return;
      }
    }
  }
}

void CTutorialHelper::OfferShuffle() {
  if (Active && Step == kContinueStep) ShowStep(kShuffleStep);
}

void CTutorialHelper::SetFreeOnly(const BoardCell& a, const BoardCell& b) {
  if (Scene == nullptr) return;
  // A hint shown before may point at tiles that are now locked.
  Scene->HideHint();
  for (CGameTile* tile : Scene->GetTiles()) {
    // Tiles already taken are flying away or gone; they keep their looks.
    if (tile == nullptr || !tile->IsInPlay()) continue;
    // A tile is freed only when its anchor cell equals a or b.
    const bool free = tile->GetCell() == a || tile->GetCell() == b;
    Scene->SetTileBlocked(tile, !free);
    // Dimming follows blocking exactly, so the dim tiles are the locked ones.
    tile->SetDarker(!free);
  }
}

void CTutorialHelper::EnableButtons(bool darker, bool shuffle) {
  if (Scene == nullptr) return;
  // A missing button is skipped.
  if (ui::CBaseWidget* button = Scene->GetDarkerButton()) button->SetDisabled(!darker);
  if (ui::CBaseWidget* button = Scene->GetShuffleButton()) button->SetDisabled(!shuffle);
}

void CTutorialHelper::Fade(int tag, bool in) {
  if (Scene) Fade(Scene->GetChildByTag(tag), in);
}

void CTutorialHelper::Fade(ui::CBaseWidget* widget, bool in) {
  if (widget == nullptr || Scene == nullptr) return;
  helpers::CBaseAction* fade = nullptr;
  if (in) {
    fade = ui::CreateAction<helpers::CShowAction>(widget, kFadeSeconds, helpers::EasingType_Linear, helpers::kHoldForDuration);
  } else {
    fade = ui::CreateAction<helpers::CHideAction>(widget, kFadeSeconds, helpers::EasingType_Linear, helpers::kHoldForDuration);
  }
  helpers::RunActionsOnce(Scene, {fade});
}

void CTutorialHelper::ShowText(const std::string& key) {
  // Without a text widget or an application nothing is shown.
  if (Text && ZEP::g_Application) Text->SetText(ZEP::g_Application->Localization.GetText(key));
}

BoardCell CTutorialHelper::CellOf(const std::vector<CGameTile*>& pair, size_t index) {
  // Index 0 falls back to kNoTile[0] and index 1 to kNoTile[1].
  if (index >= pair.size() || pair[index] == nullptr) return kNoTile[index % 2];
  return pair[index]->GetCell();
}
