#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pugi { class xml_node; }

namespace ZEP {

// One glyph of a bitmap font: its metrics in pixels and its rectangle in the glyph texture.
struct FontGlyph {
  int XOffset = 0;
  int YOffset = 0;
  int XAdvance = 0;
  // Texture coordinates: pixels divided by the texture size.
  float Left = 0.0f;
  float Top = 0.0f;
  float Right = 0.0f;
  float Bottom = 0.0f;
  uint16_t Id = 0;  // character code
  int Index = 0;    // position in the sorted glyph list
  float Width = 0.0f;
  float Height = 0.0f;
};

// The amount a pair of characters moves closer together (negative) or apart.
struct KerningPair {
  int Second = 0;
  int Amount = 0;
};

// A bitmap font read from its descriptor; the glyph texture is loaded by whoever draws it.
class CFont {
 public:
  // The index of the first glyph with that code in the sorted list, or -1.
  int FindGlyph(int code) const;
  // The kerning amount of the pair, 0 when the font has none for it.
  int GetKerning(int first, int second) const;

  std::vector<FontGlyph> Glyphs;  // sorted by code, equal codes in descriptor order
  int CharsCount = 0;
  int KerningsCount = 0;
  // First code -> its pairs, stably sorted by the second code (so that the descriptor's first pair
  // of two with the same codes is the one found).
  std::map<int, std::vector<KerningPair>> Kerning;
  float LetterSpacing = 0.0f;
  int HalfSize = 0;
  int SpaceAdvance = 8;
  int LineHeight = 0;
  std::string TexturePath;
};

// The largest size, offset, advance, kerning amount, line height or letter spacing in pixels that
// a font or a text layout may give (either sign): far beyond any real font, and small enough that
// the layout's sums over a line stay far inside the int range.
constexpr int kMaxFontMetric = 4096;

// A metric within +-kMaxFontMetric, truncated toward zero; 0 for a value that is not a number.
// `clamped`, when given, is set when the value had to change.
int ClampFontMetric(double value, bool* clamped = nullptr);
// The same for a fractional metric (letter spacing), kept fractional.
float ClampFontSpacing(double value, bool* clamped = nullptr);
// A metric read from `source` (a descriptor or a layout path, for the notice) for `metric`: the
// clamped value, with a notice when it was outside the range.
int ReadFontMetric(double value, const char* metric, const std::string& source);
float ReadFontSpacing(double value, const char* metric, const std::string& source);

// Reads every "font" element of the font list into the application's fonts map; a name that is
// already there gets the new font in the same record. False when the list could not be read.
bool LoadFonts(const std::string& path);
// Reads the descriptor that one "font" element of the list names ("name", "descPath",
// "texturePath") and stores the font under its name. A missing descriptor gives a font without
// glyphs. False when the descriptor could not be read.
bool LoadFontDescriptor(const pugi::xml_node& font);
// Deletes every font of the map and empties it.
void ClearFonts(std::map<std::string, CFont*>& fonts);

}  // namespace ZEP
