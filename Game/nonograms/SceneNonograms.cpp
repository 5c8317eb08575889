/*
 * Runs one nonograms level as a scene. Init builds the layout and the field and fades the cover,
 * SetLevel loads a pack's level onto the board, and Update drives the flow every frame. Callbacks
 * and actions only raise the LevelDone and BackToTitle flags, and Update acts on them and makes
 * the scene switches. Update polls the field, and a solved level records its stars, stores the
 * next level and, after the pause, opens it in a fresh scene or plays the final comics. An
 * unreadable level shows a dialog, held back until the cover's fade has ended.
 */
#include "nonograms/SceneNonograms.h"

#include <string>

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "ZEP/Environment.h"
#include "ZEP/FileSystem.h"
#include "ZEP/helpers/ActionQueue.h"
#include "ZEP/helpers/AlphaActions.h"
#include "ZEP/helpers/CallbackAction.h"
#include "ZEP/helpers/SleepAction.h"
#include "ZEP/ui/ScenesManager.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "nonograms/NonogramsField.h"
#include "shell/GameHooks.h"
#include "shell/ConfirmWindow.h"
#include "shell/FinalStory.h"
#include "shell/InGameMusic.h"
#include "shell/LevelFiles.h"
#include "shell/MahjongPlayer.h"
#include "shell/SceneFactories.h"
#include "shell/WindowControls.h"

using namespace ZEP::veldra;

CSceneNonograms* CSceneNonograms::Instance = nullptr;

CSceneNonograms::CSceneNonograms() { Instance = this; }

CSceneNonograms::~CSceneNonograms() {
  // The next level's scene is constructed while this one still exists, so the instance is cleared
  // only when no newer scene has replaced it.
  if (Instance == this) Instance = nullptr;
}

// For example, 0 wrong clicks give 3 stars, 2 or 3 give 2, and 4 give 1.
int CSceneNonograms::StarsFor(int wrongLeftClicks) {
  if (wrongLeftClicks == 0) return 3;
  return wrongLeftClicks <= kTwoStarWrongClicks ? 2 : 1;
}

int CSceneNonograms::GetLevelsCount() { return GetPlayedLevelsCount(CNonogramsField::LevelPath); }

void CSceneNonograms::Init() {
  RemoveAllChildren();
  LoadFromXmlFile(kLayoutPath);
  if (ZEP::g_Application) SetSize(ZEP::GetScreenSize());
  SetHotSpot(GetHotSpot(), GetCustomHotSpot());
  UpdateTransform();
  OnSizeChanged();
  UpdateAnchor();
  LevelDone = false;
  BackToTitle = false;
  Solved = false;

  Background = dynamic_cast<ui::CImageWidget*>(GetChildByTag(SceneNonogramsTag_Background));
  Board = dynamic_cast<ui::CImageWidget*>(GetChildByTag(SceneNonogramsTag_Board));
  Cover = GetChildByTag(SceneNonogramsTag_Cover);
  if (Board == nullptr) ZEP::PrintError("Scene nonograms: the layout has no board picture (202); no board is built");
  if (Cover == nullptr) {
    ZEP::PrintError("Scene nonograms: the layout has no fade cover (201)");
  } else {
    // The cover catches touches while it fades, so the board cannot be clicked under it, and the
    // callback after the fade releases it.
    Cover->SetCatchTouch(true);
    helpers::RunActionsOnce(this, {ui::CreateAction<helpers::CHideAction>(Cover, kFadeSeconds, helpers::EasingType_Linear, helpers::kHoldForDuration),
                                   ui::CreateAction<helpers::CCallbackAction>([this] {
                                     Cover->SetCatchTouch(false);
                                     // Shows a dialog that SetLevel held back while the fade ran.
                                     if (LevelUnreadable) ShowUnreadableLevelDialog();
                                   })});
  }
  OnClick(*this, SceneNonogramsTag_BackButton, [this] { RaiseBackToTitle(); });
  Field = ui::CreateWidget<CNonogramsField>();
  AddChild(Field);
}

void CSceneNonograms::SetLevel(int pack, int level) {
  if (ZEP::g_Application) ZEP::g_Application->Resources.ReleaseUnused();
  Pack = pack;
  Level = level;
  if (Background) Background->SetTexture("images/game/backgrounds/" + std::to_string(pack) + ".jpg");
  // This short-circuits: without a field or a board the level counts as not loaded, and LoadLevel
  // is not called.
  const bool loaded = Field && Board && Field->LoadLevel(pack, level, Board);
  // A level of the packs that gave no board is not played, and the player is told once the scene
  // has faded in (a modal dialog would hold the fade).
  LevelUnreadable = !loaded && pack >= 1;
  // For example, a failed load of pack 2 is unreadable, but a pack below 1 is never flagged, even
  // when its load fails.
  if (LevelUnreadable) {
    ZEP::PrintError("Nonograms level %d of pack %d cannot be played: %s", level, pack,
                    CNonogramsField::LevelPath(pack, level).c_str());
    // While the cover still catches touches its fade is running, and the fade's callback shows the
    // dialog instead.
    if (Cover == nullptr || !Cover->IsCatchTouch()) ShowUnreadableLevelDialog();
  }
  OnRenderChange(ZEP::RenderChangeType_Restored);
}

void CSceneNonograms::ShowUnreadableLevelDialog() {
  CConfirmWindow* dialog = GetConfirmWindow();
  if (dialog == nullptr) return;
  const uint64_t serial = GetSerial();
  // The dialog outlives scenes; its answer reaches this scene only while the scene exists. The
  // level selection is the title's.
  dialog->Setup(ConfirmWindowMode_Ok, [this, serial] {
    if (Exists(this, serial)) RaiseBackToTitle();
  }, nullptr);
  dialog->SetLocalizedTexts("dialog_level_unreadable_title", "dialog_level_unreadable_text");
  AddChild(dialog);
  dialog->BringToFront();
  dialog->Show();
}

void CSceneNonograms::Reload() { SetLevel(Pack, Level); }

void CSceneNonograms::OnRenderChange(ZEP::RenderChangeType type) {
  if (type == ZEP::RenderChangeType_Restored && ZEP::g_Application) SetSize(ZEP::GetScreenSize());
}

void CSceneNonograms::OnFocusChange(ZEP::FocusChangeType) {}

ui::ReturnCodes CSceneNonograms::OnKeyUp(int key) {
  const ui::ReturnCodes result = CBaseWidget::OnKeyUp(key);
  // Escape goes back only when the children left the key unhandled, so a key that a child handles
  // does not also leave the scene.
  if (result == ui::ReturnCodes_Ok && key == kEscapeKey) RaiseBackToTitle();
  return result;
}

void CSceneNonograms::Complete() {
  // Solved is set first, so Update does not call Complete again while the field stays solved.
  Solved = true;
  Field->SetLocked(true);
  Stars = StarsFor(Field->GetWrongLeftClicks());
  const int index = CMahjongPlayer::GetLevelIndex(Pack, Level);
  if (CMahjongPlayer* player = CurrentGamePlayer(); player && index > 0) player->SetLevelStars(index, Stars);
  int pack = Pack;
  int level = Level;
  // StepToNextLevel works on copies, so Pack and Level change only through SetNextLevel, which
  // LoadNextLevel then reads.
  CMahjongPlayer::StepToNextLevel(pack, level);
  SetNextLevel(pack, level);
  helpers::RunActionsOnce(this, {ui::CreateAction<helpers::CSleepAction>(kSolvedPause),
                                 ui::CreateAction<helpers::CCallbackAction>([this] { RaiseLevelDone(); })});
}

void CSceneNonograms::LoadNextLevel() {
  // The level's overall number. With 10 levels in a pack, pack 3 level 4 is number 24, and a
  // number past GetLevelsCount ends the game with the comics.
  const int number = (Pack - 1) * CMahjongPlayer::GetLevelsInPack() + Level;
  if (number > GetLevelsCount()) {
    ShowFinalComics(this, [this] { ShowCredits(); });
    return;
  }
  auto* next = dynamic_cast<CSceneNonograms*>(CreateSceneNonograms());
  if (next == nullptr) return;
  next->SetLevel(Pack, Level);
  GetScenesManager()->SetScene(next);
}

void CSceneNonograms::ShowCredits() {
  ShowCreditsOver(this, [this] { RaiseBackToTitle(); });
}

ui::ReturnCodes CSceneNonograms::Update(float seconds) {
  GetInGameMusic()->Update();
  const ui::ReturnCodes result = CBaseWidget::Update(seconds);
  if (Pack == -1 && Level == -1) SetLevel(6, 5);
  if (!Solved && Field && Field->IsSolved()) Complete();
  // Level done is checked before back to title, and each flag is cleared before it is acted on, so
  // one scene switch happens per frame.
  if (LevelDone) {
    LevelDone = false;
    LoadNextLevel();
    return ui::ReturnCodes_Ok;
  }
  if (BackToTitle) {
    BackToTitle = false;
    GetScenesManager()->SetSceneByName("title");
    return ui::ReturnCodes_Ok;
  }
  return result;
}
