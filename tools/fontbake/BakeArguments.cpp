/*
 * Turns the fontbake command line into a BakeOptions value and holds the usage text.
 * ParseBakeArguments resets the options, then walks argv in pairs, each flag followed by one
 * value. Numbers pass through ParseInt and ParseFloat, which reject trailing text, overflow and
 * values outside the given range; the shadow offset goes through ParseOffset. The three character
 * flags accumulate, while any other repeated flag keeps its last value. Parsing stops at the first
 * unknown flag, missing value or bad value, and fails at the end when a required option is absent.
 */
#include "BakeArguments.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace ZEP::fontbake {

const char* const kUsage =
    "usage: zep-fontbake --font <file> --size <pixels> --color <#AARRGGBB>\n"
    "                    [--fallback-font <file>]\n"
    "                    [--outline <pixels> [--outline-color <#AARRGGBB>]]\n"
    "                    [--shadow <dx>,<dy> [--shadow-color <#AARRGGBB>]] [--soften <pixels>]\n"
    "                    [--letter-spacing <pixels>] [--chars <text>] [--chars-file <file>]\n"
    "                    [--chars-xml <file.xml>] [--max-texture <pixels>]\n"
    "                    --png <out.png> --descriptor <out.xml>\n"
    "Bakes the glyphs of a font file into one RGBA picture and a bitmap-font descriptor.\n"
    "The characters are space, the digits and the ASCII punctuation, plus every character of\n"
    "each --chars text, each --chars-file (UTF-8) and each attribute or text of each --chars-xml\n"
    "(all three may be repeated). A character the font has no glyph for is drawn from the\n"
    "--fallback-font, sized so that its capitals stand as tall as the font's. The outline\n"
    "(default colour #FF000000) and the shadow (default #80000000) lie under the glyph; --soften\n"
    "blurs both. The texture is the smallest power of two that holds every glyph, at most\n"
    "--max-texture (default 1024) on a side.\n";

namespace {

bool ParseInt(const char* text, int low, int high, int& value) {
  // errno is cleared first because strtol only sets it on overflow: "12px" fails on the trailing
  // p, "99999999999" on ERANGE, and "" because end stays at text.
  errno = 0;
  char* end = nullptr;
  const long number = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || number < low || number > high) return false;
  // The bounds are ints, so any number that passes them fits the cast.
  value = static_cast<int>(number);
  return true;
}

bool ParseFloat(const char* text, float low, float high, float& value) {
  errno = 0;
  char* end = nullptr;
  // isfinite turns away "inf" and "nan", which strtof accepts as text.
  const float number = std::strtof(text, &end);
  if (errno != 0 || end == text || *end != '\0' || !std::isfinite(number) || number < low || number > high)
    return false;
  value = number;
  return true;
}

// "dx,dy" with both in -limit..limit.
bool ParseOffset(const char* text, int limit, int& x, int& y) {
  // The split is at the first comma: "3,-2" gives x 3 and y -2, while "3,4,5" fails because "4,5"
  // has trailing text.
  const char* comma = std::strchr(text, ',');
  if (comma == nullptr) return false;
  const std::string first(text, comma);
  // The first part is copied into a string so it ends with a null byte for strtol.
  return ParseInt(first.c_str(), -limit, limit, x) && ParseInt(comma + 1, -limit, limit, y);
}

}  // namespace

bool ParseBakeArguments(int argc, char** argv, BakeOptions& options, std::string* error) {
  // Reset first, so nothing from an earlier parse or from a failed run carries over.
  options = BakeOptions();
  bool haveSize = false, haveColor = false;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    // Every flag takes exactly one value, so a flag given last with nothing after it fails here.
    if (i + 1 >= argc) {
      *error = name + " needs a value";
      return false;
    }
    // ++i consumes the value, so the loop's own increment moves on to the next flag.
    const char* value = argv[++i];
    bool good = true;
    if (name == "--font") {
      options.FontPath = value;
    } else if (name == "--fallback-font") {
      options.FallbackFontPath = value;
    } else if (name == "--size") {
      good = ParseInt(value, 4, 512, options.PixelSize);
      // A bad value returns false just below, so haveSize can only reach the final check as true.
      haveSize = good;
    } else if (name == "--color") {
      good = ParseArgbColor(value, options.Color);
      haveColor = good;
    } else if (name == "--outline") {
      good = ParseInt(value, 0, 32, options.OutlineWidth);
    } else if (name == "--outline-color") {
      good = ParseArgbColor(value, options.OutlineColor);
    } else if (name == "--shadow") {
      good = ParseOffset(value, 32, options.ShadowX, options.ShadowY);
      // Shadow records whether the offset parsed; without --shadow it keeps the value from
      // BakeOptions().
      options.Shadow = good;
    } else if (name == "--shadow-color") {
      good = ParseArgbColor(value, options.ShadowColor);
    } else if (name == "--soften") {
      good = ParseInt(value, 0, 16, options.Soften);
    } else if (name == "--letter-spacing") {
      good = ParseFloat(value, -64.0f, 64.0f, options.LetterSpacing);
    } else if (name == "--chars") {
      options.Characters.push_back(value);
    } else if (name == "--chars-file") {
      options.CharacterFiles.push_back(value);
    } else if (name == "--chars-xml") {
      options.CharacterXmlFiles.push_back(value);
    } else if (name == "--max-texture") {
      good = ParseInt(value, 16, 16384, options.MaxTextureSize);
    } else if (name == "--png") {
      options.PngPath = value;
    } else if (name == "--descriptor") {
      options.DescriptorPath = value;
    } else {
      *error = "unknown argument " + name;
      return false;
    }
    // The path and text flags leave good true, so they accept any value, even an empty one.
    if (!good) {
      *error = "bad value for " + name + ": \"" + value + "\"";
      return false;
    }
  }
  // Size and colour are tracked by flags because their fields hold values from BakeOptions() even
  // when the flags are absent.
  if (options.FontPath.empty() || !haveSize || !haveColor || options.PngPath.empty() ||
      options.DescriptorPath.empty()) {
    *error = "--font, --size, --color, --png and --descriptor are required";
    return false;
  }
  return true;
}

}  // namespace ZEP::fontbake
