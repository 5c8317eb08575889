#include "ShapedKerning.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

namespace ZEP::fontbake {

namespace {

// Substitutions that would join or swap glyphs are off: a baked font draws one picture per
// character, so only the positioning of the two glyphs is wanted.
constexpr unsigned kFeatureCount = 5;

const hb_feature_t* PositioningOnly() {
  static hb_feature_t features[kFeatureCount];
  static const bool parsed = [] {
    const char* const names[kFeatureCount] = {"-liga", "-clig", "-dlig", "-hlig", "-calt"};
    for (unsigned i = 0; i < kFeatureCount; ++i) hb_feature_from_string(names[i], -1, &features[i]);
    return true;
  }();
  (void)parsed;
  return features;
}

}  // namespace

CShapedKerning::~CShapedKerning() {
  if (Buffer) hb_buffer_destroy(Buffer);
  if (Font) hb_font_destroy(Font);
}

bool CShapedKerning::Open(FT_Face face, int32_t loadFlags, std::string* error) {
  Font = hb_ft_font_create_referenced(face);
  Buffer = hb_buffer_create();
  if (Font == nullptr || !hb_buffer_allocation_successful(Buffer)) {
    *error = "HarfBuzz could not open the font for shaping";
    return false;
  }
  hb_ft_font_set_load_flags(Font, loadFlags);
  return true;
}

unsigned CShapedKerning::Shape(const uint32_t* codes, unsigned length) const {
  hb_buffer_clear_contents(Buffer);
  hb_buffer_add_utf32(Buffer, codes, static_cast<int>(length), 0, static_cast<int>(length));
  hb_buffer_guess_segment_properties(Buffer);
  hb_shape(Font, Buffer, PositioningOnly(), kFeatureCount);
  return hb_buffer_get_length(Buffer);
}

double CShapedKerning::Kerning(uint32_t first, uint32_t second) const {
  // The first character's advance on its own, as the shaper sets it (a default-ignorable one,
  // such as the soft hyphen, takes none in running text, and has no kerning either).
  if (Shape(&first, 1) != 1) return 0.0;
  const hb_position_t alone = hb_buffer_get_glyph_positions(Buffer, nullptr)[0].x_advance;
  // Where the second glyph is drawn from the first's origin when the two are shaped together;
  // positions are in 26.6 pixels, as FreeType gives them.
  const uint32_t pair[2] = {first, second};
  if (Shape(pair, 2) != 2) return 0.0;
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(Buffer, nullptr);
  const hb_position_t shaped = positions[0].x_advance + positions[1].x_offset - positions[0].x_offset;
  return (shaped - alone) / 64.0;
}

}  // namespace ZEP::fontbake
