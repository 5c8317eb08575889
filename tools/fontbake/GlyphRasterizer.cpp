/*
 * Wraps one FreeType library, one face and an optional stroker, which Open creates in that order
 * and the destructor frees in reverse. Every other member reads Face, so Open must have succeeded
 * before any of them is called. Render loads a glyph with light hinting and copies it as the fill.
 * When a stroker exists, it also strokes a copy of the outline into a widened border. Both shapes
 * are turned into bitmaps and copied into CoverageMaps with y flipped to grow downwards. The
 * metrics come from the face's size in 26.6 fixed point and are rounded to whole pixels.
 */
#include "GlyphRasterizer.h"

#include "CharacterSet.h"

#include <cmath>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

namespace ZEP::fontbake {

namespace {

// Light hinting keeps the designed shapes and only snaps heights to the pixel grid, which keeps
// small body text crisp without distorting it.
const FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT;

// FreeType 26.6 values hold 64 units a pixel; for example 1000 / 64 = 15.625 gives 16, and lround
// takes halves away from zero, so -32 gives -1.
int RoundPixels(FT_Pos value26_6) { return static_cast<int>(std::lround(value26_6 / 64.0)); }

// Copies an 8-bit grey bitmap (FreeType's y grows upwards from the baseline) into a map.
CoverageMap FromBitmap(const FT_BitmapGlyph glyph) {
  CoverageMap map;
  const FT_Bitmap& bitmap = glyph->bitmap;
  map.Left = glyph->left;
  // FreeType's top counts upwards from the baseline to the first row, so negating it places that
  // row in downward-growing coordinates: top 12 gives Top -12.
  map.Top = -glyph->top;
  map.Width = static_cast<int>(bitmap.width);
  map.Height = static_cast<int>(bitmap.rows);
  map.Alpha.resize(static_cast<size_t>(map.Width) * map.Height);
  for (int row = 0; row < map.Height; ++row) {
    // The pitch is the byte stride of a row and may be larger than the width, so each row starts
    // at row * pitch rather than at row * width.
    const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    for (int column = 0; column < map.Width; ++column)
      map.Alpha[static_cast<size_t>(row) * map.Width + column] = source[column];
  }
  return map;
}

// Renders a glyph object into a map; the glyph is consumed.
bool RenderGlyph(FT_Glyph glyph, CoverageMap& map) {
  // The last argument asks FreeType to destroy the source glyph once it is replaced, so on success
  // `glyph` holds the bitmap glyph; either way the single FT_Done_Glyph frees whatever `glyph`
  // holds.
  if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
    FT_Done_Glyph(glyph);
    return false;
  }
  map = FromBitmap(reinterpret_cast<FT_BitmapGlyph>(glyph));
  FT_Done_Glyph(glyph);
  return true;
}

}  // namespace

CGlyphRasterizer::~CGlyphRasterizer() {
  if (Stroker) FT_Stroker_Done(Stroker);
  if (Face) FT_Done_Face(Face);
  if (Library) FT_Done_FreeType(Library);
}

bool CGlyphRasterizer::Open(const std::string& path, int pixelSize, int outlineWidth,
                            std::string* error) {
  if (FT_Init_FreeType(&Library) != 0) {
    *error = "FreeType could not start";
    return false;
  }
  if (FT_New_Face(Library, path.c_str(), 0, &Face) != 0) {
    *error = "cannot open the font file " + path;
    return false;
  }
  // Only scalable faces are accepted, since only they can be set to any pixel size; a width of 0
  // makes the width follow the height.
  if (!FT_IS_SCALABLE(Face) || FT_Set_Pixel_Sizes(Face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
    *error = "the font " + path + " cannot be scaled to " + std::to_string(pixelSize) + " pixels";
    return false;
  }
  if (FT_Select_Charmap(Face, FT_ENCODING_UNICODE) != 0) {
    *error = "the font " + path + " has no Unicode character map";
    return false;
  }
  if (outlineWidth > 0) {
    if (FT_Stroker_New(Library, &Stroker) != 0) {
      *error = "FreeType could not make a stroker";
      return false;
    }
    // The stroker radius is in 26.6 units, hence the factor 64; round caps and joins keep the
    // border's corners rounded, so the miter limit of 0 plays no part.
    FT_Stroker_Set(Stroker, static_cast<FT_Fixed>(outlineWidth) * 64, FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
  }
  return true;
}

// Index 0 is the face's missing glyph, so any other index means the face maps the code.
bool CGlyphRasterizer::HasGlyph(uint32_t code) const { return FT_Get_Char_Index(Face, code) != 0; }

bool CGlyphRasterizer::Render(uint32_t code, GlyphShapes& shapes, std::string* error) const {
  const std::string name = CodeName(code);
  const FT_UInt index = FT_Get_Char_Index(Face, code);
  // An unmapped code gives index 0, which loads the missing-glyph shape rather than failing.
  if (FT_Load_Glyph(Face, index, kLoadFlags) != 0) {
    *error = "FreeType cannot load the glyph of " + name;
    return false;
  }
  // The reset keeps Outline empty whenever no outline is drawn below.
  shapes = GlyphShapes();
  shapes.Advance = RoundPixels(Face->glyph->metrics.horiAdvance);

  FT_Glyph fill = nullptr;
  // The copy keeps the fill after later loads overwrite Face->glyph, which CapHeight also loads
  // into.
  if (FT_Get_Glyph(Face->glyph, &fill) != 0) {
    *error = "FreeType cannot copy the glyph of " + name;
    return false;
  }
  FT_Glyph outline = nullptr;
  // Only outline glyphs can be stroked, so a bitmap glyph gets no outline even when a stroker
  // exists. inside 0 selects the outer border, and destroy 1 replaces the copy with it.
  if (Stroker && fill->format == FT_GLYPH_FORMAT_OUTLINE) {
    if (FT_Glyph_Copy(fill, &outline) != 0 ||
        FT_Glyph_StrokeBorder(&outline, Stroker, /*inside=*/0, /*destroy=*/1) != 0) {
      FT_Done_Glyph(fill);
      *error = "FreeType cannot outline the glyph of " + name;
      return false;
    }
  }
  // Both glyphs are rendered before either result is checked, and RenderGlyph consumes its glyph
  // on both paths, so neither glyph object is left alive when the other fails.
  const bool filled = RenderGlyph(fill, shapes.Fill);
  const bool outlined = outline == nullptr || RenderGlyph(outline, shapes.Outline);
  if (!filled || !outlined) {
    *error = "FreeType cannot draw the glyph of " + name;
    return false;
  }
  return true;
}

int32_t CGlyphRasterizer::LoadFlags() { return kLoadFlags; }

int CGlyphRasterizer::LineSpacing() const { return RoundPixels(Face->size->metrics.height); }

int CGlyphRasterizer::CapHeight() const {
  const FT_UInt index = FT_Get_Char_Index(Face, 'H');
  if (index != 0 && FT_Load_Glyph(Face, index, kLoadFlags) == 0)
    return RoundPixels(Face->glyph->metrics.horiBearingY);
  // The fallback takes three quarters of the ascender in 26.6 units before rounding: an ascender
  // of 768 (12 px) gives 576, which is 9 px.
  return RoundPixels(Face->size->metrics.ascender * 3 / 4);
}

std::string CGlyphRasterizer::FamilyName() const {
  // The face may carry no family name, and then the result is empty.
  return Face->family_name ? Face->family_name : "";
}

bool CGlyphRasterizer::IsBold() const { return (Face->style_flags & FT_STYLE_FLAG_BOLD) != 0; }

bool CGlyphRasterizer::IsItalic() const { return (Face->style_flags & FT_STYLE_FLAG_ITALIC) != 0; }

}  // namespace ZEP::fontbake
