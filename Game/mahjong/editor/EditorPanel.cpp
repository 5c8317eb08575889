/*
 * Builds the level editor's toolbar from its XML layout and connects it to the editor scene that
 * is current when something happens. Clicks on the three toolbar buttons, the preview tile and the
 * mark area are sent to whatever GetCurrentEditor returns at the moment of the click, not to a
 * stored owner. The editor reads the level fields back as numbers through ReadField. It writes
 * loaded values and grid counters in through ShowLevel and ShowCounters, and it retints and
 * retypes the preview tile made here.
 */
#include "mahjong/editor/EditorPanel.h"

#include <algorithm>

#include "ZEP/HotSpot.h"
#include "ZEP/ui/InputTextWidget.h"
#include "ZEP/ui/TextWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "mahjong/LevelFile.h"
#include "mahjong/editor/EditorTile.h"
#include "mahjong/NumberField.h"
#include "mahjong/editor/SceneMahjongEditor.h"
#include "shell/WindowControls.h"

using namespace ZEP::veldra::ui;

namespace {
// Field values beyond this read as this: no level number, pack or step count comes near it.
constexpr int kLargestFieldValue = 99999999;
}  // namespace

CEditorPanel* CreateEditorPanel() { return CreateWidget<CEditorPanel>(); }

// Clearing the children first lets Init run again without stacking a second copy of the layout.
void CEditorPanel::Init() {
  RemoveAllChildren();
  LoadFromXmlFile(kLayoutFile);
  SetEventCallback([this](CBaseWidget*, CBaseWidget_EventType type, CBaseWidget_EventData data) {
    return OnEvent(type, data);
  });
  // Cached for OnEvent's hit test; when the layout has no such child it stays null and clicks
  // there are ignored.
  MarkArea = GetChildByTag(kMarkArea);
  if (CInputTextWidget* distance = GetField(kDistanceField)) {
    // Runs as the distance text changes, so a typed value above 500 is rewritten at once (750
    // becomes "500").
    distance->SetCallback([this](CInputTextWidget_EventType, void*) { OnDistanceChanged(); });
  }
  for (int tag : {kSaveButton, kLoadButton, kClearButton}) {
    // The lambda keeps only the tag and looks up the editor on each click, so with no current
    // editor the click does nothing.
    OnClick(*this, tag, [tag] {
      if (CSceneMahjongEditor* editor = GetCurrentEditor()) editor->OnToolbarButton(tag);
    });
  }
  Preview = CreateEditorTile();
  if (Preview) {
    // Set 1 keeps the tile at full size; any other set is scaled to three quarters by Setup.
    Preview->Setup(1);
    Preview->SetAnchor(ZEP::HS_MID);
    if (CBaseWidget* holder = GetChildByTag(kPreviewHolder)) {
      holder->AddChild(Preview);
    } else {
      AddChild(Preview);
    }
  }
  SetCatchTouch(true);
}

bool CEditorPanel::IsTyping() const {
  for (int tag : {kPackField, kLevelField, kDistanceField, kMinStepField, kMaxStepField}) {
    const CInputTextWidget* field = GetField(tag);
    if (field && field->IsFocused()) return true;
  }
  return false;
}

CInputTextWidget* CEditorPanel::GetField(int tag) const {
  return dynamic_cast<CInputTextWidget*>(const_cast<CEditorPanel*>(this)->GetChildByTag(tag));
}

void CEditorPanel::SetFieldText(int tag, const std::wstring& text) {
  if (CInputTextWidget* field = GetField(tag)) field->SetText(text);
}

int CEditorPanel::ParseField(const std::wstring& text) { return ReadNumberField(text, kLargestFieldValue); }

int CEditorPanel::ReadField(int tag) const {
  const CInputTextWidget* field = GetField(tag);
  // A field missing from the layout reads -1.
  return field ? ParseField(field->GetText()) : -1;
}

int CEditorPanel::GetPack() const { return ReadField(kPackField); }
int CEditorPanel::GetLevel() const { return ReadField(kLevelField); }
// Clamped at 0, so a distance field that reads -1 gives 0 rather than a negative distance.
int CEditorPanel::GetDistance() const { return std::max(0, ReadField(kDistanceField)); }
int CEditorPanel::GetMinStepTask() const { return ReadField(kMinStepField); }
int CEditorPanel::GetMaxStepTask() const { return ReadField(kMaxStepField); }

void CEditorPanel::SetDistance(int distance) {
  SetFieldText(kDistanceField, std::to_wstring(std::clamp(distance, 0, kMaxDistance)));
}

void CEditorPanel::OnDistanceChanged() {
  if (GetDistance() > kMaxDistance) SetDistance(kMaxDistance);
}

void CEditorPanel::ShowLevel(int pack, int level, const MahjongLevel& file) {
  // Passing -1 for either one keeps the pack and level already in the fields.
  if (pack != -1 && level != -1) {
    SetFieldText(kPackField, std::to_wstring(pack));
    SetFieldText(kLevelField, std::to_wstring(level));
  }
  SetDistance(file.Distance);
  SetFieldText(kMinStepField, std::to_wstring(file.MinStepTask));
  SetFieldText(kMaxStepField, std::to_wstring(file.MaxStepTask));
}

void CEditorPanel::SetLabel(int tag, int value) {
  if (auto* label = dynamic_cast<CTextWidget*>(GetChildByTag(tag))) label->SetText(std::to_wstring(value));
}

void CEditorPanel::ShowCounters(int shownFloors, int usedFloors, int tiles, int gold) {
  SetLabel(kShownFloorsLabel, shownFloors);
  SetLabel(kUsedFloorsLabel, usedFloors);
  SetLabel(kTileCountLabel, tiles);
  SetLabel(kGoldCountLabel, gold);
}

int CEditorPanel::GetShownTileCount() const {
  auto* label = dynamic_cast<CTextWidget*>(const_cast<CEditorPanel*>(this)->GetChildByTag(kTileCountLabel));
  // Reads what the last ShowCounters wrote into the label; gives 0 when the label is missing or
  // reads negative.
  return label ? std::max(0, ParseField(label->GetShownText())) : 0;
}

ReturnCodes CEditorPanel::OnEvent(CBaseWidget_EventType type, const CBaseWidget_EventData& data) {
  // Only a release inside the panel counts; every other event type returns Ok untouched.
  if (type != CBaseWidget_EventType_MouseUpInside) return ReturnCodes_Ok;
  CSceneMahjongEditor* editor = GetCurrentEditor();
  if (!editor) return ReturnCodes_Ok;
  // The preview is tested before the mark area, so a point inside both opens the tile picker.
  if (Preview && Preview->IsPointInside(data.position)) {
    editor->ShowTilePicker();
    return ReturnCodes_Handled;
  }
  if (MarkArea && MarkArea->IsPointInside(data.position)) {
    editor->ShowMarkPicker();
    return ReturnCodes_Handled;
  }
  return ReturnCodes_Ok;
}
