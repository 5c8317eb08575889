#pragma once
// A line or block of text in a bitmap font (Font.h), laid out by the widget itself: one image
// widget per visible glyph under a plain holder child, with letter spacing, kerning, a space
// width, a line height, word wrapping at a maximum width, alignment by the widget's hot spot,
// colour runs "<color:AARRGGBB>...</color>" and hidden stretches between "^" marks. After a
// layout the widget's size is the size of the laid-out block. A text may be given a fit width,
// the widest it is drawn: a block its scale would draw wider is scaled down to it (ZEP/ui/TextFit.h).
// Layout type "text".
//
// Where the members are defined:
//   TextWidget.cpp        fonts, texts, layout attributes, colour and hot-spot changes
//   TextWidgetLayout.cpp  glyph codes, widths, line breaking and the placing of glyph images
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "ZEP/Color.h"
#include "ZEP/Font.h"
#include "ZEP/Localization.h"
#include "ZEP/ResourceManager.h"
#include "ZEP/ui/BaseWidget.h"

namespace ZEP::veldra::ui {

// What one character of the shown text is to the layout: the index of its glyph record in the
// font, or one of these.
enum TextGlyphCode {
  TextGlyphCode_Missing = -1,          // the font has no glyph for it: takes no room
  TextGlyphCode_Space = 10000001,      // U+0020
  TextGlyphCode_LineBreak = 10000002,  // U+000A
  TextGlyphCode_Hidden = 10000003,     // a "^" mark or a character between two marks
};

// A glyph image carries the tag "character code - kGlyphTagOffset", by which a new layout knows
// whether a reused image already shows the right glyph.
constexpr int kGlyphTagOffset = 10000;

// A text with its colour tags taken out and the colour of each character a run covers; the one
// markup rule of the localization (ExtractColorRuns in ZEP/Localization.h).
using TextColorRuns = ColoredText;
TextColorRuns ParseTextColorRuns(const std::wstring& text);

// The font of that name in the application's fonts map, or null with an error when the map has
// none (nothing then shows in a text given it).
CFont* FindFontByName(const std::string& name);

class CTextWidget : public CBaseWidget {
 public:
  CTextWidget() = default;
  // Gives back the reference held on the font texture. The holder and the glyph images go with
  // the widget tree; a holder that is not yet a child is given to Destroy here.
  ~CTextWidget() override;

  // The default metrics, and the holder of the glyph images (colour cascade and transform lock
  // on). The holder becomes a child with the first font and text.
  void Init() override;
  // The holder takes the widget's displayed colour, which passes on to the glyphs without a run.
  void OnColorChanged() override;
  // A new hot-spot kind lays the shown text out again for it (colour runs are not kept).
  void OnHotSpotChanged() override;
  // "font" (a name of the fonts map), "text" ("#key" for a localization key, else UTF-8 text),
  // then "letter_spacing", "space_size", "line_height", "max_width", which replace the font's
  // values; the text is laid out again when any of those four is present. A node read over a
  // template that names no font keeps the template's font, and one that names no text its text.
  // Last "fit_width" (SetFitWidth).
  void ReadXmlAttributes(pugi::xml_node node) override;
  // A scale given to the widget (SetScale, a layout, an action) is the scale it is given; with a
  // fit width the widget is drawn at that scale fitted to it.
  void OnScaleChanged() override;

  // Takes the font's metrics and texture and the text as the source text, then shows the text.
  // A null font, or one without glyphs, keeps the text to show once a font with glyphs is set.
  void SetFontAndText(const CFont* font, const std::wstring& text);
  // Takes the font's metrics and texture, drops the glyph images made with the old one and lays
  // out again the text last set (the shown text without its colour tags).
  void SetFont(const CFont* font);
  // Shows a text; the source text stays as it was. Without glyphs the text is only kept.
  void SetText(const std::wstring& text);
  // The source text: the one given with the font or by the layout, not the one set last, so that
  // callers can fill it as a template again and again.
  std::wstring GetText() const { return SourceText; }
  // The text displayed, colour tags removed.
  const std::wstring& GetShownText() const { return ShownText; }

  // The float width of the shown text's characters [from, to): glyphs with their offset,
  // advance, letter spacing and kerning with the glyph before (across spaces), spaces and hidden
  // characters one space size each; a line break starts a new line and the widest line counts.
  float MeasureLine(std::size_t from, std::size_t to) const;

  const CFont* GetFont() const { return Font; }
  float GetLetterSpacing() const { return LetterSpacing; }
  int GetHalfSize() const { return HalfSize; }
  int GetSpaceSize() const { return SpaceSize; }
  int GetLineHeight() const { return LineHeight; }
  // 0 or less: no wrapping.
  float GetMaxWidth() const { return MaxWidth; }

  // The widest the laid-out block is drawn, in the parent's units (the widget's size times its
  // scale); 0 or less, the default: no limit. After every layout, and when the fit width or the
  // scale given changes, the widget's scale is the scale given (GetGivenScale) while that draws
  // the block no wider, else the given scale shrunk alike on every axis to draw it exactly as wide
  // (FitTextScale). A shorter text grows back toward the scale given, never past it. Wrapping at
  // the maximum width comes first: only a line it cannot break is left to the fit.
  void SetFitWidth(float width);
  float GetFitWidth() const { return FitWidth; }
  // The scale given to the widget, before the fit; GetScale is the scale it is drawn at.
  const Vector& GetGivenScale() const { return GivenScale; }
  const std::string& GetTextureName() const { return TextureName; }
  CTextureResource* GetTexture() const { return Texture; }

  // One code per character of the shown text (TextGlyphCode or a glyph index).
  const std::vector<int>& GetGlyphCodes() const { return GlyphCodes; }
  const std::map<int, Color>& GetColorRuns() const { return ColorRuns; }
  // The parent of the glyph images; the first GetUsedGlyphs() children show the current layout,
  // the rest are hidden for reuse.
  // Null when it has been destroyed from outside (a new one is made with the next text).
  CBaseWidget* GetGlyphHolder() const;
  int GetUsedGlyphs() const { return UsedGlyphs; }
  // The hot-spot kind the current layout was made for.
  int GetLaidOutHotSpot() const { return LaidOutHotSpot; }

 private:
  // A line of the shown text: characters [Begin, End), End excluding the character that ended it.
  struct TextLine {
    std::size_t Begin = 0;
    std::size_t End = 0;
  };

  // Font metrics and texture (TextWidget.cpp).
  void TakeFont(const CFont* font);
  void ReleaseFontTexture();
  bool HasGlyphs() const { return Font != nullptr && !Font->Glyphs.empty(); }
  // A new holder, not yet a child.
  void MakeHolder();
  // Makes the holder a child when it has no parent yet (a new holder when it is gone).
  void AttachHolder();
  // The widget's displayed red, green and blue become the holder's own colour.
  void ApplyColorToHolder();

  // Layout (TextWidgetLayout.cpp).
  void LayOut();
  void FillGlyphCodes();
  // The glyph record of a code, or null for every other code.
  const FontGlyph* GlyphOf(int code) const;
  // The lines of the shown text, by the wrap rules.
  void BreakLines(std::vector<TextLine>& lines) const;
  // The glyph images of one line, from pen x at top y.
  void PlaceGlyphs(const TextLine& line, int x, int y);
  // Where a line of measured width w whose line tops are sum below the first goes.
  bool LineOrigin(int w, int sum, int& x, int& y) const;
  // The next glyph image: a reused child of the holder or a new one.
  CBaseWidget* NextGlyphImage(bool& isNew);
  // The scale given, fitted to the fit width, becomes the widget's scale (TextWidget.cpp).
  void ApplyFitWidth();

  std::wstring SourceText;
  std::wstring ShownText;
  const CFont* Font = nullptr;
  std::string TextureName;
  CTextureResource* Texture = nullptr;
  float LetterSpacing = 0.0f;
  int HalfSize = 10;
  int SpaceSize = 8;
  int LineHeight = 22;
  float MaxWidth = 0.0f;
  float FitWidth = 0.0f;
  Vector GivenScale = Vector(1.0f, 1.0f, 1.0f);
  // The widget's own fitted scale is being set: it is no scale given.
  bool Fitting = false;
  std::vector<int> GlyphCodes;
  std::map<int, Color> ColorRuns;
  CBaseWidget* Holder = nullptr;
  uint64_t HolderSerial = 0;
  // A text was set while there were no glyphs; the next font with glyphs shows it.
  bool LayoutPending = false;
  int UsedGlyphs = 0;
  int LaidOutHotSpot = HS_MID;
  float CustomShift = 0.0f;
  // Scratch list of the lines, kept so that a new layout does not allocate it again.
  std::vector<TextLine> Lines;
};

}  // namespace ZEP::veldra::ui
