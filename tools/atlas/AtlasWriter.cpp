/*
 * Turns a packed layout into files. For each page it fills a zero RGBA canvas, which is fully
 * transparent, and copies into it, row by row, every picture placed on that page; it then writes
 * the canvas as a PNG. After that it deletes higher-numbered page files left by earlier runs and
 * writes the XML atlas file, one image element per picture. PageFileName is the single place page
 * names are built, so the XML's atlas attributes always match the written files. Placements must
 * be index-aligned with the pictures.
 */
#include "AtlasWriter.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace ZEP::atlas {

namespace {

// Enough digits for the engine's single-precision reading to get the same float back.
std::string Decimal(double value) {
  // Nine significant digits: 0.5 / 2048 prints as 0.000244140625; 32 bytes hold any %.9g output.
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

void Blit(const RgbaImage& picture, const Placement& at, RgbaImage& page) {
  const size_t rowBytes = static_cast<size_t>(picture.Width) * 4;
  for (int y = 0; y < picture.Height; ++y) {
    // Row y of the picture lands on page row at.Y + y from column at.X; nothing is clipped, so the
    // placement must keep the whole picture inside the page.
    uint8_t* target = page.Pixels.data() + (static_cast<size_t>(at.Y + y) * page.Width + at.X) * 4;
    std::memcpy(target, picture.Pixels.data() + y * rowBytes, rowBytes);
  }
}

void AddImage(pugi::xml_node& root, const AtlasPicture& picture, const Placement& at, const PackLayout& layout,
              const std::string& name) {
  const double width = layout.PageWidth, height = layout.PageHeight;
  const int w = picture.Image.Width, h = picture.Image.Height;
  pugi::xml_node image = root.append_child("image");
  image.append_attribute("id") = picture.Id.c_str();
  image.append_attribute("atlas") = PageFileName(name, at.Page).c_str();
  image.append_attribute("x") = at.X;
  image.append_attribute("y") = at.Y;
  image.append_attribute("width") = w;
  image.append_attribute("height") = h;
  // No trimming is done, so the bounding size and the content size both equal the picture size and
  // the offset is zero.
  image.append_attribute("bwidth") = w;
  image.append_attribute("bheight") = h;
  image.append_attribute("ox") = 0;
  image.append_attribute("oy") = 0;
  image.append_attribute("cw") = w;
  image.append_attribute("ch") = h;
  // A 10 x 4 picture at (1, 1) on a 64 x 32 page gives u1 = 1.5 / 64 = 0.0234375, v1 = 1.5 / 32 =
  // 0.046875, u2 = 10.5 / 64 = 0.1640625, v2 = 4.5 / 32 = 0.140625.
  image.append_attribute("u1") = Decimal((at.X + 0.5) / width).c_str();
  image.append_attribute("v1") = Decimal((at.Y + 0.5) / height).c_str();
  image.append_attribute("u2") = Decimal((at.X + w - 0.5) / width).c_str();
  image.append_attribute("v2") = Decimal((at.Y + h - 0.5) / height).c_str();
}

}  // namespace

std::string PageFileName(const std::string& name, int page) { return name + "_" + std::to_string(page) + ".png"; }

bool WriteAtlas(const std::vector<AtlasPicture>& pictures, const PackLayout& layout, const std::string& name,
                const std::string& folder, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code failure;
  fs::create_directories(folder, failure);
  if (failure) {
    error = "cannot create " + folder + ": " + failure.message();
    return false;
  }

  for (int page = 0; page < layout.PageCount; ++page) {
    RgbaImage pixels;
    pixels.Width = layout.PageWidth;
    pixels.Height = layout.PageHeight;
    // The zero bytes make the padding and every gap between pictures transparent.
    pixels.Pixels.assign(static_cast<size_t>(pixels.Width) * pixels.Height * 4, 0);
    for (size_t i = 0; i < pictures.size(); ++i) {
      if (layout.Placements[i].Page == page) Blit(pictures[i].Image, layout.Placements[i], pixels);
    }
    if (!tools::WritePng((fs::path(folder) / PageFileName(name, page)).string(), pixels, error)) return false;
  }
  // Pages of an earlier run that needed more of them would stay behind, named by no atlas file.
  for (int page = layout.PageCount; fs::exists(fs::path(folder) / PageFileName(name, page), failure); ++page) {
    // Removal starts at PageCount and stops at the first number with no file, so with 2 pages now
    // and 4 before, _2 and _3 go.
    fs::remove(fs::path(folder) / PageFileName(name, page), failure);
  }

  pugi::xml_document document;
  pugi::xml_node root = document.append_child("atlas");
  root.append_attribute("width") = layout.PageWidth;
  root.append_attribute("height") = layout.PageHeight;
  for (size_t i = 0; i < pictures.size(); ++i) AddImage(root, pictures[i], layout.Placements[i], layout, name);
  const std::string path = (fs::path(folder) / (name + ".xml")).string();
  // A false return from save_file is the only failure reported for the XML; it is indented with
  // two spaces.
  if (!document.save_file(path.c_str(), "  ")) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace ZEP::atlas
