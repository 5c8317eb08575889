/*
 * Loads fonts either from a path or by searching the system font folder for a name, wrapping each
 * FreeType face in a reference-counted Cairo face that frees the FreeType face when its last
 * reference goes. Font's copy constructor, assignment and destructor keep that Cairo reference
 * count. On failure Load prints an error and returns a Font with a null face, which MeasureText
 * answers with empty metrics.
 */
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "CairoSupport.h"
#include "ZEP/Diagnostics.h"

namespace ZEP::picgen {

namespace {

const char* const kFontRoot = "/usr/share/fonts";

// One FreeType library for the process; faces made from it live as long as their Cairo faces.
FT_Library Library() {
  // Initialised once on first use; if FreeType fails to start, the null is kept and every later
  // Load fails.
  static FT_Library library = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) made = nullptr;
    return made;
  }();
  return library;
}

// Only the key's address matters: it names the slot on the Cairo face that holds the FreeType
// face.
const cairo_user_data_key_t kFaceKey = {};

// Cairo calls this when the Cairo face is destroyed, freeing the FreeType face attached to it.
void DoneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

// The first font file under the system font folder named `name`, with or without its extension,
// in sorted path order so that the choice does not depend on the disk.
std::string FindSystemFont(const std::string& name) {
  namespace fs = std::filesystem;
  std::vector<std::string> matches;
  std::error_code error;
  // Iteration stops at the first error, keeping any matches found so far; a missing font folder
  // gives no matches.
  for (fs::recursive_directory_iterator it(kFontRoot, error), end; !error && it != end; it.increment(error)) {
    const fs::path& file = it->path();
    std::string extension = file.extension().string();
    // "Comfortaa-Bold" matches "Comfortaa-Bold.ttf" by stem; "X.ttf" matches by its full file
    // name.
    bool named = file.stem().string() == name || file.filename().string() == name;
    if ((extension == ".ttf" || extension == ".otf" || extension == ".ttc") && named) {
      matches.push_back(file.string());
    }
  }
  std::sort(matches.begin(), matches.end());
  return matches.empty() ? std::string() : matches.front();
}

}  // namespace

Font::Font(const Font& other) : Face(other.Face), FilePath(other.FilePath) {
  if (Face != nullptr) cairo_font_face_reference(Face);
}

Font& Font::operator=(const Font& other) {
  if (this == &other) return *this;
  // Referencing before destroying keeps a face shared by both fonts from being freed in between.
  if (other.Face != nullptr) cairo_font_face_reference(other.Face);
  if (Face != nullptr) cairo_font_face_destroy(Face);
  Face = other.Face;
  FilePath = other.FilePath;
  return *this;
}

Font::~Font() {
  if (Face != nullptr) cairo_font_face_destroy(Face);
}

Font Font::Load(const std::string& pathOrName) {
  Font font;
  std::string file = pathOrName;
  // Any text with a '/' is used as a path as given; anything else is searched for by name.
  if (pathOrName.find('/') == std::string::npos) file = FindSystemFont(pathOrName);
  if (file.empty()) {
    PrintError("picgen: no font file named \"%s\" under %s", pathOrName.c_str(), kFontRoot);
    return font;
  }
  FT_Library library = Library();
  FT_Face face = nullptr;
  if (library == nullptr || FT_New_Face(library, file.c_str(), 0, &face) != 0) {
    PrintError("picgen: cannot read the font file \"%s\"", file.c_str());
    return font;
  }
  cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
  // If attaching fails, Cairo would never free the FreeType face, so both are released here.
  if (cairo_font_face_set_user_data(cairoFace, &kFaceKey, face, DoneFace) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(cairoFace);
    FT_Done_Face(face);
    PrintError("picgen: cannot use the font file \"%s\"", file.c_str());
    return font;
  }
  // The Font takes over the one reference that the create call returned.
  font.Face = cairoFace;
  font.FilePath = file;
  return font;
}

TextMetrics MeasureText(const Font& font, float size, const std::string& utf8) {
  TextMetrics metrics;
  if (!font.Valid()) return metrics;
  // A recording surface with no extents has no pixel storage; it exists only to give the context a
  // target for measuring.
  cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cairo_t* context = cairo_create(surface);
  detail::SelectFont(context, font, size);
  cairo_font_extents_t fontExtents;
  cairo_font_extents(context, &fontExtents);
  cairo_text_extents_t extents;
  cairo_text_extents(context, utf8.c_str(), &extents);
  metrics.Advance = static_cast<float>(extents.x_advance);
  metrics.Ascent = static_cast<float>(fontExtents.ascent);
  metrics.Descent = static_cast<float>(fontExtents.descent);
  // The ink box is relative to the pen origin on the baseline, so Y is negative for ink above the
  // baseline.
  metrics.Ink = Box{static_cast<float>(extents.x_bearing), static_cast<float>(extents.y_bearing),
                    static_cast<float>(extents.width), static_cast<float>(extents.height)};
  cairo_destroy(context);
  cairo_surface_destroy(surface);
  return metrics;
}

}  // namespace ZEP::picgen
