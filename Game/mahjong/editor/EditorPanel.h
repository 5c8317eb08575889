#pragma once
// The level editor's toolbar, laid out by "xml/screens/mahjong/editor/panel_toolbar.xml": the
// grid's counters (401 shown floors, 402 used floors, 403 tiles, 404 gold tiles), the preview
// of the cursor's tile in its holder (101; a click opens the tile picker), the mark area (200; a
// click opens the mark picker), the level's fields (405 pack, 406 level, 407 distance 0-500, 408
// and 409 the step tasks) and the save (201), load (202) and clear (203) buttons, whose clicks go
// to the current editor.
#include <string>

#include "ZEP/ui/BaseWidget.h"

namespace ZEP::veldra::ui {
class CInputTextWidget;
class CTextWidget;
}  // namespace ZEP::veldra::ui
class CEditorTile;
struct MahjongLevel;

class CEditorPanel : public ZEP::veldra::ui::CBaseWidget {
 public:
  static constexpr const char* kLayoutFile = "xml/screens/mahjong/editor/panel_toolbar.xml";
  static constexpr int kPreviewHolder = 101;
  static constexpr int kMarkArea = 200;
  static constexpr int kSaveButton = 201;
  static constexpr int kLoadButton = 202;
  static constexpr int kClearButton = 203;
  static constexpr int kShownFloorsLabel = 401;
  static constexpr int kUsedFloorsLabel = 402;
  static constexpr int kTileCountLabel = 403;
  static constexpr int kGoldCountLabel = 404;
  static constexpr int kPackField = 405;
  static constexpr int kLevelField = 406;
  static constexpr int kDistanceField = 407;
  static constexpr int kMinStepField = 408;
  static constexpr int kMaxStepField = 409;
  static constexpr int kMaxDistance = 500;

  void Init() override;

  // The fields as numbers: -1 for an empty pack, level or step field, 0 for an empty distance.
  // A text that is not a decimal number reads as an empty field.
  int GetPack() const;
  int GetLevel() const;
  int GetDistance() const;
  int GetMinStepTask() const;
  int GetMaxStepTask() const;
  // Shows the distance clamped to 0-500.
  void SetDistance(int distance);
  // The fields of a level just loaded; the pack and level only when neither is -1.
  void ShowLevel(int pack, int level, const MahjongLevel& file);
  void ShowCounters(int shownFloors, int usedFloors, int tiles, int gold);
  // The tile count as its label shows it (0 when empty).
  int GetShownTileCount() const;

  CEditorTile* GetPreviewTile() const { return Preview; }
  ZEP::veldra::ui::CInputTextWidget* GetField(int tag) const;
  void SetFieldText(int tag, const std::wstring& text);
  // True while one of the level's fields has the keyboard.
  bool IsTyping() const;

  // A field's text as a non-negative decimal number, -1 when it is empty or not a number.
  static int ParseField(const std::wstring& text);

 private:
  ZEP::veldra::ui::ReturnCodes OnEvent(ZEP::veldra::ui::CBaseWidget_EventType type,
                                       const ZEP::veldra::ui::CBaseWidget_EventData& data);
  void OnDistanceChanged();
  void SetLabel(int tag, int value);
  int ReadField(int tag) const;

  CEditorTile* Preview = nullptr;
  ZEP::veldra::ui::CBaseWidget* MarkArea = nullptr;
};

CEditorPanel* CreateEditorPanel();
