#pragma once
// The elements the pack backgrounds are painted from: skies, sun and moon, layered hills with
// mist, water with reflections, bamboo, blossom and maple branches, birds and a vignette.
// Everything that looks random comes from a seeded generator, so each scene is the same on every
// run.
#include <cstdint>
#include <vector>

#include "Style.h"

namespace ZEP::artui {

// A small linear congruential generator: the same numbers for the same seed everywhere.
class Random {
 public:
  explicit Random(uint32_t seed) : State(seed) {}
  float Next();  // 0 to 1
  float Range(float low, float high) { return low + (high - low) * Next(); }

 private:
  uint32_t State;
};

// A smooth ridge line across the width: a few long waves and some finer roughness.
struct RidgeShape {
  float BaseY;       // the mean height of the ridge
  float Amplitude;   // of the long waves
  float Roughness;   // of the fine detail, in pixels
  float Wavelength;  // of the longest wave, in pixels
};

// The area under a ridge line, from the left edge of the canvas to the right one.
Path Ridge(const Canvas& c, const RidgeShape& shape, Random& random);
// The heights of the same ridge, one per column (for placing things on it).
std::vector<float> RidgeHeights(int width, const RidgeShape& shape, Random& random);
// Rounded limestone peaks standing on a base height: `count` bumps of random height and width.
std::vector<float> PeakHeights(int width, float baseY, int count, float minHeight, float maxHeight, float minWidth,
                               float maxWidth, Random& random);
// The area between a line of heights (one per column) and the bottom.
Path AreaUnder(const std::vector<float>& heights, float bottom);

// A sky of horizontal bands, top to bottom.
void Sky(Canvas& c, const std::vector<picgen::GradientStop>& stops);
// A soft light around a point, added to what is there.
void Glow(Canvas& c, float cx, float cy, float radius, const Color& colour, float strength);
// A disc with a slightly brighter centre (sun or moon).
void Orb(Canvas& c, float cx, float cy, float radius, const Color& centre, const Color& rim);
// A hill layer: a vertical gradient, fading into mist at its foot, blurred by its distance.
void Hills(Canvas& c, const Path& area, const Color& top, const Color& foot, const Color& mist, float blur);
// Brush texture on a hill layer: soft light and dark strokes running down from its ridge line.
void RidgeStrokes(Canvas& c, const std::vector<float>& heights, float bottom, const Color& light, const Color& dark,
                  Random& random);
// Soft horizontal wisps of mist around a height.
void Mist(Canvas& c, float y, float spread, const Color& colour, int wisps, Random& random);
// Small soft clouds across the sky.
void Clouds(Canvas& c, float top, float bottom, const Color& colour, int count, Random& random);
// Distant birds: little curved strokes.
void Birds(Canvas& c, float x, float y, int count, const Color& colour, Random& random);
// Water below the horizon: a gradient with the scene above mirrored into it and ripples.
void Water(Canvas& c, float horizon, const Color& near, const Color& far, float reflection, Random& random);
// A bamboo stalk from the bottom of the canvas upwards, with nodes and leaves.
void Bamboo(Canvas& c, float x, float width, float lean, const Color& colour, int leaves, Random& random);
// What grows along a branch: five-petalled blossoms or maple leaves.
enum class Bloom { Blossom, Maple };
// A branch from a start point in a direction (degrees), with blossoms or leaves along it.
void BlossomBranch(Canvas& c, float x, float y, float degrees, float length, float width, const Color& bark,
                   const Color& petal, Random& random, Bloom bloom = Bloom::Blossom);
// Single petals drifting through an area.
void Petals(Canvas& c, float x, float y, float w, float h, int count, const Color& petal, Random& random);
// Little stars in the sky.
void StarField(Canvas& c, float bottom, int count, Random& random);
// A tiered pavilion roof line on a ridge, in silhouette.
void Pagoda(Canvas& c, float x, float baseY, float size, const Color& colour);
// A small boat with a rower, in silhouette.
void Boat(Canvas& c, float x, float y, float size, const Color& colour);
// Darker edges and corners.
void Vignette(Canvas& c, float strength);

}  // namespace ZEP::artui
