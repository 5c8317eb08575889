/*
 * Helpers used by the level windows. They read the current mahjong scene, the localization table
 * or a label's own text, and do nothing when the scene, the application or the label is missing.
 * Numbers always go in through ZEP::FillCount, so plural markers follow the locale.
 */
#include "mahjong/LevelWindows.h"

#include "ZEP/Application.h"
#include "ZEP/ui/TextFormat.h"
#include "mahjong/SceneMahjong.h"
#include "shell/MahjongPlayer.h"
#include "shell/SelectLevelWindow.h"
#include "shell/SelectPackWindow.h"

using namespace ZEP::veldra;

std::wstring FillNumber(const std::wstring& text, const wchar_t* placeholder, int value) {
  return ZEP::FillCount(text, placeholder, value);
}

void FillLabel(ui::CTextWidget* label, int value) {
  if (label) label->SetText(FillNumber(label->GetText(), L"%s", value));
}

void FillLabel(ui::CTextWidget* label, const std::string& key, int value) {
  if (label == nullptr || ZEP::g_Application == nullptr) return;
  label->SetText(FillNumber(ZEP::g_Application->Localization.GetText(key), L"%s", value));
}

void ShowLevelTitle(ui::CBaseWidget& window) {
  auto* label = dynamic_cast<ui::CTextWidget*>(window.GetChildByTag(kLevelTitleTag));
  CSceneMahjong* scene = CSceneMahjong::GetCurrent();
  if (label == nullptr || scene == nullptr) return;
  const int pack = scene->GetPack();
  // The level is counted across all packs. With, say, 20 levels per pack, pack 2 level 7 gives (2
  // - 1) x 20 + 7 = 27.
  const int number = (pack - 1) * CMahjongPlayer::GetLevelsInPack() + scene->GetLevel();
  // "%s" is filled first, then "%v" in the result.
  label->SetText(FillNumber(FillNumber(label->GetText(), L"%s", pack), L"%v", number));
}

void AttachSelectionWindows() {
  CSceneMahjong* scene = CSceneMahjong::GetCurrent();
  ui::CBaseWidget* layer = scene ? scene->GetWindowLayer() : nullptr;
  if (layer == nullptr) return;
  for (ui::CBaseWidget* window : {static_cast<ui::CBaseWidget*>(GetSelectLevelWindow()),
                                  static_cast<ui::CBaseWidget*>(GetSelectPackWindow())}) {
    // Windows already on the layer are skipped, so repeated calls add each window at most once.
    if (window && window->GetParent() != layer) layer->AddChild(window);
  }
}
