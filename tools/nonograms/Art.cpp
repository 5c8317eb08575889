#include "Art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "ClueColours.h"
#include "PngFile.h"

namespace nonotool {
namespace {

using ZEP::tools::RgbaImage;

// The gap after every five cells.
constexpr int kGap = 4;
constexpr int kTile = 5 * kCell + kGap;

struct Rgba {
  double R, G, B, A;  // 0..255
};

RgbaImage Blank(int width, int height) {
  RgbaImage image;
  image.Width = width;
  image.Height = height;
  image.Pixels.assign(static_cast<size_t>(width) * height * 4, 0);
  return image;
}

// Paints each pixel with the colour the shader gives for its centre, blended over what is there.
void Paint(RgbaImage& image, const std::function<Rgba(double x, double y)>& shader) {
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      const Rgba c = shader(x + 0.5, y + 0.5);
      if (c.A <= 0.0) continue;
      uint8_t* p = &image.Pixels[(static_cast<size_t>(y) * image.Width + x) * 4];
      const double a = std::clamp(c.A, 0.0, 255.0) / 255.0;
      const double below = p[3] / 255.0;
      const double out = a + below * (1.0 - a);
      auto mix = [&](double top, uint8_t bottom) {
        return out > 0.0 ? (top * a + bottom * below * (1.0 - a)) / out : 0.0;
      };
      p[0] = static_cast<uint8_t>(std::lround(std::clamp(mix(c.R, p[0]), 0.0, 255.0)));
      p[1] = static_cast<uint8_t>(std::lround(std::clamp(mix(c.G, p[1]), 0.0, 255.0)));
      p[2] = static_cast<uint8_t>(std::lround(std::clamp(mix(c.B, p[2]), 0.0, 255.0)));
      p[3] = static_cast<uint8_t>(std::lround(out * 255.0));
    }
  }
}

// Signed distance to a rounded rectangle centred at (cx, cy) with half sizes hw, hh and radius r.
double RoundedBox(double x, double y, double cx, double cy, double hw, double hh, double r) {
  const double qx = std::abs(x - cx) - (hw - r);
  const double qy = std::abs(y - cy) - (hh - r);
  const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - r;
}

// Coverage of a shape from its signed distance (one pixel of soft edge).
double Cover(double distance) { return std::clamp(0.5 - distance, 0.0, 1.0); }

double SegmentDistance(double x, double y, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

bool Write(const std::string& path, const RgbaImage& image) {
  std::string error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  if (!ZEP::tools::WritePng(path, image, error)) {
    std::fprintf(stderr, "ERROR: %s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  return true;
}

// The revealed cell: white with a soft bevel (the game tints it with the cell's colour).
RgbaImage RightCell() {
  RgbaImage image = Blank(kCell, kCell);
  Paint(image, [](double x, double y) {
    const double d = RoundedBox(x, y, 20, 20, 19, 19, 5);
    const double shade = 255.0 - 40.0 * (y / kCell) - (d > -3.0 ? 30.0 : 0.0);
    return Rgba{shade, shade, shade, 255.0 * Cover(d)};
  });
  return image;
}

// The wrong mark: a red cross.
RgbaImage WrongCell() {
  RgbaImage image = Blank(kCell, kCell);
  Paint(image, [](double x, double y) {
    const double d = std::min(SegmentDistance(x, y, 11, 11, 29, 29), SegmentDistance(x, y, 29, 11, 11, 29)) - 3.0;
    return Rgba{214, 52, 48, 255.0 * Cover(d)};
  });
  return image;
}

// The right-button mark on an empty cell: a small grey dot.
RgbaImage MarkCell() {
  RgbaImage image = Blank(kCell, kCell);
  Paint(image, [](double x, double y) { return Rgba{110, 104, 96, 230.0 * Cover(std::hypot(x - 20, y - 20) - 5.0)}; });
  return image;
}

// The pointer cell and the cells of a dragged line: a warm frame.
RgbaImage CursorCell() {
  RgbaImage image = Blank(kCell, kCell);
  Paint(image, [](double x, double y) {
    const double d = std::abs(RoundedBox(x, y, 20, 20, 17.5, 17.5, 5)) - 1.8;
    return Rgba{255, 176, 40, 240.0 * Cover(d)};
  });
  return image;
}

// The row and column highlight, drawn additively: a faint square.
RgbaImage LineMarkerCell() {
  RgbaImage image = Blank(kCell, kCell);
  Paint(image, [](double x, double y) { return Rgba{255, 236, 200, 46.0 * Cover(RoundedBox(x, y, 20, 20, 20, 20, 2))}; });
  return image;
}

// Inside a tile, the position along one side: the cell (0..4) or -1 in the gap.
int CellOf(double v) { return v >= 5 * kCell ? -1 : static_cast<int>(v / kCell); }
// Whether a point lies on the thin line between two cells of a tile.
bool OnCellLine(double v) {
  if (v >= 5 * kCell) return false;
  const double m = std::fmod(v, static_cast<double>(kCell));
  return m < 1.0 || m > kCell - 1.0;
}

// The board tile: five by five paper cells with thin lines, a darker gap after them.
RgbaImage BoardTile() {
  RgbaImage image = Blank(kTile, kTile);
  Paint(image, [](double x, double y) {
    if (CellOf(x) < 0 || CellOf(y) < 0) return Rgba{92, 78, 62, 255};
    if (OnCellLine(x) || OnCellLine(y)) return Rgba{196, 184, 164, 255};
    const bool odd = (CellOf(x) + CellOf(y)) % 2 != 0;
    return odd ? Rgba{246, 240, 228, 255} : Rgba{241, 234, 220, 255};
  });
  return image;
}

// A clue panel: `across` stripes one cell wide along the lines the clues follow.
RgbaImage Panel(int width, int height, bool rows) {
  RgbaImage image = Blank(width, height);
  Paint(image, [rows](double x, double y) {
    const double v = rows ? y : x;
    if (CellOf(v) < 0) return Rgba{92, 78, 62, 255};
    if (OnCellLine(v)) return Rgba{206, 194, 174, 255};
    const uint32_t stripe = kPanelStripes[CellOf(v) % 2];
    return Rgba{static_cast<double>(stripe >> 16), static_cast<double>((stripe >> 8) & 0xFF), static_cast<double>(stripe & 0xFF), 255};
  });
  return image;
}

}  // namespace

bool WriteArt(const std::string& resources) {
  const std::string game = resources + "/images/nonograms/game/";
  return Write(game + "tiles/right.png", RightCell()) && Write(game + "tiles/wrong.png", WrongCell()) &&
         Write(game + "tiles/empty.png", MarkCell()) && Write(game + "tiles/cursor.png", CursorCell()) &&
         Write(game + "tiles/line_marker.png", LineMarkerCell()) && Write(game + "board.png", BoardTile()) &&
         Write(game + "rows_panel.png", Panel(kRowPanelWidth, kTile, true)) &&
         Write(game + "columns_panel.png", Panel(kTile, kColumnPanelHeight, false));
}

}  // namespace nonotool
