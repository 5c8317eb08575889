#pragma once
// The kerning of character pairs as a text shaper applies it: HarfBuzz shapes each pair over the
// FreeType face the glyphs are drawn from, so the font's GPOS pair adjustments and its legacy
// "kern" table count alike, exactly as they would in running text.
#include <cstdint>
#include <string>

typedef struct FT_FaceRec_* FT_Face;
typedef struct hb_font_t hb_font_t;
typedef struct hb_buffer_t hb_buffer_t;

namespace ZEP::fontbake {

class CShapedKerning {
 public:
  CShapedKerning() = default;
  ~CShapedKerning();
  CShapedKerning(const CShapedKerning&) = delete;
  CShapedKerning& operator=(const CShapedKerning&) = delete;

  // Shapes over the face at its current pixel size, loading glyphs with the given FreeType load
  // flags (those the glyphs are drawn with, so that advances agree). The face must outlive this.
  bool Open(FT_Face face, int32_t loadFlags, std::string* error);

  // How much closer (negative) or farther the second character's origin stands from the first's
  // than the first's own advance, in pixels; 0 for a pair the shaper does not keep as two glyphs.
  double Kerning(uint32_t first, uint32_t second) const;

 private:
  // Shapes the characters into the buffer; the number of glyphs they gave.
  unsigned Shape(const uint32_t* codes, unsigned length) const;

  hb_font_t* Font = nullptr;
  hb_buffer_t* Buffer = nullptr;
};

}  // namespace ZEP::fontbake
