/*
 * Runs the mahjong level editor as a scene that owns the toolbar panel, the grid and the tile and
 * mark pickers. It registers itself in a file-level pointer so the panel can reach it. Key
 * releases either set the cursor tile or start a chain: ValidateLevel, then WriteLevel, then a
 * game, a one-off build or the tester. Playing takes two steps: the relaxed-rules dialog only sets
 * PlayRequested, and the next Update swaps in the game scene. Every message and question goes
 * through the shared confirm window, which is added to this scene each time it is shown.
 */
#include "mahjong/editor/SceneMahjongEditor.h"

#include "ZEP/Application.h"
#include "ZEP/Environment.h"
#include "ZEP/ui/ScenesManager.h"
#include "mahjong/LevelFile.h"
#include "mahjong/SceneMahjong.h"
#include "mahjong/TileSuit.h"
#include "mahjong/editor/ChooseMarkWindow.h"
#include "mahjong/editor/ChooseTileWindow.h"
#include "mahjong/editor/EditorGrid.h"
#include "mahjong/editor/EditorPanel.h"
#include "mahjong/editor/EditorTile.h"
#include "mahjong/TestLevelWindow.h"
#include "shell/ConfirmWindow.h"
#include "shell/GameHooks.h"
#include "shell/SceneFactories.h"

using namespace ZEP::veldra::ui;

namespace {

// Set by Init and cleared only by the destructor of the same editor.
CSceneMahjongEditor* g_CurrentEditor = nullptr;

const wchar_t* const kErrorTitle = L"Error!";
const wchar_t* const kWarningTitle = L"Warning!";
const wchar_t* const kChooseTitle = L"Choose!";

void SetBatchKeys(bool enabled) {
  if (ZEP::g_Application) ZEP::g_Application->SetBatchKeysEnabled(enabled);
}

// An empty step field (or -1) is written as 0 by the toolbar's save.
int StepTaskOrZero(int value) { return value < 0 ? 0 : value; }

}  // namespace

CSceneMahjongEditor* GetCurrentEditor() { return g_CurrentEditor; }

void OpenLevelEditor(int pack, int level) {
  auto* editor = dynamic_cast<CSceneMahjongEditor*>(CreateSceneMahjongEditor());
  if (!editor) return;
  // LoadLevel needs the grid that Init makes; without a grid it does nothing.
  editor->LoadLevel(pack, level);
  GetScenesManager()->SetScene(editor);
}

CSceneMahjongEditor::~CSceneMahjongEditor() {
  // An older editor destroyed after a newer one ran Init must not clear the newer one's
  // registration or turn batch keys back on.
  if (g_CurrentEditor != this) return;
  g_CurrentEditor = nullptr;
  SetBatchKeys(true);
}

void CSceneMahjongEditor::Init() {
  // Registered before the panel is made, so the panel's buttons, which look the editor up on each
  // click, find this one.
  g_CurrentEditor = this;
  PlayRequested = false;
  PlayRelaxed = false;
  RemoveAllChildren();
  SetCatchTouch(true);
  SetCatchKeys(true);
  SetUpdatable(true);
  SetBatchKeys(false);

  Panel = CreateEditorPanel();
  if (Panel) {
    Panel->SetCatchTouch(true);
    Panel->SetCatchKeys(true);
    AddChild(Panel);
  }
  Grid = CreateEditorGrid();
  if (Grid) {
    Grid->SetPositionF(kGridX, 0.0f, 0.0f);
    Grid->SetCatchTouch(true);
    Grid->SetCatchKeys(true);
    // The counter labels filled here are what the panel's GetShownTileCount reads before a load.
    Grid->SetCountersListener([this] {
      if (Panel && Grid) {
        Panel->ShowCounters(Grid->GetShownFloors(), Grid->GetUsedFloors(), Grid->GetTileCount(), Grid->GetGoldCount());
      }
    });
    Grid->SetTypingQuery([this] { return Panel != nullptr && Panel->IsTyping(); });
    AddChild(Grid);
  }
  if (Panel) Panel->ShowCounters(0, 0, 0, 0);
  TilePicker = CreateChooseTileWindow();
  if (TilePicker) AddChild(TilePicker);
  MarkPicker = CreateChooseMarkWindow();
  if (MarkPicker) AddChild(MarkPicker);
  // Sizes the scene to the screen on first use, the same way as after a render restore.
  OnRenderChange(ZEP::RenderChangeType_Restored);
}

void CSceneMahjongEditor::OnRenderChange(ZEP::RenderChangeType type) {
  if (type == ZEP::RenderChangeType_Restored && ZEP::g_Application) SetSize(ZEP::GetScreenSize());
  CBaseWidget::OnRenderChange(type);
}

void CSceneMahjongEditor::LoadLevel(int pack, int level) {
  if (!Grid) return;
  const MahjongLevel file = Grid->LoadLevel(pack, level);
  if (Panel) Panel->ShowLevel(pack, level, file);
}

void CSceneMahjongEditor::SetCursorType(int type) {
  if (Grid) Grid->SetCursorType(type);
  if (CEditorTile* preview = Panel ? Panel->GetPreviewTile() : nullptr) preview->SetType(type, false);
}

void CSceneMahjongEditor::SetCursorSuit(int suit) {
  if (Grid) Grid->SetCursorSuit(suit);
  if (CEditorTile* preview = Panel ? Panel->GetPreviewTile() : nullptr) {
    preview->SetSuit(suit);
    // The tile's current type is applied again once the new suit is set.
    preview->SetType(preview->GetType(), false);
  }
}

void CSceneMahjongEditor::ShowTilePicker() {
  if (TilePicker) TilePicker->Show();
}

void CSceneMahjongEditor::ShowMarkPicker() {
  if (MarkPicker) MarkPicker->Show();
}

ReturnCodes CSceneMahjongEditor::OnKeyUp(int key) {
  const ReturnCodes result = CBaseWidget::OnKeyUp(key);
  // A key the children did not let continue is not handled again here.
  if (!ReturnCodeContinues(result)) return result;
  switch (key) {
    case kGoldKey:
      SetCursorType(TileType_Gold);
      break;
    case kAlternateKey:
      SetCursorType(TileType_Alternate);
      break;
    case kOrdinaryKey:
      SetCursorType(TileType_Ordinary);
      break;
    case kNoSuitKey:
      SetCursorSuit(TileSuit_None);
      break;
    case kPlayKey:
    case kBuildKey:
    case kTestKey:
      RunLevelKey(key);
      // These three report Handled; the letter keys return the children's result.
      return ReturnCodes_Handled;
    default:
      break;
  }
  return result;
}

ReturnCodes CSceneMahjongEditor::Update(float seconds) {
  const ReturnCodes result = CBaseWidget::Update(seconds);
  if (ReturnCodeContinues(result) && PlayRequested) {
    // Cleared before PlayLevel replaces this scene, so one dialog answer starts exactly one game.
    PlayRequested = false;
    PlayLevel();
  }
  return result;
}

bool CSceneMahjongEditor::ValidateLevel() {
  if (!Grid) return false;
  // A line preview shown while Shift is held is not part of the level.
  Grid->ClearLinePreview();
  const wchar_t* problem = nullptr;
  // Only the first failing check is shown: with 6 tiles and none of them gold the message is the
  // gold one; CheckPairs returning true counts as a failure.
  if (Grid->GetTileCount() == 0) {
    problem = L"No tiles on grid.";
  } else if (Grid->GetGoldCount() == 0) {
    problem = L"No gold tiles on grid.";
  } else if (Grid->GetTileCount() % 2 != 0) {
    problem = L"Tiles count must be multiply 2!";
  } else if (Grid->GetGoldCount() % 2 != 0) {
    problem = L"Gold tiles count must be multiply 2!";
  } else if (Grid->CheckPairs()) {
    problem = L"Some tiles haven't pair!";
  }
  if (problem) ShowMessage(problem);
  return problem == nullptr;
}

void CSceneMahjongEditor::RunLevelKey(int key) {
  if (!Panel || !ValidateLevel()) return;
  const int pack = Panel->GetPack();
  const int level = Panel->GetLevel();
  // A failed save stops here: playing or testing the old file would mislead.
  if (!WriteLevel(pack, level, Panel->GetDistance(), Panel->GetMinStepTask(), Panel->GetMaxStepTask())) return;
  if (key == kPlayKey) {
    AskRelaxed();
  } else if (key == kBuildKey) {
    BuildOnce(pack, level);
  } else {
    OpenTestWindow(pack, level);
  }
}

bool CSceneMahjongEditor::WriteLevel(int pack, int level, int distance, int minStepTask, int maxStepTask) {
  if (Grid) Grid->ClearLinePreview();
  if (Grid && Grid->SaveLevel(pack, level, distance, minStepTask, maxStepTask)) return true;
  ShowMessage(L"Can't write the level file!");
  return false;
}

void CSceneMahjongEditor::AskRelaxed() {
  // Both answers set PlayRequested, and only Yes sets the relaxed rules; the game itself starts in
  // Update.
  Ask(kChooseTitle, L"Do you want play with relax mode?",
      [this] {
        PlayRelaxed = true;
        PlayRequested = true;
      },
      [this] {
        PlayRelaxed = false;
        PlayRequested = true;
      });
}

void CSceneMahjongEditor::BuildOnce(int pack, int level) {
  auto* scene = dynamic_cast<CSceneMahjong*>(CreateSceneMahjong());
  if (!scene) return;
  // Loaded with normal rules and destroyed straight away, never made the current scene; unused
  // resources are released once it is gone.
  scene->LoadLevel(pack, level, false);
  scene->SetDestroyCallback([] {
    if (ZEP::g_Application) ZEP::g_Application->Resources.ReleaseUnused();
  });
  scene->Destroy();
}

void CSceneMahjongEditor::OpenTestWindow(int pack, int level) {
  CTestLevelWindow* window = GetTestLevelWindow();
  if (!window) return;
  // The window is shared and detaches itself when hidden, so it is added again on each use.
  AddChild(window);
  window->Show();
  window->SetLevel(pack, level);
}

void CSceneMahjongEditor::PlayLevel() {
  if (!Panel) return;
  // Pack and level are read when the play starts, after the dialog, so they are the field values
  // at that moment.
  const int pack = Panel->GetPack();
  const int level = Panel->GetLevel();
  auto* scene = dynamic_cast<CSceneMahjong*>(CreateSceneMahjong());
  if (!scene) return;
  scene->LoadLevel(pack, level, PlayRelaxed);
  GetScenesManager()->SetScene(scene);
}

void CSceneMahjongEditor::OnToolbarButton(int tag) {
  if (!Grid || !Panel) return;
  if (tag == CEditorPanel::kClearButton) {
    Ask(kWarningTitle, L"Are you sure to want clear grid?", [this] {
      if (Grid) Grid->Clear();
    });
    return;
  }
  if (tag != CEditorPanel::kSaveButton && tag != CEditorPanel::kLoadButton) return;
  // Empty or non-numeric fields read -1, so save and load both stop here without a pack and a
  // level.
  if (Panel->GetPack() < 0 || Panel->GetLevel() < 0) {
    ShowMessage(L"No input in pack or level.");
    return;
  }
  if (tag == CEditorPanel::kLoadButton) {
    // Asks only when the tile counter shows tiles; with 0 shown the level is loaded without a
    // question.
    if (Panel->GetShownTileCount() == 0) {
      LoadFromFields();
    } else {
      Ask(kWarningTitle, L"Current progress will be lost!", [this] { LoadFromFields(); });
    }
    return;
  }
  Grid->ClearLinePreview();
  const wchar_t* problem = nullptr;
  // Fewer checks than ValidateLevel: an empty grid or one without gold tiles can be saved, and
  // pairs are tested first.
  if (Grid->CheckPairs()) {
    problem = L"Some tiles haven't pair!";
  } else if (Grid->GetTileCount() % 2 != 0) {
    problem = L"Tiles count must be multiply 2!";
  } else if (Grid->GetGoldCount() % 2 != 0) {
    problem = L"Gold tiles count must be multiply 2!";
  }
  if (problem) {
    ShowMessage(problem);
    return;
  }
  SaveLevel(Panel->GetPack(), Panel->GetLevel(), Panel->GetDistance(), StepTaskOrZero(Panel->GetMinStepTask()),
            StepTaskOrZero(Panel->GetMaxStepTask()));
}

void CSceneMahjongEditor::SaveLevel(int pack, int level, int distance, int minStepTask, int maxStepTask) {
  ZEP::IFileSystem* files = ZEP::g_Application ? ZEP::g_Application->FileSystem.get() : nullptr;
  // Without a file system the check is skipped and the level is written directly.
  if (files && files->IsFileExists(GetLevelPath(pack, level))) {
    // Yes reads the fields again through SaveFromFields, so it writes what they hold when the user
    // answers, not the values passed here.
    Ask(kErrorTitle,
        L"Level " + std::to_wstring(level) + L" in pack " + std::to_wstring(pack) + L" already exist. Rewrite it ?",
        [this] { SaveFromFields(); });
    return;
  }
  WriteLevel(pack, level, distance, minStepTask, maxStepTask);
}

void CSceneMahjongEditor::SaveFromFields() {
  if (!Panel) return;
  WriteLevel(Panel->GetPack(), Panel->GetLevel(), Panel->GetDistance(), StepTaskOrZero(Panel->GetMinStepTask()),
             StepTaskOrZero(Panel->GetMaxStepTask()));
}

void CSceneMahjongEditor::LoadFromFields() {
  if (Panel) LoadLevel(Panel->GetPack(), Panel->GetLevel());
}

void CSceneMahjongEditor::ShowMessage(const std::wstring& text) {
  CConfirmWindow* dialog = GetConfirmWindow();
  if (!dialog) return;
  AddChild(dialog);
  // The title is always "Error!", whatever the message.
  dialog->Setup(ConfirmWindowMode_Ok, nullptr, nullptr);
  dialog->SetTexts(kErrorTitle, text);
  dialog->Show();
}

void CSceneMahjongEditor::Ask(const std::wstring& title, const std::wstring& text, const std::function<void()>& yes,
                              const std::function<void()>& no) {
  CConfirmWindow* dialog = GetConfirmWindow();
  if (!dialog) return;
  AddChild(dialog);
  dialog->Setup(ConfirmWindowMode_YesNo, yes, no);
  dialog->SetTexts(title, text);
  dialog->Show();
}
