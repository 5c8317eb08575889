#include "AtlasPacker.h"

#include "PageChoice.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <numeric>

namespace ZEP::atlas {

namespace {

// Shelves filled left to right, stacked top to bottom. A picture occupies a cell one pixel larger
// than itself on the right and at the bottom; the page keeps a free first row and column, so every
// picture has a transparent pixel on each side.
class ShelfPage {
 public:
  ShelfPage(int width, int height) : Width(width), Height(height) {}

  bool Place(const PictureSize& size, Placement& placement) {
    const int cellWidth = size.Width + kPadding;
    const int cellHeight = size.Height + kPadding;
    for (Shelf& shelf : Shelves) {
      if (cellHeight <= shelf.Height && shelf.Used + cellWidth <= Width - kPadding) {
        placement.X = kPadding + shelf.Used;
        placement.Y = kPadding + shelf.Top;
        shelf.Used += cellWidth;
        return true;
      }
    }
    if (cellWidth > Width - kPadding || NextTop + cellHeight > Height - kPadding) return false;
    Shelves.push_back(Shelf{NextTop, cellHeight, cellWidth});
    placement.X = kPadding;
    placement.Y = kPadding + NextTop;
    NextTop += cellHeight;
    return true;
  }

  // The page cut down to what its pictures use, keeping the free first row and column and the
  // padding after the last ones.
  PictureSize UsedSize() const {
    int used = 0;
    for (const Shelf& shelf : Shelves) used = std::max(used, shelf.Used);
    return PictureSize{kPadding + used, kPadding + NextTop};
  }

 private:
  struct Shelf {
    int Top;
    int Height;
    int Used;
  };
  int Width;
  int Height;
  int NextTop = 0;
  std::vector<Shelf> Shelves;
};

// Tallest first, then widest, then in the given order: shelves waste little height that way.
std::vector<size_t> PackingOrder(const std::vector<PictureSize>& sizes) {
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&sizes](size_t a, size_t b) {
    if (sizes[a].Height != sizes[b].Height) return sizes[a].Height > sizes[b].Height;
    return sizes[a].Width > sizes[b].Width;
  });
  return order;
}

// Packs on one page `width` wide and at most the largest page tall; the page's size is then what
// the pictures use. False when they do not fit.
bool PackOnOnePage(const std::vector<PictureSize>& sizes, const std::vector<size_t>& order, int width,
                   std::vector<Placement>& placements, PictureSize& used) {
  ShelfPage page(width, kMaxPageSide);
  for (size_t index : order) {
    if (!page.Place(sizes[index], placements[index])) return false;
    placements[index].Page = 0;
  }
  used = page.UsedSize();
  return true;
}

}  // namespace

bool FitsOnPage(const PictureSize& size) {
  return size.Width > 0 && size.Height > 0 && size.Width + 2 * kPadding <= kMaxPageSide &&
         size.Height + 2 * kPadding <= kMaxPageSide;
}

bool PackPictures(const std::vector<PictureSize>& sizes, PackLayout& layout, std::string& error) {
  layout = PackLayout();
  if (sizes.empty()) {
    error = "there is no picture to pack";
    return false;
  }
  int64_t cellArea = 0;
  for (size_t i = 0; i < sizes.size(); ++i) {
    const PictureSize& size = sizes[i];
    if (!FitsOnPage(size)) {
      error = "picture " + std::to_string(i) + " (" + std::to_string(size.Width) + " x " + std::to_string(size.Height) +
              ") does not fit on a " + std::to_string(kMaxPageSide) + " x " + std::to_string(kMaxPageSide) + " page";
      return false;
    }
    cellArea += int64_t{size.Width + kPadding} * (size.Height + kPadding);
  }

  const std::vector<size_t> order = PackingOrder(sizes);
  layout.Placements.assign(sizes.size(), Placement());
  // One page when the pictures fit on one: every width that holds the widest picture is tried,
  // and the page is cut to what the pictures use, so no page is larger than its content needs.
  int widest = 0;
  for (const PictureSize& size : sizes) widest = std::max(widest, size.Width + 2 * kPadding);
  PictureSize best{0, 0};
  std::vector<Placement> placements(sizes.size());
  for (int width = widest; width <= kMaxPageSide; ++width) {
    if (cellArea > int64_t{width - kPadding} * (kMaxPageSide - kPadding)) continue;
    PictureSize used;
    if (!PackOnOnePage(sizes, order, width, placements, used)) continue;
    if (best.Width == 0 || tools::IsBetterPage(used.Width, used.Height, best.Width, best.Height)) {
      best = used;
      layout.Placements = placements;
    }
  }
  if (best.Width > 0) {
    layout.PageWidth = best.Width;
    layout.PageHeight = best.Height;
    layout.PageCount = 1;
    return true;
  }

  // More than one page: each picture goes on the first page with room for it.
  layout.PageWidth = layout.PageHeight = kMaxPageSide;
  std::vector<ShelfPage> pages;
  for (size_t index : order) {
    Placement& placement = layout.Placements[index];
    bool placed = false;
    for (size_t page = 0; page < pages.size() && !placed; ++page) {
      placed = pages[page].Place(sizes[index], placement);
      if (placed) placement.Page = static_cast<int>(page);
    }
    if (!placed) {
      pages.emplace_back(kMaxPageSide, kMaxPageSide);
      pages.back().Place(sizes[index], placement);
      placement.Page = static_cast<int>(pages.size() - 1);
    }
  }
  layout.PageCount = static_cast<int>(pages.size());
  return true;
}

}  // namespace ZEP::atlas
