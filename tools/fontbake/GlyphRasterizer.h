#pragma once
// Draws the coverage of glyphs of one font file at one pixel size with FreeType, and answers the
// font's metrics at that size.
#include <cstdint>
#include <string>

#include "GlyphLayers.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct FT_StrokerRec_* FT_Stroker;

namespace ZEP::fontbake {

// One glyph's filled shape, and its shape widened by the outline width when one is asked for.
struct GlyphShapes {
  CoverageMap Fill;
  CoverageMap Outline;  // empty without an outline
  int Advance = 0;      // pen advance in whole pixels
};

class CGlyphRasterizer {
 public:
  CGlyphRasterizer() = default;
  ~CGlyphRasterizer();
  CGlyphRasterizer(const CGlyphRasterizer&) = delete;
  CGlyphRasterizer& operator=(const CGlyphRasterizer&) = delete;

  // Opens the font file (its first face) at the pixel size; outlineWidth 0 draws no outline.
  bool Open(const std::string& path, int pixelSize, int outlineWidth, std::string* error);

  bool HasGlyph(uint32_t code) const;
  bool Render(uint32_t code, GlyphShapes& shapes, std::string* error) const;

  // The open face, at the pixel size, and the load flags its glyphs are drawn with: a shaper
  // that reads the face's kerning uses both, so that its advances are the drawn ones.
  FT_Face FaceHandle() const { return Face; }
  static int32_t LoadFlags();

  // Distance between baselines of two lines, in whole pixels.
  int LineSpacing() const;
  // Height of the capital letters above the baseline ("H", or most of the ascender without it).
  int CapHeight() const;
  std::string FamilyName() const;
  bool IsBold() const;
  bool IsItalic() const;

 private:
  FT_Library Library = nullptr;
  FT_Face Face = nullptr;
  FT_Stroker Stroker = nullptr;
};

}  // namespace ZEP::fontbake
