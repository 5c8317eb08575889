#pragma once
// The descriptor of a baked font, written as the engine's font reader takes it: a "font" element
// whose children are "info", "common" (read as the second element), "pages", "chars" and
// "kernings".
#include <cstdint>
#include <string>
#include <vector>

namespace ZEP::fontbake {

struct DescriptorGlyph {
  uint32_t Code = 0;
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  // The text layout draws the picture at the pen and then moves the pen by XOffset + XAdvance.
  // XOffset is where the picture begins from the glyph's place, as a bitmap font has it: 0, or
  // less for a glyph whose ink reaches left of its origin; the kerning pairs that end in such a
  // glyph draw it there, and XAdvance moves the pen on from the picture.
  int XOffset = 0;
  int YOffset = 0;  // from the top of the line to the top of the picture
  int XAdvance = 0;
};

struct DescriptorKerning {
  uint32_t First = 0;
  uint32_t Second = 0;
  int Amount = 0;
};

struct FontDescriptor {
  std::string Face;
  int Size = 0;  // pixel size; the reader centres text vertically by half of it
  bool Bold = false;
  bool Italic = false;
  int Outline = 0;
  int LineHeight = 0;
  int Base = 0;  // from the top of the line to the baseline
  int ScaleW = 0;
  int ScaleH = 0;
  float LetterSpacing = 0.0f;
  std::string PageFile;
  std::vector<DescriptorGlyph> Glyphs;       // by code
  std::vector<DescriptorKerning> Kernings;   // by first, then second code
};

// The descriptor as XML text (UTF-8, numbers in the "C" form).
std::string FormatDescriptor(const FontDescriptor& descriptor);
bool WriteDescriptor(const std::string& path, const FontDescriptor& descriptor, std::string* error);

}  // namespace ZEP::fontbake
