// zep-fontbake: bakes a bitmap font (glyph PNG with alpha and descriptor XML) from a font file.
#include <cstdio>
#include <cstring>
#include <string>

#include "BakeArguments.h"
#include "CharacterSet.h"
#include "FontBaker.h"

int main(int argc, char** argv) {
  using namespace ZEP::fontbake;
  // Help is shown only when the flag is the sole argument; otherwise the parser sees it like any
  // other word.
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  BakeOptions options;
  std::string error;
  if (!ParseBakeArguments(argc, argv, options, &error)) {
    std::fprintf(stderr, "zep-fontbake: %s\n%s", error.c_str(), kUsage);
    // The exit codes are 2 for bad arguments (the message and the usage go to stderr), 1 for a
    // failed bake, and 0 on success.
    return 2;
  }
  BakeSummary summary;
  if (!BakeFont(options, summary, &error)) {
    std::fprintf(stderr, "zep-fontbake: %s\n", error.c_str());
    return 1;
  }
  // Glyphs taken from the fallback font are reported on stdout and missing ones on stderr; neither
  // case changes the exit code of 0.
  if (!summary.FromFallback.empty()) {
    std::string names;
    for (uint32_t code : summary.FromFallback) names += " " + CodeName(code);
    std::printf("zep-fontbake: %s has no glyph for%s; drawn from %s\n", options.FontPath.c_str(), names.c_str(),
                options.FallbackFontPath.c_str());
  }
  if (!summary.Missing.empty()) {
    std::string names;
    for (uint32_t code : summary.Missing) names += " " + CodeName(code);
    std::fprintf(stderr, "zep-fontbake: %s has no glyph for%s; left out\n", options.FontPath.c_str(),
                 names.c_str());
  }
  std::printf("zep-fontbake: %zu glyphs, %zu kerning pairs (%zu set apart for the outline), %d x %d -> %s, %s\n",
              summary.Glyphs, summary.Kernings, summary.Cleared, summary.TextureWidth, summary.TextureHeight, options.PngPath.c_str(),
              options.DescriptorPath.c_str());
  return 0;
}
