#pragma once
// Writes the pages of a packed atlas and the atlas file that describes them.
#include <string>
#include <vector>

#include "AtlasPacker.h"
#include "PngFile.h"

namespace ZEP::atlas {

using tools::RgbaImage;

struct AtlasPicture {
  // The content path widgets ask for ("images/title/logo.png").
  std::string Id;
  RgbaImage Image;
};

// Writes "<name>_<page>.png" for every page and "<name>.xml" into the folder (made when missing),
// and removes pages of an earlier, larger run of the same name. The atlas file:
//   <atlas width="W" height="H">
//     <image id=".." atlas="<name>_<page>.png" x y width height bwidth bheight ox oy cw ch
//            u1 v1 u2 v2/>
// with the texel centres of the picture's corner pixels: u1 = (x + 0.5) / W, v1 = (y + 0.5) / H,
// u2 = (x + width - 0.5) / W, v2 = (y + height - 0.5) / H. Images appear in the pictures' order.
bool WriteAtlas(const std::vector<AtlasPicture>& pictures, const PackLayout& layout, const std::string& name,
                const std::string& folder, std::string& error);

// The file name of a page.
std::string PageFileName(const std::string& name, int page);

}  // namespace ZEP::atlas
