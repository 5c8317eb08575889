#pragma once
// Internal glue between the picgen types and Cairo: patterns, operators, path replay, text options.
#include <cairo.h>

#include "picgen.h"

namespace ZEP::picgen::detail {

constexpr double kPi = 3.14159265358979323846;
inline double Radians(float degrees) { return degrees * kPi / 180.0; }

// A new pattern for the paint (the caller destroys it).
cairo_pattern_t* MakePattern(const Paint& paint);
cairo_operator_t OperatorFor(Blend blend);
// Replaces the context's current path by the path's segments and sets its fill rule.
void ReplayPath(cairo_t* context, const Path& path);
// Selects the font at a size with fixed rendering options, so text gives the same pixels everywhere.
void SelectFont(cairo_t* context, const Font& font, float size);

// Blurs premultiplied ARGB32 rows in place (three box passes approximating a gaussian of the
// given standard deviation; beyond the edges counts as transparent).
void BlurPixels(unsigned char* data, int width, int height, int stride, float sigma);

// The writers take premultiplied ARGB32 rows, as Cairo keeps them.
bool WritePngFile(const std::string& path, const unsigned char* data, int width, int height, int stride);
bool WriteJpegFile(const std::string& path, const unsigned char* data, int width, int height, int stride,
                   int quality, const Color& background);

}  // namespace ZEP::picgen::detail
