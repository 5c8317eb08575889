// zep-atlas: packs the PNG pictures of a folder into atlas pages and the atlas file the engine reads.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "AtlasPacker.h"
#include "AtlasWriter.h"
#include "PngFile.h"

namespace fs = std::filesystem;
using namespace ZEP::atlas;

namespace {

// Exit code 2 marks a bad command line, apart from 1 for failures during the run; the %d fields
// print the largest page side.
int Usage() {
  std::fprintf(stderr,
               "usage: zep-atlas [--root <folder>] <picture folder> <atlas name> <output folder>\n"
               "Packs every .png under <picture folder> (sub-folders included) into <output folder>/\n"
               "<atlas name>_<page>.png (at most %d x %d, 1 px of transparent padding) and describes\n"
               "them in <output folder>/<atlas name>.xml. Each picture's id is its path relative to\n"
               "<root> (\"images/title/logo.png\"); without --root, <root> is the folder that holds\n"
               "<output folder> (Resources for Resources/atlases).\n",
               kMaxPageSide, kMaxPageSide);
  return 2;
}

// Prints the reason and returns 1, so main can end with return Fail(...).
int Fail(const std::string& message) {
  std::fprintf(stderr, "zep-atlas: %s\n", message.c_str());
  return 1;
}

// Uses the text after the last dot and compares it case-sensitively, so "a.PNG" and "a.png.bak"
// are both skipped.
bool IsPng(const fs::path& path) {
  const std::string name = path.filename().string();
  const size_t dot = name.rfind('.');
  return dot != std::string::npos && name.compare(dot + 1, std::string::npos, "png") == 0;
}

// The path's place below the folder, or empty when it is not below it.
std::string RelativeTo(const fs::path& path, const fs::path& folder) {
  // lexically_relative works on path text only. /r/images/a.png below /r gives images/a.png.
  // /x/a.png gives ../x/a.png, and a path on another root gives an empty path; both count as
  // outside.
  const fs::path relative = path.lexically_relative(folder);
  if (relative.empty() || *relative.begin() == "..") return std::string();
  return relative.generic_string();
}

// The folder itself gives "." and so counts as inside.
bool IsInside(const fs::path& path, const fs::path& folder) { return !RelativeTo(path, folder).empty(); }

}  // namespace

int main(int argc, char** argv) {
  // --root is recognised only as the first argument, ahead of the three positional ones.
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string root;
  if (arguments.size() >= 2 && arguments[0] == "--root") {
    root = arguments[1];
    arguments.erase(arguments.begin(), arguments.begin() + 2);
  }
  if (arguments.size() != 3) return Usage();
  const std::string& name = arguments[1];
  // The name becomes part of file names, so a slash, "." and ".." are refused.
  if (arguments[0].empty() || arguments[2].empty() || name.empty() || name.find('/') != std::string::npos ||
      name == "." || name == "..") {
    return Usage();
  }

  std::error_code failure;
  // weakly_canonical resolves the part of the path that exists and keeps the rest, so the output
  // folder need not exist yet, and every later comparison uses paths in the same form.
  const fs::path pictures = fs::weakly_canonical(arguments[0], failure);
  if (failure || !fs::is_directory(pictures)) return Fail("no picture folder " + arguments[0]);
  const fs::path output = fs::weakly_canonical(arguments[2], failure);
  if (failure) return Fail("bad output folder " + arguments[2]);
  // Without --root, ids are relative to the output's parent: an output of Resources/atlases gives
  // ids like images/title/logo.png.
  const fs::path base = root.empty() ? output.parent_path() : fs::weakly_canonical(root, failure);
  if (failure) return Fail("bad root folder " + root);

  std::vector<AtlasPicture> atlas;
  // The error_code forms of construction and increment end the loop on a listing error, which is
  // reported just after it.
  for (auto it = fs::recursive_directory_iterator(pictures, failure); !failure && it != fs::recursive_directory_iterator();
       it.increment(failure)) {
    const fs::path path = it->path();
    // The pages of this or another atlas are never packed again.
    if (IsInside(path, output) || !it->is_regular_file() || !IsPng(path)) continue;
    AtlasPicture picture;
    picture.Id = RelativeTo(path, base);
    // A picture with no id cannot be named in the atlas file, so the whole run stops.
    if (picture.Id.empty()) return Fail(path.string() + " is not inside the root folder " + base.string());
    std::string error;
    if (!ZEP::tools::ReadPng(path.string(), picture.Image, error)) return Fail(error);
    atlas.push_back(std::move(picture));
  }
  if (failure) return Fail("cannot list " + pictures.string() + ": " + failure.message());
  // Sorting by id keeps the packer's input and the XML's image order independent of the directory
  // listing order; PackPictures breaks its own ties by this order.
  std::sort(atlas.begin(), atlas.end(), [](const AtlasPicture& a, const AtlasPicture& b) { return a.Id < b.Id; });

  std::vector<PictureSize> sizes;
  for (const AtlasPicture& picture : atlas) {
    sizes.push_back(PictureSize{picture.Image.Width, picture.Image.Height});
    // Checked here so the failure names the picture by id rather than by index.
    if (!FitsOnPage(sizes.back())) {
      return Fail(picture.Id + " (" + std::to_string(picture.Image.Width) + " x " + std::to_string(picture.Image.Height) +
                  ") does not fit on a page with its padding");
    }
  }
  PackLayout layout;
  std::string error;
  if (!PackPictures(sizes, layout, error)) return Fail(error);
  // Placements come back in the same order as sizes, which is the order of atlas, as WriteAtlas
  // needs.
  if (!WriteAtlas(atlas, layout, name, output.string(), error)) return Fail(error);
  std::printf("zep-atlas: %zu pictures on %d page(s) of %d x %d -> %s\n", atlas.size(), layout.PageCount,
              layout.PageWidth, layout.PageHeight, (output / (name + ".xml")).string().c_str());
  return 0;
}
