#pragma once
#include <map>
#include <string>

#include "ZEP/Vector.h"

namespace ZEP {

// Texture coordinates of a rectangle: left, top, right, bottom.
struct UVRect {
  float Left = 0.0f;
  float Top = 0.0f;
  float Right = 0.0f;
  float Bottom = 0.0f;
};

// One picture packed into an atlas page, kept in CGameApplication::Atlases under its id.
struct AtlasImage {
  // The page picture: the atlas folder + "/" + the file's "atlas" attribute.
  std::string TexturePath;
  // The atlas file's name without its extension.
  std::string AtlasName;
  // The packed pixels exactly: the file's texel centres widened by half a texel on every side.
  UVRect UV;
  // "width", "height": the packed size in pixels.
  Vector Size;
  // "bwidth", "bheight": the size before trimming.
  Vector FullSize;
  // "cw", "ch", kept as read.
  Vector CellSize;
  // "ox", "oy": where the packed picture lies inside the untrimmed one.
  Vector Offset;
};

// Reads every file of the folder whose extension is exactly "xml" with LoadAtlasFile, in the
// order of the folder listing (the pack's listing when the pack lists the folder).
void LoadAtlases(const std::string& folder);

// Reads one atlas file through the resource cache into the application's atlas table: the first
// element's "width" and "height" give the page size, each "image" child one entry that replaces
// any earlier entry of the same id. A file without a page size, or with a picture whose texel
// centres lie outside the page, is reported and none of its entries is taken.
void LoadAtlasFile(const std::string& folder, const std::string& path, const std::string& atlasName);

// Deletes every entry of an atlas table (the application's, when it goes) and empties it.
void ReleaseAtlases(std::map<std::string, AtlasImage*>& atlases);

}  // namespace ZEP
