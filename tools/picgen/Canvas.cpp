/*
 * Wraps one Cairo ARGB32 image surface and its context as a canvas. Each drawing call sets its
 * pattern, operator and path inside a cairo_save/cairo_restore pair, so nothing leaks into the
 * next call. Translate, Scale, Rotate, Clip and Save/Restore change state that lasts. A canvas
 * whose size was refused or whose surface failed keeps no surface, and methods guarded by Valid()
 * then do nothing or return an empty canvas or a transparent colour. NewLayer makes layers that
 * share the current transform, and Draw or CompositeDeviceLayer lays them back down. Blur, Pixel,
 * ReadPng and the writers touch the pixel bytes directly, between a flush and a mark-dirty.
 */
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#include "CairoSupport.h"
#include "PngFile.h"
#include "ZEP/Diagnostics.h"

namespace ZEP::picgen {

namespace {
// Sides are checked against this before Cairo is asked for a surface. At the limit a canvas takes
// 16384 × 16384 × 4 bytes, which is 1 GiB.
constexpr int kMaxSide = 16384;

// Case-sensitive, and the text must be strictly longer than the tail, so a path that is only
// ".png" does not match.
bool EndsWith(const std::string& text, const char* tail) {
  std::string suffix(tail);
  return text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Creates the folders a picture is written into, so callers can name "images/game/tiles/1/1.png".
void MakeParentFolder(const std::string& path) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  std::error_code ignored;
  // Errors are ignored here.
  if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
}

// Premultiplied 8-bit channel, rounded to the nearest value.
inline uint32_t Premultiply(uint32_t channel, uint32_t alpha) { return (channel * alpha + 127) / 255; }

// Straight RGBA pixels to the premultiplied ARGB32 words Cairo keeps.
void PremultiplyRow(const uint8_t* source, int width, unsigned char* out) {
  // Each pixel is written as one native uint32, which is the word layout Cairo's ARGB32 format
  // uses.
  uint32_t* pixels = reinterpret_cast<uint32_t*>(out);
  for (int x = 0; x < width; ++x) {
    const uint8_t* p = source + static_cast<size_t>(x) * 4;
    const uint32_t a = p[3];
    // The source bytes are R, G, B, A. Alpha goes to the top byte and each colour byte is scaled
    // by alpha.
    pixels[x] = (a << 24) | (Premultiply(p[0], a) << 16) | (Premultiply(p[1], a) << 8) | Premultiply(p[2], a);
  }
}
}  // namespace

// On a refused size or a failed surface, the error is printed and the canvas is left without a
// surface, so Valid() reports it.
Canvas::Canvas(int width, int height) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
    PrintError("picgen: a canvas of %d x %d pixels is not possible (1 to %d per side)", width, height, kMaxSide);
    return;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    PrintError("picgen: cannot make a canvas of %d x %d pixels", width, height);
    cairo_surface_destroy(surface);
    return;
  }
  Pixels = surface;
  Context = cairo_create(surface);
  W = width;
  H = height;
}

// This canvas starts with default members and swaps with other, so other ends up empty and its
// destructor frees nothing.
Canvas::Canvas(Canvas&& other) noexcept { *this = std::move(other); }

// The swap gives this canvas's old surface and context to other, which frees them when it is
// destroyed.
Canvas& Canvas::operator=(Canvas&& other) noexcept {
  std::swap(Pixels, other.Pixels);
  std::swap(Context, other.Context);
  std::swap(W, other.W);
  std::swap(H, other.H);
  std::swap(SavedStates, other.SavedStates);
  return *this;
}

Canvas::~Canvas() {
  if (Context != nullptr) cairo_destroy(Context);
  if (Pixels != nullptr) cairo_surface_destroy(Pixels);
}

// The copy gets the same transform through NewLayer. The pixels are copied at device coordinates,
// so the current transform does not shift them.
Canvas Canvas::Clone() const {
  if (!Valid()) return Canvas();
  Canvas copy = NewLayer();
  copy.CompositeDeviceLayer(*this, 0, 0, Blend::Over);
  return copy;
}

// Only the matrix is carried over. The clip and the saved-state count start fresh on the new
// layer.
Canvas Canvas::NewLayer() const {
  if (!Valid()) return Canvas();
  Canvas layer(W, H);
  cairo_matrix_t matrix;
  cairo_get_matrix(Context, &matrix);
  cairo_set_matrix(layer.Context, &matrix);
  return layer;
}

void Canvas::Save() {
  if (!Valid()) return;
  cairo_save(Context);
  ++SavedStates;
}

// SavedStates counts only the caller's Save calls, not the save/restore pairs used inside the
// drawing methods.
void Canvas::Restore() {
  if (!Valid()) return;
  // Cairo would put the context in a lasting error state and draw nothing more.
  if (SavedStates == 0) {
    PrintError("picgen: Restore without a matching Save");
    return;
  }
  cairo_restore(Context);
  --SavedStates;
}

void Canvas::Translate(float dx, float dy) {
  if (Valid()) cairo_translate(Context, dx, dy);
}

void Canvas::Scale(float sx, float sy) {
  if (Valid()) cairo_scale(Context, sx, sy);
}

void Canvas::Rotate(float degrees) {
  if (Valid()) cairo_rotate(Context, detail::Radians(degrees));
}

// The clip intersects with any current clip and lasts until a Restore undoes it. It uses the fill
// rule that SetPath set.
void Canvas::Clip(const Path& shape) {
  if (!Valid()) return;
  SetPath(shape);
  cairo_clip(Context);
}

// SetPath does not check Valid(), so its callers do that first.
void Canvas::SetPath(const Path& shape) { detail::ReplayPath(Context, shape); }

// Ignores the transform and the clip and writes every pixel with SOURCE, alpha included. A
// transparent colour therefore empties the canvas.
void Canvas::Clear(const Color& colour) {
  if (!Valid()) return;
  cairo_save(Context);
  cairo_identity_matrix(Context);
  cairo_reset_clip(Context);
  cairo_set_operator(Context, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(Context, colour.R, colour.G, colour.B, colour.A);
  cairo_paint(Context);
  cairo_restore(Context);
}

// Paints the whole clip area, and gradient geometry is read in the current user space.
void Canvas::FillAll(const Paint& paint, Blend blend) {
  if (!Valid()) return;
  cairo_save(Context);
  cairo_pattern_t* pattern = detail::MakePattern(paint);
  cairo_set_source(Context, pattern);
  cairo_set_operator(Context, detail::OperatorFor(blend));
  cairo_paint(Context);
  cairo_pattern_destroy(pattern);
  cairo_restore(Context);
}

// An empty path draws nothing and leaves the context unchanged.
void Canvas::Fill(const Path& shape, const Paint& paint, Blend blend) {
  if (!Valid() || shape.Empty()) return;
  cairo_save(Context);
  SetPath(shape);
  cairo_pattern_t* pattern = detail::MakePattern(paint);
  cairo_set_source(Context, pattern);
  cairo_set_operator(Context, detail::OperatorFor(blend));
  cairo_fill(Context);
  cairo_pattern_destroy(pattern);
  cairo_restore(Context);
}

void Canvas::StrokePath(const Path& shape, const Paint& paint, const Stroke& stroke, Blend blend) {
  // A zero or negative stroke width draws nothing.
  if (!Valid() || shape.Empty() || stroke.Width <= 0) return;
  cairo_save(Context);
  SetPath(shape);
  cairo_pattern_t* pattern = detail::MakePattern(paint);
  cairo_set_source(Context, pattern);
  cairo_set_operator(Context, detail::OperatorFor(blend));
  cairo_set_line_width(Context, stroke.Width);
  cairo_set_miter_limit(Context, stroke.MiterLimit);
  switch (stroke.LineJoin) {
    case Join::Miter: cairo_set_line_join(Context, CAIRO_LINE_JOIN_MITER); break;
    case Join::Round: cairo_set_line_join(Context, CAIRO_LINE_JOIN_ROUND); break;
    case Join::Bevel: cairo_set_line_join(Context, CAIRO_LINE_JOIN_BEVEL); break;
  }
  switch (stroke.LineCap) {
    case Cap::Butt: cairo_set_line_cap(Context, CAIRO_LINE_CAP_BUTT); break;
    case Cap::Round: cairo_set_line_cap(Context, CAIRO_LINE_CAP_ROUND); break;
    case Cap::Square: cairo_set_line_cap(Context, CAIRO_LINE_CAP_SQUARE); break;
  }
  cairo_stroke(Context);
  cairo_pattern_destroy(pattern);
  cairo_restore(Context);
}

void Canvas::Text(const Font& font, float size, const std::string& utf8, float x, float y, const Paint& paint,
                  Anchor anchor) {
  // The text becomes an outline path that is filled with the default blend.
  Fill(Path::Text(font, size, utf8, x, y, anchor), paint);
}

// The layer is placed at x, y in user space, so the current transform moves and scales it. Opacity
// scales its alpha.
void Canvas::Draw(const Canvas& layer, float x, float y, float opacity, Blend blend) {
  if (!Valid() || !layer.Valid()) return;
  cairo_save(Context);
  cairo_set_source_surface(Context, layer.Pixels, x, y);
  cairo_set_operator(Context, detail::OperatorFor(blend));
  cairo_paint_with_alpha(Context, opacity);
  cairo_restore(Context);
}

// The identity matrix makes dx, dy whole-canvas pixel offsets, whatever transform is current.
void Canvas::CompositeDeviceLayer(const Canvas& layer, float dx, float dy, Blend blend, float opacity) {
  if (!Valid() || !layer.Valid()) return;
  cairo_save(Context);
  cairo_identity_matrix(Context);
  cairo_set_source_surface(Context, layer.Pixels, dx, dy);
  cairo_set_operator(Context, detail::OperatorFor(blend));
  cairo_paint_with_alpha(Context, opacity);
  cairo_restore(Context);
}

// The radius is passed to the blur as the standard deviation. The flush comes before the raw bytes
// are changed, and the mark-dirty after, so Cairo drops stale caches.
void Canvas::Blur(float radius) {
  if (!Valid() || !(radius > 0)) return;
  cairo_surface_flush(Pixels);
  detail::BlurPixels(cairo_image_surface_get_data(Pixels), W, H, cairo_image_surface_get_stride(Pixels), radius);
  cairo_surface_mark_dirty(Pixels);
}

// The result is the given colour wherever this canvas has alpha. This canvas's own RGB plays no
// part. The identity matrix lines the mask up pixel for pixel.
Canvas Canvas::Silhouette(const Color& colour) const {
  if (!Valid()) return Canvas();
  Canvas shape = NewLayer();
  cairo_save(shape.Context);
  cairo_identity_matrix(shape.Context);
  cairo_set_source_rgba(shape.Context, colour.R, colour.G, colour.B, colour.A);
  cairo_mask_surface(shape.Context, Pixels, 0, 0);
  cairo_restore(shape.Context);
  return shape;
}

// Pixels outside the canvas read as transparent.
Color Canvas::Pixel(int x, int y) const {
  if (!Valid() || x < 0 || y < 0 || x >= W || y >= H) return Color::Transparent();
  cairo_surface_flush(Pixels);
  const unsigned char* row = cairo_image_surface_get_data(Pixels) + y * cairo_image_surface_get_stride(Pixels);
  uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
  float a = static_cast<float>(pixel >> 24);
  if (a == 0) return Color::Transparent();
  // Dividing by alpha undoes premultiplication and gives 0 to 1. For example, stored 100 at alpha
  // 128 gives about 0.78.
  auto channel = [&](int shift) { return static_cast<float>((pixel >> shift) & 0xFF) / a; };
  return Color{channel(16), channel(8), channel(0), a / 255.0f};
}

// The quality and background are used only for ".jpg" paths.
bool Canvas::Write(const std::string& path, int jpegQuality, const Color& background) const {
  if (EndsWith(path, ".png")) return WritePng(path);
  if (EndsWith(path, ".jpg")) return WriteJpeg(path, jpegQuality, background);
  PrintError("picgen: \"%s\" must end in \".png\" or \".jpg\" (lower case)", path.c_str());
  return false;
}

bool Canvas::WritePng(const std::string& path) const {
  if (!Valid()) {
    PrintError("picgen: nothing to write to \"%s\": the canvas is invalid", path.c_str());
    return false;
  }
  cairo_surface_flush(Pixels);
  MakeParentFolder(path);
  return detail::WritePngFile(path, cairo_image_surface_get_data(Pixels), W, H,
                              cairo_image_surface_get_stride(Pixels));
}

bool Canvas::WriteJpeg(const std::string& path, int quality, const Color& background) const {
  if (!Valid()) {
    PrintError("picgen: nothing to write to \"%s\": the canvas is invalid", path.c_str());
    return false;
  }
  cairo_surface_flush(Pixels);
  MakeParentFolder(path);
  return detail::WriteJpegFile(path, cairo_image_surface_get_data(Pixels), W, H,
                               cairo_image_surface_get_stride(Pixels), quality, background);
}

// The loaded pixels are straight RGBA, tightly packed. They are premultiplied row by row into the
// surface, whose stride may be wider than Width × 4.
Canvas Canvas::ReadPng(const std::string& path) {
  tools::RgbaImage loaded;
  std::string error;
  if (!tools::ReadPng(path, loaded, error)) {
    PrintError("picgen: %s", error.c_str());
    return Canvas();
  }
  Canvas canvas(loaded.Width, loaded.Height);
  if (!canvas.Valid()) return canvas;
  cairo_surface_flush(canvas.Pixels);
  unsigned char* data = cairo_image_surface_get_data(canvas.Pixels);
  const int stride = cairo_image_surface_get_stride(canvas.Pixels);
  for (int y = 0; y < loaded.Height; ++y) {
    PremultiplyRow(loaded.Pixels.data() + static_cast<size_t>(y) * loaded.Width * 4, loaded.Width,
                   data + static_cast<size_t>(y) * stride);
  }
  // Tells Cairo the bytes were changed behind its back.
  cairo_surface_mark_dirty(canvas.Pixels);
  return canvas;
}

}  // namespace ZEP::picgen
