#pragma once
// Bakes one bitmap font: renders the glyphs of a character set in one style, packs them into one
// texture and writes the texture and its descriptor.
#include <string>
#include <vector>

#include "GlyphLayers.h"

namespace ZEP::fontbake {

struct BakeOptions {
  std::string FontPath;
  // A second typeface for the characters the first has no glyph for (none when empty), drawn in
  // the same style with its capitals as tall as the first's.
  std::string FallbackFontPath;
  int PixelSize = 0;
  ArgbColor Color;
  int OutlineWidth = 0;  // 0: no outline
  ArgbColor OutlineColor{255, 0, 0, 0};
  bool Shadow = false;
  int ShadowX = 0;
  int ShadowY = 0;
  ArgbColor ShadowColor{128, 0, 0, 0};
  int Soften = 0;  // blur radius of the outline and the shadow
  float LetterSpacing = 0.0f;
  std::vector<std::string> Characters;  // UTF-8 strings
  std::vector<std::string> CharacterFiles;
  std::vector<std::string> CharacterXmlFiles;
  int MaxTextureSize = 1024;
  std::string PngPath;
  std::string DescriptorPath;
};

// What a bake made, for the tool's report.
struct BakeSummary {
  size_t Glyphs = 0;
  size_t Kernings = 0;
  size_t Cleared = 0;  // pairs set apart beyond the typeface's kerning to keep a rim off a letter
  int TextureWidth = 0;
  int TextureHeight = 0;
  std::vector<uint32_t> Missing;       // asked-for characters neither typeface has a glyph for
  std::vector<uint32_t> FromFallback;  // characters drawn from the fallback typeface
};

bool BakeFont(const BakeOptions& options, BakeSummary& summary, std::string* error);

}  // namespace ZEP::fontbake
