#include "ZEP/ui/TextWidget.h"

#include <cmath>

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "ZEP/ui/TextFit.h"
#include "ZEP/ui/WidgetLayout.h"
#include "ZEP/ui/WidgetRegistry.h"

namespace ZEP::veldra::ui {

CFont* FindFontByName(const std::string& name) {
  if (g_Application == nullptr) return nullptr;
  auto found = g_Application->Fonts.find(name);
  if (found == g_Application->Fonts.end() || found->second == nullptr) {
    PrintError("Font \"%s\" is not in the fonts list, its texts show nothing", name.c_str());
    return nullptr;
  }
  return found->second;
}

CTextWidget::~CTextWidget() {
  ReleaseFontTexture();
  // A holder that never became a child (no font with glyphs was ever set) is not reached by the
  // deletion of this widget's children, and would stay in the registry for good.
  if (CBaseWidget* holder = GetGlyphHolder()) {
    if (holder->GetParent() == nullptr) holder->Destroy();
  }
}

void CTextWidget::Init() {
  SourceText.clear();
  ShownText.clear();
  Font = nullptr;
  TextureName.clear();
  Texture = nullptr;
  LetterSpacing = 0.0f;
  HalfSize = 10;
  SpaceSize = 8;
  LineHeight = 22;
  MaxWidth = 0.0f;
  // A fit set before goes, and with it its shrink: the widget shows at the scale given.
  SetFitWidth(0.0f);
  UsedGlyphs = 0;
  LaidOutHotSpot = GetHotSpot();
  CustomShift = 0.0f;
  LayoutPending = false;
  MakeHolder();
}

void CTextWidget::MakeHolder() {
  CBaseWidget* holder = CreateWidget<CBaseWidget>();
  Holder = holder;
  HolderSerial = holder != nullptr ? holder->GetSerial() : 0;
  if (holder == nullptr) return;
  holder->SetCascadeColorChange(true);
  holder->SetTransformLocked(true);
  // Every glyph image has layer 0, so keeping them sorted by layer would only cost time.
  holder->SetChildrenSortMode(0);
  ApplyColorToHolder();
}

CBaseWidget* CTextWidget::GetGlyphHolder() const {
  // The holder is an ordinary child: code that empties this widget's children destroys it.
  if (Holder == nullptr || !CBaseWidget::Exists(Holder, HolderSerial) || Holder->IsDestroyed()) return nullptr;
  return Holder;
}

void CTextWidget::AttachHolder() {
  if (GetGlyphHolder() == nullptr) {
    MakeHolder();
    UsedGlyphs = 0;
  }
  if (Holder != nullptr && Holder->GetParent() == nullptr) AddChild(Holder);
}

void CTextWidget::ApplyColorToHolder() {
  if (GetGlyphHolder() == nullptr) return;
  // Only the red, green and blue: the opacity reaches the holder through the ordinary cascade,
  // and giving it the alpha as well would apply it twice.
  Color color = GetColor();
  color.SetA(255);
  Holder->SetColor(color, true);
}

void CTextWidget::OnColorChanged() { ApplyColorToHolder(); }

void CTextWidget::OnHotSpotChanged() {
  if (GetHotSpot() == LaidOutHotSpot) return;
  LaidOutHotSpot = GetHotSpot();
  // The shown text has no colour tags left, so a coloured text loses its runs here.
  if (HasGlyphs()) SetText(ShownText);
}

void CTextWidget::ReleaseFontTexture() {
  if (Texture != nullptr) {
    Texture->Release();
    Texture = nullptr;
  }
}

void CTextWidget::TakeFont(const CFont* font) {
  // The glyph images of another font would keep its texture and texture coordinates.
  if (font != Font) {
    if (CBaseWidget* holder = GetGlyphHolder()) holder->RemoveAllChildren();
    UsedGlyphs = 0;
  }
  Font = font;
  // The new texture is taken before the old one is given back, so that a font sharing it never
  // leaves the cache with no holder in between.
  CTextureResource* texture = nullptr;
  if (font != nullptr) {
    LetterSpacing = font->LetterSpacing;
    HalfSize = font->HalfSize;
    SpaceSize = font->SpaceAdvance;
    LineHeight = font->LineHeight;
    TextureName = font->TexturePath;
    if (!TextureName.empty() && g_Application != nullptr) texture = g_Application->Resources.GetTexture(TextureName);
  } else {
    TextureName.clear();
  }
  ReleaseFontTexture();
  Texture = texture;
}

void CTextWidget::SetFontAndText(const CFont* font, const std::wstring& text) {
  AttachHolder();
  TakeFont(font);
  SourceText = text;
  SetText(text);
}

void CTextWidget::SetFont(const CFont* font) {
  if (CBaseWidget* holder = GetGlyphHolder()) holder->RemoveAllChildren();
  UsedGlyphs = 0;
  TakeFont(font);
  if (!HasGlyphs()) {
    LayoutPending = true;
    return;
  }
  AttachHolder();
  if (LayoutPending) {
    // A text set while there was no font: shown now, colour runs and all.
    LayOut();
  } else {
    SetText(ShownText);
  }
}

void CTextWidget::SetText(const std::wstring& text) {
  TextColorRuns parsed = ParseTextColorRuns(text);
  ShownText = std::move(parsed.Text);
  ColorRuns = std::move(parsed.Colors);
  if (!HasGlyphs()) {
    LayoutPending = true;
    return;
  }
  LayOut();
}

void CTextWidget::ReadXmlAttributes(pugi::xml_node node) {
  const pugi::xml_attribute fontAttribute = node.attribute("font");
  const pugi::xml_attribute textAttribute = node.attribute("text");

  std::wstring text = SourceText;
  if (textAttribute) {
    const char* value = textAttribute.value();
    if (value[0] == '#') {
      if (g_Application != nullptr) text = g_Application->Localization.GetText(value + 1);
    } else {
      text = pugi::as_wide(value);
    }
  }
  if (fontAttribute) {
    SetFontAndText(FindFontByName(fontAttribute.value()), text);
  } else if (textAttribute) {
    // A node read over a template keeps the template's font and metrics.
    AttachHolder();
    SourceText = text;
    SetText(text);
  }

  bool metricsChanged = false;
  // The layout's metrics are held to what a font can hold, as the font's own are.
  const std::string source = "text widget layout";
  if (pugi::xml_attribute spacing = node.attribute("letter_spacing")) {
    LetterSpacing = ReadFontSpacing(ParseLayoutFloat(spacing.value()), "letter_spacing", source);
    metricsChanged = true;
  }
  if (pugi::xml_attribute space = node.attribute("space_size")) {
    SpaceSize = ReadFontMetric(ParseLayoutFloat(space.value()), "space_size", source);
    metricsChanged = true;
  }
  if (pugi::xml_attribute height = node.attribute("line_height")) {
    LineHeight = ReadFontMetric(ParseLayoutFloat(height.value()), "line_height", source);
    metricsChanged = true;
  }
  if (pugi::xml_attribute width = node.attribute("max_width")) {
    MaxWidth = ParseLayoutFloat(width.value());
    metricsChanged = true;
  }
  // The source text, not the shown one, so that its colour runs survive the new layout.
  if (metricsChanged) SetText(SourceText);
  if (pugi::xml_attribute width = node.attribute("fit_width")) SetFitWidth(ParseLayoutFloat(width.value()));
}

void CTextWidget::SetFitWidth(float width) {
  FitWidth = width;
  ApplyFitWidth();
}

void CTextWidget::OnScaleChanged() {
  if (Fitting) return;
  GivenScale = GetScale();
  if (FitWidth > 0.0f) ApplyFitWidth();
}

void CTextWidget::ApplyFitWidth() {
  const float given = GivenScale.x;
  const float fitted = FitTextScale(GetSize().x, FitWidth, given);
  // Every axis shrinks alike; the width's axis takes the fitted scale exactly.
  const float shrink = fitted == given ? 1.0f : fitted / given;
  const Vector scale = fitted == given ? GivenScale : Vector(fitted, GivenScale.y * shrink, GivenScale.z * shrink);
  if (scale == GetScale()) return;
  Fitting = true;
  SetScale(scale);
  Fitting = false;
}

}  // namespace ZEP::veldra::ui
