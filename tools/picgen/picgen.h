#pragma once
// picgen: the small vector-drawing library that the content tools draw the game's pictures with.
//
// A Canvas is a picture of a fixed size with real alpha. Shapes are Paths (built from move, line,
// curve, arc and close, or from the ready shapes below, text included); they are filled with a
// Paint (a solid colour or a linear or radial gradient) or stroked. Canvases are also layers:
// one is drawn onto another with an opacity and a blend mode, blurred, or turned into a
// silhouette for a soft shadow. The effect helpers (drop shadow, inner shadow and glow, bevel,
// gloss) build the glossy look of buttons and tiles out of those pieces. Finished pictures are
// saved as 8-bit RGBA PNG (always with an alpha channel, even when every pixel is opaque) or as
// opaque JPEG, with the same bytes for the same drawing.
//
// Conventions: coordinates are pixels from the top-left corner, y downwards; angles are in
// degrees, clockwise on screen; colours are straight (not premultiplied) RGBA from 0 to 1.
// Shapes follow the canvas transform (Translate, Scale, Rotate); blur radii and shadow offsets
// are in pixels of the canvas. Failures print an error and return false (or an empty value);
// nothing throws.
#include <cstdint>
#include <string>
#include <vector>

struct _cairo;
struct _cairo_surface;
struct _cairo_font_face;

namespace ZEP::picgen {

// ---------------------------------------------------------------------------------------------
// Colours and paints

struct Color {
  float R = 0, G = 0, B = 0, A = 1;

  // 0xRRGGBB with an alpha from 0 to 1: Color::Hex(0xF4ECD8), Color::Hex(0x000000, 0.4f).
  static Color Hex(uint32_t rgb, float alpha = 1.0f);
  // "#rrggbb" or "#rrggbbaa"; false (and the colour untouched) for anything else.
  static bool Parse(const std::string& text, Color& out);
  static Color Transparent() { return Color{0, 0, 0, 0}; }

  Color WithAlpha(float alpha) const { return Color{R, G, B, alpha}; }
  // Mixes towards another colour: t = 0 gives this colour, t = 1 the other (alpha included).
  Color Mix(const Color& other, float t) const;
  // Towards white (amount > 0) or black (amount < 0), alpha kept: Shade(0.3f), Shade(-0.2f).
  Color Shade(float amount) const;
};

struct GradientStop {
  float Offset;  // 0 to 1 along the gradient
  Color Colour;
};

// What a fill or a stroke paints with.
class Paint {
 public:
  enum class Kind { Solid, Linear, Radial };

  // A colour converts to a solid paint, so Fill(shape, Color::Hex(0xF4ECD8)) reads naturally.
  Paint(const Color& colour = Color{}) : Type(Kind::Solid), Solid(colour) {}
  // From (x0, y0) to (x1, y1); stops in increasing offset order.
  static Paint Linear(float x0, float y0, float x1, float y1, std::vector<GradientStop> stops);
  // Between the circle (cx0, cy0, r0) and the circle (cx1, cy1, r1); usually r0 = 0 at a highlight.
  static Paint Radial(float cx0, float cy0, float r0, float cx1, float cy1, float r1,
                      std::vector<GradientStop> stops);
  // A radial gradient from the centre (offset 0) to the rim (offset 1).
  static Paint Radial(float cx, float cy, float radius, std::vector<GradientStop> stops) {
    return Radial(cx, cy, 0, cx, cy, radius, std::move(stops));
  }

  Kind Type;
  Color Solid;
  float Geometry[6] = {0, 0, 0, 0, 0, 0};  // linear: x0 y0 x1 y1; radial: cx0 cy0 r0 cx1 cy1 r1
  std::vector<GradientStop> Stops;
};

enum class Join { Miter, Round, Bevel };
enum class Cap { Butt, Round, Square };

struct Stroke {
  float Width = 1;
  Join LineJoin = Join::Round;
  Cap LineCap = Cap::Round;
  float MiterLimit = 10;
};

// How a layer or a shape is combined with what the canvas already holds.
enum class Blend {
  Over,      // ordinary painting
  Add,       // light adds up (glows, sparkles)
  Multiply,  // darkens (stains, tints)
  Screen,    // lightens
  Erase,     // removes the canvas where the source is opaque (punches holes)
  Mask,      // keeps the canvas only where the source is opaque; clears the rest
};

// A soft shadow: offset in pixels, blur radius in pixels (see Canvas::Blur), colour with alpha.
struct Shadow {
  float DX = 0, DY = 2, Blur = 3;
  Color Colour = Color{0, 0, 0, 0.45f};
};

struct Box {
  float X = 0, Y = 0, W = 0, H = 0;
};

// ---------------------------------------------------------------------------------------------
// Fonts and text

// A font face read from a font file with FreeType. Copies share the face.
class Font {
 public:
  Font() = default;
  Font(const Font& other);
  Font& operator=(const Font& other);
  ~Font();

  // A path to a .ttf, .otf or .ttc file (anything with a "/"; the first face of a collection),
  // or a file name, with or without its extension, looked up under /usr/share/fonts
  // ("DejaVuSans-Bold", "Comfortaa-Bold", "Cantarell-Regular.otf").
  // An invalid font (and an error) when the file is missing or unreadable.
  static Font Load(const std::string& pathOrName);

  bool Valid() const { return Face != nullptr; }
  const std::string& File() const { return FilePath; }
  _cairo_font_face* CairoFace() const { return Face; }

 private:
  _cairo_font_face* Face = nullptr;
  std::string FilePath;
};

// Where the text's position lies on the text.
enum class Anchor {
  BaselineLeft,    // the start of the baseline
  BaselineCenter,  // the middle of the baseline
  BaselineRight,   // the end of the baseline
  Center,          // the centre of the drawn ink (good for symbols and single glyphs)
};

struct TextMetrics {
  float Advance = 0;  // pen advance of the whole line
  float Ascent = 0;   // the font's ascent and descent at this size (positive numbers)
  float Descent = 0;
  Box Ink;            // drawn ink relative to the start of the baseline
};

TextMetrics MeasureText(const Font& font, float size, const std::string& utf8);

// ---------------------------------------------------------------------------------------------
// Paths

class Path {
 public:
  enum class Op { Move, Line, Curve, Arc, ArcNegative, Close };
  struct Segment {
    Op Kind;
    float V[6];  // move/line: x y; curve: x1 y1 x2 y2 x y; arcs: cx cy r from to
  };

  Path& MoveTo(float x, float y);
  Path& LineTo(float x, float y);
  // A cubic Bezier curve through the control points (x1, y1) and (x2, y2) to (x, y).
  Path& CurveTo(float x1, float y1, float x2, float y2, float x, float y);
  // An arc of the circle (cx, cy, r) from one angle to another, clockwise; joined by a line to
  // the current point when there is one.
  Path& Arc(float cx, float cy, float r, float fromDegrees, float toDegrees);
  // The same, counter-clockwise.
  Path& ArcNegative(float cx, float cy, float r, float fromDegrees, float toDegrees);
  Path& Close();
  // Adds every segment of another path (compound shapes; with EvenOdd, holes).
  Path& Append(const Path& other);
  // Overlapping parts cancel out (a ring from two circles) instead of adding up.
  Path& SetEvenOdd(bool on = true);

  static Path Rect(float x, float y, float w, float h);
  // A rectangle whose corners are quarter circles of radius r (clamped to half the shorter side).
  static Path RoundedRect(float x, float y, float w, float h, float r);
  static Path Circle(float cx, float cy, float r);
  static Path Ellipse(float cx, float cy, float rx, float ry);
  // A closed polygon through the points {x0, y0, x1, y1, ...}.
  static Path Polygon(const std::vector<float>& points);
  // A star of `points` tips between the radii, the first tip pointing at `rotationDegrees`
  // (-90 points up).
  static Path Star(float cx, float cy, int points, float outer, float inner, float rotationDegrees = -90);
  // The outline of a line of text, for filling, stroking and every effect.
  static Path Text(const Font& font, float size, const std::string& utf8, float x, float y,
                   Anchor anchor = Anchor::BaselineLeft);

  Path Translated(float dx, float dy) const;
  // The area a fill covers, in the path's own coordinates.
  Box Bounds() const;
  bool Empty() const { return Segments.empty(); }
  bool EvenOdd() const { return EvenOddRule; }
  const std::vector<Segment>& Parts() const { return Segments; }

 private:
  std::vector<Segment> Segments;
  bool EvenOddRule = false;
};

// ---------------------------------------------------------------------------------------------
// Canvas

class Canvas {
 public:
  // A transparent picture; sizes from 1 to 16384 pixels, otherwise an invalid canvas and an error.
  Canvas(int width, int height);
  Canvas(Canvas&& other) noexcept;
  Canvas& operator=(Canvas&& other) noexcept;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  ~Canvas();

  Canvas Clone() const;
  bool Valid() const { return Context != nullptr; }
  int Width() const { return W; }
  int Height() const { return H; }

  // --- Transform and clip (kept on a stack by Save and Restore; a Restore without a Save is an
  // error and is ignored).
  void Save();
  void Restore();
  void Translate(float dx, float dy);
  void Scale(float sx, float sy);
  void Rotate(float degrees);
  // Limits drawing to the inside of the path (intersected with any earlier clip).
  void Clip(const Path& shape);

  // --- Painting.
  void Clear(const Color& colour = Color::Transparent());  // every pixel, ignoring transform and clip
  void FillAll(const Paint& paint, Blend blend = Blend::Over);  // the whole clip area
  void Fill(const Path& shape, const Paint& paint, Blend blend = Blend::Over);
  void StrokePath(const Path& shape, const Paint& paint, const Stroke& stroke, Blend blend = Blend::Over);
  // Text filled with a paint; for outlines or effects use Path::Text.
  void Text(const Font& font, float size, const std::string& utf8, float x, float y, const Paint& paint,
            Anchor anchor = Anchor::BaselineLeft);

  // --- Layers. The layer's top-left corner goes to (x, y) under the current transform.
  void Draw(const Canvas& layer, float x, float y, float opacity = 1, Blend blend = Blend::Over);
  // A transparent canvas of the same size and transform, for building an effect apart.
  Canvas NewLayer() const;
  // A gaussian-like blur (three box passes) with a standard deviation of about `radius` pixels.
  // Pixels beyond the edges count as transparent.
  void Blur(float radius);
  // The same alpha, every pixel in one colour (the colour's alpha scales the result).
  Canvas Silhouette(const Color& colour) const;

  // --- Effects, for glossy pieces. Shapes follow the transform; offsets and blurs are pixels.
  // A blurred, offset copy of the shape drawn under what comes next (call it before filling).
  void DropShadow(const Path& shape, const Shadow& shadow);
  // The shadow of a whole layer, then the layer itself, at (x, y).
  void DrawWithShadow(const Canvas& layer, float x, float y, const Shadow& shadow);
  // Shadow cast inwards from the shape's rim, offset by the shadow's DX and DY (a sunken look).
  void InnerShadow(const Path& shape, const Shadow& shadow);
  // A soft band of colour along the inside of the rim, `radius` pixels wide.
  void InnerGlow(const Path& shape, float radius, const Color& colour);
  // Light along the upper left inside of the rim, shade along the lower right: a raised edge.
  void Bevel(const Path& shape, float depth, const Color& light, const Color& dark);
  // A glassy highlight over the upper part of the shape; strength is the highlight's top alpha.
  void Gloss(const Path& shape, float strength = 0.55f);
  // A logo's lettering: a soft glow of the top colour behind the word, a drop shadow, a 10 pixel
  // outline, a fill graded from top through middle (at 55 %) to bottom, and a bevel.
  void Lettering(const Path& word, const Color& outline, const Color& top, const Color& middle, const Color& bottom);

  // --- Pixels and files.
  // The pixel's straight (not premultiplied) colour; transparent outside the canvas.
  Color Pixel(int x, int y) const;
  // ".png": 8-bit RGBA; ".jpg": opaque, flattened over `background`. Lower-case extensions only.
  bool Write(const std::string& path, int jpegQuality = 90, const Color& background = Color{0, 0, 0, 1}) const;
  bool WritePng(const std::string& path) const;
  bool WriteJpeg(const std::string& path, int quality = 90, const Color& background = Color{0, 0, 0, 1}) const;
  // Reads a PNG (any colour type) into a new canvas; an invalid canvas and an error on failure.
  static Canvas ReadPng(const std::string& path);

 private:
  Canvas() = default;
  // A transparent canvas `pad` pixels larger on every side, with the transform moved to match, so
  // effects near the edges blur as if the canvas went on.
  Canvas PaddedLayer(int pad) const;
  void CompositeDeviceLayer(const Canvas& layer, float dx, float dy, Blend blend, float opacity = 1);
  void SetPath(const Path& shape);

  _cairo_surface* Pixels = nullptr;
  _cairo* Context = nullptr;
  int W = 0, H = 0;
  int SavedStates = 0;
};

// Pictures side by side at 1:1 in a grid of `columns`, each cell as wide as its column's widest
// picture and as tall as its row's tallest, `gap` pixels apart and around, over `background`.
Canvas ContactSheet(const std::vector<const Canvas*>& pictures, int columns, int gap,
                    const Color& background = Color::Hex(0x808080));

}  // namespace ZEP::picgen
