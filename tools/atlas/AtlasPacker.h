#pragma once
// Places pictures on atlas pages with one pixel of transparent padding around each of them.
#include <string>
#include <vector>

namespace ZEP::atlas {

constexpr int kMaxPageSide = 2048;
constexpr int kPadding = 1;

struct PictureSize {
  int Width = 0;
  int Height = 0;
};

// Where one picture's top-left pixel lies.
struct Placement {
  int Page = 0;
  int X = 0;
  int Y = 0;
};

// Every page has the same size (one atlas file describes them all).
struct PackLayout {
  int PageWidth = 0;
  int PageHeight = 0;
  int PageCount = 0;
  // One per picture, in the order the sizes were given.
  std::vector<Placement> Placements;
};

// Whether a picture with its padding fits on the largest page.
bool FitsOnPage(const PictureSize& size);

// Packs the pictures on as few pages as possible: one page of the smallest size that holds them
// all (any width, the height cut to what they use), else as many 2048 x 2048 pages as needed. Every picture keeps at least one
// transparent pixel to each side, against its neighbours and the page edge alike. False when a
// picture cannot fit on a page (or there is none).
bool PackPictures(const std::vector<PictureSize>& sizes, PackLayout& layout, std::string& error);

}  // namespace ZEP::atlas
