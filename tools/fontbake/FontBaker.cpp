#include "FontBaker.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "CharacterSet.h"
#include "FontDescriptor.h"
#include "GlyphPacker.h"
#include "GlyphRasterizer.h"
#include "PngFile.h"

namespace ZEP::fontbake {

namespace {

struct BakedGlyph {
  uint32_t Code = 0;
  RgbaImage Image;
  int Advance = 0;
};

std::string FileName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool CollectCharacters(const BakeOptions& options, CCharacterSet& set, std::string* error) {
  set.AddBasics();
  for (const std::string& text : options.Characters) set.AddText(text);
  for (const std::string& path : options.CharacterFiles)
    if (!set.AddTextFile(path, error)) return false;
  for (const std::string& path : options.CharacterXmlFiles)
    if (!set.AddXmlTexts(path, error)) return false;
  return true;
}

// The layers of one glyph, bottom first: shadow, outline, fill.
std::vector<GlyphLayer> StyleLayers(const BakeOptions& options, const GlyphShapes& shapes) {
  std::vector<GlyphLayer> layers;
  const CoverageMap& silhouette = options.OutlineWidth > 0 ? shapes.Outline : shapes.Fill;
  if (options.Shadow)
    layers.push_back({Softened(Shifted(silhouette, options.ShadowX, options.ShadowY), options.Soften),
                      options.ShadowColor});
  if (options.OutlineWidth > 0) layers.push_back({Softened(shapes.Outline, options.Soften), options.OutlineColor});
  layers.push_back({shapes.Fill, options.Color});
  return layers;
}

// The colour of the texture's transparent pixels: that of the bottom layer, as in ComposeLayers.
ArgbColor BackgroundColor(const BakeOptions& options) {
  if (options.Shadow) return options.ShadowColor;
  if (options.OutlineWidth > 0) return options.OutlineColor;
  return options.Color;
}

// The text layout draws a glyph's picture at the pen, not moved by the glyph's offset, so a glyph
// whose ink begins right of its origin gets transparent columns in front up to the origin.
RgbaImage StartAtPen(const RgbaImage& image, const ArgbColor& background) {
  if (image.Left <= 0 || image.Width <= 0 || image.Height <= 0) return image;
  RgbaImage padded;
  padded.Left = 0;
  padded.Top = image.Top;
  padded.Width = image.Width + image.Left;
  padded.Height = image.Height;
  padded.Pixels.resize(static_cast<size_t>(padded.Width) * padded.Height * 4);
  for (int row = 0; row < padded.Height; ++row) {
    uint8_t* target = &padded.Pixels[static_cast<size_t>(row) * padded.Width * 4];
    for (int column = 0; column < image.Left; ++column) {
      target[column * 4] = background.R;
      target[column * 4 + 1] = background.G;
      target[column * 4 + 2] = background.B;
      target[column * 4 + 3] = 0;
    }
    const uint8_t* source = &image.Pixels[static_cast<size_t>(row) * image.Width * 4];
    std::copy(source, source + static_cast<size_t>(image.Width) * 4, target + image.Left * 4);
  }
  return padded;
}

void Blit(const RgbaImage& image, int x, int y, int textureWidth, std::vector<uint8_t>& texture) {
  for (int row = 0; row < image.Height; ++row) {
    const uint8_t* source = &image.Pixels[static_cast<size_t>(row) * image.Width * 4];
    uint8_t* target = &texture[(static_cast<size_t>(y + row) * textureWidth + x) * 4];
    std::copy(source, source + static_cast<size_t>(image.Width) * 4, target);
  }
}

}  // namespace

bool BakeFont(const BakeOptions& options, BakeSummary& summary, std::string* error) {
  summary = BakeSummary();
  CCharacterSet characters;
  if (!CollectCharacters(options, characters, error)) return false;
  for (uint32_t code : characters.Dropped()) summary.Missing.push_back(code);

  CGlyphRasterizer rasterizer;
  if (!rasterizer.Open(options.FontPath, options.PixelSize, options.OutlineWidth, error)) return false;

  std::vector<BakedGlyph> glyphs;
  for (uint32_t code : characters.Codes()) {
    if (!rasterizer.HasGlyph(code)) {
      summary.Missing.push_back(code);
      continue;
    }
    GlyphShapes shapes;
    if (!rasterizer.Render(code, shapes, error)) return false;
    BakedGlyph glyph;
    glyph.Code = code;
    glyph.Image = StartAtPen(ComposeLayers(StyleLayers(options, shapes)), BackgroundColor(options));
    // The layout draws the picture at the pen, so the glyph's origin lies -Left right of the pen;
    // moving the pen on by the advance from the origin keeps the next glyph where it belongs, and
    // a glyph that reaches left of its origin gets that much room before it.
    glyph.Advance = shapes.Advance - glyph.Image.Left;
    glyphs.push_back(std::move(glyph));
  }

  std::vector<PackedRect> rects(glyphs.size());
  for (size_t i = 0; i < glyphs.size(); ++i) {
    rects[i].Width = glyphs[i].Image.Width;
    rects[i].Height = glyphs[i].Image.Height;
  }
  int width = 0, height = 0;
  if (!PackRects(rects, options.MaxTextureSize, width, height)) {
    *error = "the glyphs do not fit in a texture of " + std::to_string(options.MaxTextureSize) + " x " +
             std::to_string(options.MaxTextureSize) + " pixels";
    return false;
  }

  const ArgbColor background = BackgroundColor(options);
  std::vector<uint8_t> texture(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < texture.size(); i += 4) {
    texture[i] = background.R;
    texture[i + 1] = background.G;
    texture[i + 2] = background.B;
    texture[i + 3] = 0;
  }

  FontDescriptor descriptor;
  descriptor.Face = rasterizer.FamilyName();
  descriptor.Size = options.PixelSize;
  descriptor.Bold = rasterizer.IsBold();
  descriptor.Italic = rasterizer.IsItalic();
  descriptor.Outline = options.OutlineWidth;
  // The text layout centres a line three quarters of the size below the line's top, so the
  // baseline goes where the capital letters are centred on that point.
  descriptor.Base = static_cast<int>(std::lround(0.75 * options.PixelSize + rasterizer.CapHeight() / 2.0));
  descriptor.LineHeight = rasterizer.LineSpacing() + options.OutlineWidth;
  descriptor.ScaleW = width;
  descriptor.ScaleH = height;
  descriptor.LetterSpacing = options.LetterSpacing;
  descriptor.PageFile = FileName(options.PngPath);

  for (size_t i = 0; i < glyphs.size(); ++i) {
    const BakedGlyph& glyph = glyphs[i];
    DescriptorGlyph entry;
    entry.Code = glyph.Code;
    if (glyph.Image.Width > 0 && glyph.Image.Height > 0) {
      Blit(glyph.Image, rects[i].X, rects[i].Y, width, texture);
      entry.X = rects[i].X;
      entry.Y = rects[i].Y;
      entry.Width = glyph.Image.Width;
      entry.Height = glyph.Image.Height;
      entry.YOffset = descriptor.Base + glyph.Image.Top;
    }
    entry.XAdvance = glyph.Advance;
    descriptor.Glyphs.push_back(entry);
  }

  if (rasterizer.HasKerning())
    for (const BakedGlyph& first : glyphs)
      for (const BakedGlyph& second : glyphs) {
        const int amount = rasterizer.Kerning(first.Code, second.Code);
        if (amount != 0) descriptor.Kernings.push_back({first.Code, second.Code, amount});
      }

  tools::RgbaImage page;
  page.Width = width;
  page.Height = height;
  page.Pixels = std::move(texture);
  if (!tools::WritePng(options.PngPath, page, *error)) return false;
  if (!WriteDescriptor(options.DescriptorPath, descriptor, error)) return false;
  summary.Glyphs = descriptor.Glyphs.size();
  summary.Kernings = descriptor.Kernings.size();
  summary.TextureWidth = width;
  summary.TextureHeight = height;
  return true;
}

}  // namespace ZEP::fontbake
