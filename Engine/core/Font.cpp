#include "ZEP/Font.h"

#include <algorithm>
#include <pugixml.hpp>

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"

namespace ZEP {

namespace {

const int kSpaceCode = 32;
// Character codes are 16-bit, so no real font needs more glyph records than this; a larger count
// in a damaged descriptor must not turn into a huge allocation.
const int kMaxGlyphs = 65536;

// The second child element of the descriptor, whatever its name (the "common" element).
pugi::xml_node SecondElement(const pugi::xml_node& node) {
  int seen = 0;
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (++seen == 2) return child;
  }
  return pugi::xml_node();
}

float TextureCoordinate(float pixels, float size) { return size != 0.0f ? pixels / size : 0.0f; }

double KeepInMetricRange(double value, bool* clamped) {
  const double limit = static_cast<double>(kMaxFontMetric);
  const double kept = value == value ? std::clamp(value, -limit, limit) : 0.0;  // NaN gives 0
  if (clamped) *clamped = !(kept == value);
  return kept;
}

void ReportClamped(double value, const char* metric, const std::string& source, double used) {
  PrintNotice("%s: %s %g is outside what a font can hold; %g is used", source.c_str(), metric, value, used);
}

}  // namespace

int ClampFontMetric(double value, bool* clamped) {
  return static_cast<int>(KeepInMetricRange(value, clamped));
}

float ClampFontSpacing(double value, bool* clamped) {
  return static_cast<float>(KeepInMetricRange(value, clamped));
}

int ReadFontMetric(double value, const char* metric, const std::string& source) {
  bool clamped = false;
  const int kept = ClampFontMetric(value, &clamped);
  if (clamped) ReportClamped(value, metric, source, kept);
  return kept;
}

float ReadFontSpacing(double value, const char* metric, const std::string& source) {
  bool clamped = false;
  const float kept = ClampFontSpacing(value, &clamped);
  if (clamped) ReportClamped(value, metric, source, kept);
  return kept;
}

int CFont::FindGlyph(int code) const {
  auto it = std::lower_bound(Glyphs.begin(), Glyphs.end(), code,
                             [](const FontGlyph& glyph, int value) { return glyph.Id < value; });
  if (it == Glyphs.end() || it->Id != code) return -1;
  return static_cast<int>(it - Glyphs.begin());
}

int CFont::GetKerning(int first, int second) const {
  auto pairs = Kerning.find(first);
  if (pairs == Kerning.end()) return 0;
  // The first pair of the descriptor for this second code: the list is stably sorted by it.
  const std::vector<KerningPair>& list = pairs->second;
  auto it = std::lower_bound(list.begin(), list.end(), second,
                             [](const KerningPair& pair, int value) { return pair.Second < value; });
  return it != list.end() && it->Second == second ? it->Amount : 0;
}

bool LoadFonts(const std::string& path) {
  if (g_Application == nullptr) return false;
  CXMLResource* list = g_Application->Resources.GetXML(path);
  if (list == nullptr) return false;
  pugi::xml_node root = list->Document.document_element();
  for (pugi::xml_node font : root.children("font")) LoadFontDescriptor(font);
  list->Release();
  return static_cast<bool>(root);
}

bool LoadFontDescriptor(const pugi::xml_node& fontElement) {
  if (g_Application == nullptr) return false;
  const std::string name = fontElement.attribute("name").value();
  const std::string descriptorPath = fontElement.attribute("descPath").value();

  CFont font;
  font.TexturePath = fontElement.attribute("texturePath").value();

  CXMLResource* descriptor = g_Application->Resources.GetXML(descriptorPath);
  // A missing descriptor still reads through empty nodes, which give a font without glyphs.
  pugi::xml_node root = descriptor ? descriptor->Document.child("font") : pugi::xml_node();

  pugi::xml_node common = SecondElement(root);
  const float scaleW = common.attribute("scaleW").as_float();
  const float scaleH = common.attribute("scaleH").as_float();
  // Metrics beyond what a font can hold would overflow the text layout's arithmetic.
  font.LineHeight = ReadFontMetric(common.attribute("lineHeight").as_double(), "lineHeight", descriptorPath);
  font.LetterSpacing =
      ReadFontSpacing(common.attribute("letter_spacing").as_double(), "letter_spacing", descriptorPath);
  const int size = ReadFontMetric(root.child("info").attribute("size").as_int(), "size", descriptorPath);
  font.HalfSize = static_cast<int>(static_cast<float>(size) * 0.5f);

  pugi::xml_node chars = root.child("chars");
  int count = chars.attribute("count").as_int();
  if (count < 0) count = 0;
  if (count > kMaxGlyphs) {
    PrintNotice("Font %s: %d glyphs is more than a font can have, keeping %d", name.c_str(), count,
                kMaxGlyphs);
    count = kMaxGlyphs;
  }
  if (root && count > 0 && (scaleW == 0.0f || scaleH == 0.0f))
    PrintNotice("Font %s: no texture size in %s, glyph coordinates are left at 0", name.c_str(),
                descriptorPath.c_str());

  font.Glyphs.resize(static_cast<size_t>(count));
  size_t filled = 0;
  size_t extra = 0;
  int clampedMetrics = 0;
  // A glyph's metric kept within range; a damaged descriptor may have thousands, so they are
  // counted and reported once.
  auto glyphMetric = [&clampedMetrics](int value) {
    bool clamped = false;
    const int kept = ClampFontMetric(value, &clamped);
    if (clamped) ++clampedMetrics;
    return kept;
  };
  for (pugi::xml_node element : chars.children("char")) {
    // The list has exactly "count" places; glyphs beyond them are dropped.
    if (filled == font.Glyphs.size()) {
      ++extra;
      continue;
    }
    FontGlyph& glyph = font.Glyphs[filled++];
    const float x = element.attribute("x").as_float();
    const float y = element.attribute("y").as_float();
    glyph.Width = element.attribute("width").as_float();
    glyph.Height = element.attribute("height").as_float();
    glyph.Id = static_cast<uint16_t>(element.attribute("id").as_int());
    glyph.XOffset = glyphMetric(element.attribute("xoffset").as_int());
    glyph.YOffset = glyphMetric(element.attribute("yoffset").as_int());
    glyph.XAdvance = glyphMetric(element.attribute("xadvance").as_int());
    glyph.Left = TextureCoordinate(x, scaleW);
    glyph.Top = TextureCoordinate(y, scaleH);
    glyph.Right = TextureCoordinate(x + glyph.Width, scaleW);
    glyph.Bottom = TextureCoordinate(y + glyph.Height, scaleH);
    if (glyph.Id == kSpaceCode) font.SpaceAdvance = glyph.XAdvance;
  }
  if (extra > 0)
    PrintNotice("Font %s: %zu glyphs beyond the count of %d are left out", name.c_str(), extra, count);

  std::stable_sort(font.Glyphs.begin(), font.Glyphs.end(),
                   [](const FontGlyph& a, const FontGlyph& b) { return a.Id < b.Id; });
  for (size_t i = 0; i < font.Glyphs.size(); ++i) font.Glyphs[i].Index = static_cast<int>(i);
  font.CharsCount = count;

  pugi::xml_node kernings = root.child("kernings");
  font.KerningsCount = kernings.attribute("count").as_int();
  for (pugi::xml_node kerning : kernings.children("kerning")) {
    KerningPair pair;
    pair.Second = kerning.attribute("second").as_int();
    pair.Amount = glyphMetric(kerning.attribute("amount").as_int());
    font.Kerning[kerning.attribute("first").as_int()].push_back(pair);
  }
  // A typeface's kerning gives a first character many pairs; sorted, a lookup while laying out
  // a text halves its way to the pair.
  for (auto& [first, list] : font.Kerning)
    std::stable_sort(list.begin(), list.end(),
                     [](const KerningPair& a, const KerningPair& b) { return a.Second < b.Second; });

  if (clampedMetrics > 0)
    PrintNotice("Font %s: %d glyph offsets, advances or kerning amounts beyond %d pixels are clamped", name.c_str(),
                clampedMetrics, kMaxFontMetric);

  // A font loaded again keeps its record, so pointers held by text widgets stay valid.
  CFont*& slot = g_Application->Fonts[name];
  if (slot == nullptr)
    slot = new CFont(std::move(font));
  else
    *slot = std::move(font);

  if (descriptor) descriptor->Release();
  return static_cast<bool>(root);
}

void ClearFonts(std::map<std::string, CFont*>& fonts) {
  for (auto& [name, font] : fonts) delete font;
  fonts.clear();
}

}  // namespace ZEP
