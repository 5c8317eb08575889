/*
 * Gives each editor tile its base parts, a cell and two flags whose combination picks the bone's
 * tint.
 */
#include "mahjong/editor/EditorTile.h"

#include "ZEP/Color.h"
#include "ZEP/ui/WidgetRegistry.h"

CEditorTile* CreateEditorTile() { return ZEP::veldra::ui::CreateWidget<CEditorTile>(); }

void CEditorTile::Setup(int tileSet) {
  CreateParts(tileSet);
  // Cell and flags are reset, so a second Setup leaves no earlier state behind.
  Cell = BoardCell();
  Preview = false;
  Invalid = false;
  if (tileSet != 1) SetScaleF(kScale, kScale, kScale);
  ApplyTint();
}

void CEditorTile::SetPreview(bool preview) {
  Preview = preview;
  ApplyTint();
}

void CEditorTile::SetInvalid(bool invalid) {
  Invalid = invalid;
  ApplyTint();
}

void CEditorTile::ApplyTint() {
  // Without a bone only the flags change.
  if (!Bone) return;
  const uint32_t tint = Invalid ? kInvalidColor : Preview ? kPreviewColor : kNormalColor;
  Bone->SetColor(ZEP::Color(tint));
}
