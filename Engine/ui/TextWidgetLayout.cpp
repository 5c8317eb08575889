// The layout of a text widget: colour runs, glyph codes, the three ways of adding up widths,
// line breaking and the placing of glyph images.
#include <algorithm>
#include <climits>

#include "ZEP/Application.h"
#include "ZEP/Atlas.h"
#include "ZEP/Localization.h"
#include "ZEP/SaturatedMath.h"
#include "ZEP/ui/ImageWidget.h"
#include "ZEP/ui/TextFormat.h"
#include "ZEP/ui/TextWidget.h"
#include "ZEP/ui/WidgetLayout.h"
#include "ZEP/ui/WidgetRegistry.h"

namespace ZEP::veldra::ui {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

bool IsLineBreakCode(int code) { return code == TextGlyphCode_LineBreak; }

// Pens, widths and heights are whole pixels added up over a text of any length: the sums
// saturate (ZEP::SaturatedAdd). Metrics are held to +-kMaxFontMetric where they are read, so only
// an absurdly long text comes near the ends of the int range.
using ZEP::SaturatedAdd;

// A float pen position truncated to a whole pixel, as the layout has always done, saturated.
int TruncatePen(float value) { return std::clamp(TruncateToInt(value), -INT_MAX, INT_MAX); }

}  // namespace

TextColorRuns ParseTextColorRuns(const std::wstring& text) { return ExtractColorRuns(text); }

const FontGlyph* CTextWidget::GlyphOf(int code) const {
  // Codes are indices into the font's list as it was at the last layout; a font read again
  // since then may have fewer glyphs.
  if (code < 0 || code >= TextGlyphCode_Space || Font == nullptr) return nullptr;
  if (static_cast<std::size_t>(code) >= Font->Glyphs.size()) return nullptr;
  return &Font->Glyphs[static_cast<std::size_t>(code)];
}

void CTextWidget::FillGlyphCodes() {
  const std::vector<bool> hidden = FindHiddenCharacters(ShownText);
  GlyphCodes.resize(ShownText.size());
  for (std::size_t i = 0; i < ShownText.size(); ++i) {
    const wchar_t c = ShownText[i];
    if (hidden[i])
      GlyphCodes[i] = TextGlyphCode_Hidden;
    else if (c == L' ')
      GlyphCodes[i] = TextGlyphCode_Space;
    else if (c == L'\n')
      GlyphCodes[i] = TextGlyphCode_LineBreak;
    else
      // Glyph codes are 16-bit; a character beyond them finds no glyph.
      GlyphCodes[i] = Font != nullptr ? Font->FindGlyph(static_cast<int>(c)) : TextGlyphCode_Missing;
  }
}

float CTextWidget::MeasureLine(std::size_t from, std::size_t to) const {
  to = std::min(to, GlyphCodes.size());
  float width = 0.0f;
  float widest = 0.0f;
  int previous = -1;
  for (std::size_t i = from; i < to; ++i) {
    const int code = GlyphCodes[i];
    if (const FontGlyph* glyph = GlyphOf(code)) {
      width += static_cast<float>(glyph->XOffset) + static_cast<float>(glyph->XAdvance) + LetterSpacing;
      if (previous >= 0) width += static_cast<float>(Font->GetKerning(previous, glyph->Id));
      previous = glyph->Id;
    } else if (code == TextGlyphCode_Space || code == TextGlyphCode_Hidden) {
      width += static_cast<float>(SpaceSize);
    } else if (IsLineBreakCode(code)) {
      widest = std::max(widest, width);
      width = 0.0f;
      previous = -1;
    }
  }
  return std::max(widest, width);
}

void CTextWidget::BreakLines(std::vector<TextLine>& lines) const {
  lines.clear();
  const std::size_t count = GlyphCodes.size();
  std::size_t start = 0;
  if (MaxWidth <= 0.0f) {
    for (std::size_t i = 0; i < count; ++i) {
      if (!IsLineBreakCode(GlyphCodes[i])) continue;
      lines.push_back(TextLine{start, i});
      start = i + 1;
    }
    lines.push_back(TextLine{start, count});
    return;
  }

  const bool anywhere = g_Application != nullptr && g_Application->Localization.IsAsianLocale();
  std::size_t lastSpace = kNone;  // the last space of the line being built
  std::size_t guard = kNone;
  int wrapWidth = 0;
  std::size_t i = 0;
  while (i < count) {
    const int code = GlyphCodes[i];
    if (IsLineBreakCode(code)) {
      lines.push_back(TextLine{start, i});
      start = i + 1;
      lastSpace = kNone;
      wrapWidth = 0;
      ++i;
      continue;
    }
    // The wrap width: no kerning, and each glyph's sum truncated as it goes.
    if (const FontGlyph* glyph = GlyphOf(code)) {
      wrapWidth = TruncatePen(static_cast<float>(glyph->XOffset) + static_cast<float>(glyph->XAdvance) +
                              LetterSpacing + static_cast<float>(wrapWidth));
    } else if (code == TextGlyphCode_Space) {
      wrapWidth = SaturatedAdd(wrapWidth, SpaceSize);
    }

    const bool isSpace = code == TextGlyphCode_Space;
    const bool checked = anywhere || isSpace || i + 1 == count;
    if (checked && static_cast<float>(wrapWidth) >= MaxWidth) {
      if (anywhere) {
        // The line ends before this character, which begins the next one and is counted there.
        // A line always keeps its first character, however wide, so the walk moves on.
        if (i > start) {
          lines.push_back(TextLine{start, i});
          start = i;
          lastSpace = kNone;
          wrapWidth = 0;
          continue;
        }
      } else if (i == guard) {
        guard = i + 1;
      } else {
        guard = i;
        if (lastSpace != kNone) {
          // The last word moves to the next line: the walk resumes after the space.
          lines.push_back(TextLine{start, lastSpace});
          start = lastSpace + 1;
          i = start;
          lastSpace = kNone;
          wrapWidth = 0;
          continue;
        }
        if (isSpace) {
          lines.push_back(TextLine{start, i});
          start = i + 1;
          wrapWidth = 0;
          ++i;
          continue;
        }
      }
    }
    if (isSpace) lastSpace = i;
    ++i;
  }
  lines.push_back(TextLine{start, count});
}

bool CTextWidget::LineOrigin(int w, int sum, int& x, int& y) const {
  const int kind = LaidOutHotSpot;
  if (kind < HS_UL || kind > HS_DR) return false;
  switch (kind % 3) {
    case 0: x = 0; break;
    case 1: x = kind == HS_MD ? TruncatePen(static_cast<float>(-w) * 0.5f) : -(w / 2); break;
    default: x = -w; break;
  }
  y = kind <= HS_UR ? sum : SaturatedAdd(sum, -HalfSize);
  return true;
}

CBaseWidget* CTextWidget::NextGlyphImage(bool& isNew) {
  const std::vector<CBaseWidget*>& children = Holder->GetChildren();
  const std::size_t index = static_cast<std::size_t>(UsedGlyphs);
  ++UsedGlyphs;
  if (index < children.size()) {
    isNew = false;
    children[index]->SetVisible(true);
    return children[index];
  }
  isNew = true;
  CImageWidget* image = CreateWidget<CImageWidget>();
  if (image != nullptr) image->SetTransformLocked(true);
  return image;
}

void CTextWidget::PlaceGlyphs(const TextLine& line, int x, int y) {
  int pen = x;
  int previous = -1;
  for (std::size_t i = line.Begin; i < line.End; ++i) {
    const int code = GlyphCodes[i];
    if (code == TextGlyphCode_Space) {
      pen = SaturatedAdd(SaturatedAdd(TruncatePen(LetterSpacing), SpaceSize), pen);
      continue;
    }
    const FontGlyph* found = GlyphOf(code);
    if (found == nullptr) continue;
    const FontGlyph& glyph = *found;
    bool isNew = false;
    CBaseWidget* widget = NextGlyphImage(isNew);
    if (widget == nullptr) {
      --UsedGlyphs;
      continue;
    }
    // Only glyph images are ever children of the holder.
    CImageWidget* image = static_cast<CImageWidget*>(widget);

    // A run colour replaces the text's colour; any other glyph shows the text's colour through
    // the holder. Set before a new image is added, so that it joins with exactly this colour.
    auto run = ColorRuns.find(static_cast<int>(i));
    if (run != ColorRuns.end()) {
      image->SetIgnoreParentColor(true);
      image->SetColor(run->second, true);
    } else {
      image->SetIgnoreParentColor(false);
      image->SetColor(Color(0xFFFFFFFFu), true);
    }

    const int tag = static_cast<int>(glyph.Id) - kGlyphTagOffset;
    if (isNew || image->GetTag() != tag) {
      image->SetTextureResource(Texture);
      image->SetUVRect(UVRect{glyph.Left, glyph.Top, glyph.Right, glyph.Bottom});
      image->SetMeshDirty(true);
      image->SetSize(Vector(glyph.Width, glyph.Height, 0.0f));
      image->SetHotSpot(HS_UL);
      image->SetTag(tag);
    }
    const int kerning = previous >= 0 ? Font->GetKerning(previous, glyph.Id) : 0;
    image->SetPosition(Vector(static_cast<float>(SaturatedAdd(pen, kerning)),
                              static_cast<float>(SaturatedAdd(y, glyph.YOffset)), 0.0f));
    if (isNew) Holder->AddChild(image);
    pen = TruncatePen(static_cast<float>(glyph.XOffset) + static_cast<float>(glyph.XAdvance) + LetterSpacing +
                      static_cast<float>(pen) + static_cast<float>(kerning));
    previous = glyph.Id;
  }
}

void CTextWidget::LayOut() {
  if (!HasGlyphs()) return;
  AttachHolder();
  if (Holder == nullptr) return;
  LayoutPending = false;
  LaidOutHotSpot = GetHotSpot();

  Holder->SetPosition(Vector(0.0f, 0.0f, 0.0f));
  UsedGlyphs = 0;
  CustomShift = 0.0f;
  FillGlyphCodes();
  BreakLines(Lines);

  const int kind = LaidOutHotSpot;
  const bool topRow = kind == HS_UL || kind == HS_MU || kind == HS_UR;
  int widest = 0;
  int sum = 0;
  int blockHeight = 0;
  for (std::size_t k = 0; k < Lines.size(); ++k) {
    const TextLine& line = Lines[k];
    const int w = TruncatePen(MeasureLine(line.Begin, line.End));
    int x = 0;
    int y = 0;
    if (LineOrigin(w, sum, x, y)) PlaceGlyphs(line, x, y);
    widest = std::max(widest, w);
    if (k + 1 == Lines.size()) break;
    sum = SaturatedAdd(sum, LineHeight);
    blockHeight = SaturatedAdd(blockHeight, LineHeight);
    CustomShift = topRow ? 0.0f : CustomShift - static_cast<float>(LineHeight) * 0.5f;
  }
  const int total = SaturatedAdd(HalfSize, blockHeight);  // T: half the font size and the lines above the last

  switch (kind) {
    case HS_UL:
    case HS_MU:
    case HS_UR:
      Holder->SetAnchor(kind);
      Holder->UpdateAnchor();
      break;
    case HS_ML:
    case HS_MID:
    case HS_MR:
      Holder->SetAnchor(kind);
      Holder->SetPosition(Vector(0.0f, static_cast<float>(-(total / 2)), 0.0f));
      break;
    case HS_DL:
      Holder->SetPosition(Vector(static_cast<float>(-(widest / 2)), static_cast<float>(-(total / 2)), 0.0f));
      break;
    case HS_MD:
      Holder->SetPosition(Vector(0.0f, static_cast<float>(-(total / 2)), 0.0f));
      break;
    case HS_DR:
      Holder->SetPosition(Vector(static_cast<float>(widest / 2), static_cast<float>(-(total / 2)), 0.0f));
      break;
    default:
      Holder->SetPosition(Vector(0.0f, CustomShift, 0.0f));
      break;
  }

  SetSize(Vector(static_cast<float>(widest), static_cast<float>(HalfSize) + static_cast<float>(total), 0.0f));
  if (FitWidth > 0.0f) ApplyFitWidth();

  const std::vector<CBaseWidget*>& children = Holder->GetChildren();
  for (std::size_t k = static_cast<std::size_t>(UsedGlyphs); k < children.size(); ++k) children[k]->SetVisible(false);
}

}  // namespace ZEP::veldra::ui
