#pragma once
// The comics' pages: every page is a named scene of the story, drawn as comic panels on a sheet
// of paper 1366 x 768, the size the game's full-screen pictures have. The story of each scene
// (who is where, doing what) is written beside its drawing code.
#include <functional>
#include <string>
#include <vector>

#include "Figures.h"
#include "Scenery.h"

namespace ZEP::artcomics {

using Stops = std::vector<picgen::GradientStop>;

inline Color Hex(uint32_t rgb, float alpha = 1) { return Color::Hex(rgb, alpha); }
inline float W(const Canvas& c) { return static_cast<float>(c.Width()); }
inline float H(const Canvas& c) { return static_cast<float>(c.Height()); }

constexpr int kPageWidth = 1366;
constexpr int kPageHeight = 768;

struct ComicPage {
  std::string ContentPath;  // "images/comics/start_1.jpg", relative to Resources/
  std::string Title;        // the scene's name
  std::function<Canvas()> Draw;
};

// The story before the first level, and after the last one; in reading order.
std::vector<ComicPage> StartPages();
std::vector<ComicPage> FinalPages();
// The nonograms edition's own story of the painter's pictures, before and after.
std::vector<ComicPage> NonogramsStartPages();
std::vector<ComicPage> NonogramsFinalPages();

// A panel of the page: a rectangle of the sheet in pixels.
struct PanelBox {
  float X, Y, W, H;
};

// A blank sheet of warm paper with a faint grain.
Canvas Paper();
// Draws a scene into a panel: the scene gets a canvas of the panel's size, then the panel is laid
// on the sheet with a soft shadow and a thick ink border.
void DrawPanel(Canvas& page, const PanelBox& box, const std::function<void(Canvas&)>& scene);

// Jade limestone peaks at dawn with mist between them, down to the horizon.
void DawnPeaks(Canvas& c, float horizon, uint32_t seed);
// Rays of light from a point, for moments of joy and wonder.
void Rays(Canvas& c, float x, float y, int count, const Color& colour);
// A paper screen wall of the pavilion's room with a round lattice window, by lamplight.
void LampLitRoom(Canvas& c, float floorY);
// A table top of warm wood filling the panel, with a few lines of grain.
void WoodenTableTop(Canvas& c, uint32_t seed);

// A stormy night: a dark sky in bands, a band of clouds and dark peaks standing on y = 330.
struct StormColours {
  Stops Sky;
  Color Cloud;
  float CloudTop, CloudBottom;
  Color HillTop, HillFoot, HillMist;
};
void StormyNight(Canvas& c, artui::Random& random, const StormColours& colours);
// A bolt of lightning through the points {x0, y0, x1, y1, ...}: a glow of `light` in the circle,
// a broad stroke of `halo` and a thin white core.
struct Circle {
  float X, Y, R;
};
void Lightning(Canvas& c, const std::vector<float>& points, const Circle& glow, const Color& light, float strength,
               const Color& halo);
// The master's amazed face close up on a warm burst of rays, his feet at x (far below the panel).
void AmazedMasterCloseUp(Canvas& c, float x);

}  // namespace ZEP::artcomics
