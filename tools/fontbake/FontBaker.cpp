#include "FontBaker.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "CharacterSet.h"
#include "FontDescriptor.h"
#include "GlyphPacker.h"
#include "GlyphRasterizer.h"
#include "PairClearance.h"
#include "PngFile.h"
#include "ShapedKerning.h"

namespace ZEP::fontbake {

namespace {

struct BakedGlyph {
  uint32_t Code = 0;
  RgbaImage Image;
  CGlyphInk Ink;
  int Advance = 0;  // the typeface's, in whole pixels
  // Room the glyph takes before it, beyond the typeface's spacing, so that its outline begins no
  // farther left than its origin: at most the outline's width.
  int Room = 0;
  // How far the picture is drawn left of the pen (0 or less): a letter whose ink reaches left of
  // its origin, as the tail of a "j" does, beyond what its room takes up.
  int Reach = 0;
  bool Borrowed = false;  // drawn from the fallback typeface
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

// Opens the fallback typeface at the pixel size that makes its capitals as tall as the main
// typeface's, so that a borrowed letter stands level with the letters around it.
bool OpenFallback(const BakeOptions& options, int capHeight, CGlyphRasterizer& fallback, std::string* error) {
  int size = options.PixelSize;
  {
    CGlyphRasterizer probe;
    if (!probe.Open(options.FallbackFontPath, size, 0, error)) return false;
    const int probeCap = probe.CapHeight();
    if (probeCap > 0 && capHeight > 0)
      size = std::clamp(static_cast<int>(std::lround(static_cast<double>(size) * capHeight / probeCap)), 4, 512);
  }
  return fallback.Open(options.FallbackFontPath, size, options.OutlineWidth, error);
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

// Where a glyph's picture begins, from its origin, when its ink begins at the origin plus the
// outline's width: the outline's softening left of the origin, or a shadow cast farther left.
// The text layout draws a picture at the pen, so the pen stands this far from the origin.
int PictureHome(const BakeOptions& options) {
  const int outline = std::max(options.OutlineWidth, 0);
  int home = 0;
  if (outline > 0) home = std::min(home, -options.Soften);
  if (options.Shadow) home = std::min(home, options.ShadowX - options.Soften);
  return home;
}

// The picture without the wholly transparent columns on its left, which the layers' bounding
// boxes may leave.
RgbaImage TrimLeft(const RgbaImage& image) {
  int empty = 0;
  for (; empty < image.Width; ++empty) {
    bool clear = true;
    for (int row = 0; row < image.Height && clear; ++row)
      clear = image.Pixels[(static_cast<size_t>(row) * image.Width + empty) * 4 + 3] == 0;
    if (!clear) break;
  }
  if (empty == 0 || empty == image.Width) return image;
  RgbaImage trimmed;
  trimmed.Left = image.Left + empty;
  trimmed.Top = image.Top;
  trimmed.Width = image.Width - empty;
  trimmed.Height = image.Height;
  trimmed.Pixels.resize(static_cast<size_t>(trimmed.Width) * trimmed.Height * 4);
  for (int row = 0; row < image.Height; ++row) {
    const uint8_t* source = &image.Pixels[(static_cast<size_t>(row) * image.Width + empty) * 4];
    std::copy(source, source + static_cast<size_t>(trimmed.Width) * 4,
              &trimmed.Pixels[static_cast<size_t>(row) * trimmed.Width * 4]);
  }
  return trimmed;
}

// A picture that begins right of `left` (glyph coordinates) gets transparent columns in front up
// to it, so that every glyph's picture stands at the same place from its origin unless its ink
// reaches farther left.
RgbaImage StartAt(const RgbaImage& image, int left, const ArgbColor& background) {
  if (image.Left <= left || image.Width <= 0 || image.Height <= 0) return image;
  const int extra = image.Left - left;
  RgbaImage padded;
  padded.Left = left;
  padded.Top = image.Top;
  padded.Width = image.Width + extra;
  padded.Height = image.Height;
  padded.Pixels.resize(static_cast<size_t>(padded.Width) * padded.Height * 4);
  for (int row = 0; row < padded.Height; ++row) {
    uint8_t* target = &padded.Pixels[static_cast<size_t>(row) * padded.Width * 4];
    for (int column = 0; column < extra; ++column) {
      target[column * 4] = background.R;
      target[column * 4 + 1] = background.G;
      target[column * 4 + 2] = background.B;
      target[column * 4 + 3] = 0;
    }
    const uint8_t* source = &image.Pixels[static_cast<size_t>(row) * image.Width * 4];
    std::copy(source, source + static_cast<size_t>(image.Width) * 4, target + extra * 4);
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
  CShapedKerning kerning;
  if (!kerning.Open(rasterizer.FaceHandle(), CGlyphRasterizer::LoadFlags(), error)) return false;
  const bool hasFallback = !options.FallbackFontPath.empty();
  CGlyphRasterizer fallback;
  if (hasFallback && !OpenFallback(options, rasterizer.CapHeight(), fallback, error)) return false;

  const int home = PictureHome(options);
  const ArgbColor background = BackgroundColor(options);
  std::vector<BakedGlyph> glyphs;
  for (uint32_t code : characters.Codes()) {
    const CGlyphRasterizer* source = &rasterizer;
    if (!rasterizer.HasGlyph(code)) {
      if (!hasFallback || !fallback.HasGlyph(code)) {
        summary.Missing.push_back(code);
        continue;
      }
      source = &fallback;
      summary.FromFallback.push_back(code);
    }
    GlyphShapes shapes;
    if (!source->Render(code, shapes, error)) return false;
    BakedGlyph glyph;
    glyph.Code = code;
    glyph.Borrowed = source != &rasterizer;
    const RgbaImage picture = TrimLeft(ComposeLayers(StyleLayers(options, shapes)));
    glyph.Ink = CGlyphInk(shapes.Fill, picture);
    glyph.Image = StartAt(picture, home, background);
    glyph.Advance = shapes.Advance;
    if (glyph.Image.Width > 0) {
      const int beyond = home - glyph.Image.Left;  // 0 or more
      glyph.Room = std::min(beyond, std::max(options.OutlineWidth, 0));
      glyph.Reach = glyph.Room - beyond;
    }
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
    // The layout draws the picture at the pen and moves the pen by XOffset + XAdvance. The pen
    // moves on by the advance and the glyph's room; a picture that reaches left of the pen
    // (XOffset < 0) is drawn there by the kerning of every pair that ends in it, so the advance
    // counts from where it is drawn.
    entry.XOffset = glyph.Reach;
    entry.XAdvance = glyph.Advance + glyph.Room - 2 * glyph.Reach;
    descriptor.Glyphs.push_back(entry);
  }

  // Each pair: the typeface's kerning in whole pixels, the second glyph's reach to the left, and
  // the room an outline needs so that the second glyph's rim stays off the first's letter. A
  // glyph's own room keeps its outline right of its origin, which clears a letter before it that
  // ends at its advance; a pair only gains more where the typeface sets its letters closer.
  const int clearingLimit = std::max(1, options.PixelSize / 4);
  for (const BakedGlyph& first : glyphs) {
    if (first.Code == ' ') continue;
    for (const BakedGlyph& second : glyphs) {
      if (second.Code == ' ') continue;
      // The main typeface kerns only its own letters; a borrowed one stands at its advance.
      const int shaped = first.Borrowed || second.Borrowed
                             ? 0
                             : static_cast<int>(std::lround(kerning.Kerning(first.Code, second.Code)));
      const int step = first.Advance + shaped + second.Room;
      const int room = first.Ink.ClearingRoom(second.Ink, step, clearingLimit);
      if (room > 0) ++summary.Cleared;
      const int amount = shaped + second.Reach + room;
      if (amount != 0) descriptor.Kernings.push_back({first.Code, second.Code, amount});
    }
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
