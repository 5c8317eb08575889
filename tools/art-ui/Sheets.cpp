/*
 * Builds contact sheets of the kit for looking it over. WriteSheets sorts the kit's pictures into
 * their groups in first-seen order and shrinks background pictures to a third with Shrunk. It
 * writes one sheet per group, then stacks every sheet except the backgrounds one into a single
 * column as ui-kit.png. Shrunk blurs a copy before scaling so fine detail does not alias.
 */
#include "Sheets.h"

#include <map>
#include <memory>
#include <vector>

namespace ZEP::artui {

namespace {

using picgen::Canvas;

// Pictures per row: a whole folder of states on one row where the group is made of folders.
int ColumnsOf(const std::string& group) {
  if (group == "buttons" || group == "arrows") return 8;
  if (group == "checkboxes") return 5;
  if (group == "backgrounds") return 2;
  return 6;
}

const int kGap = 8;
const picgen::Color kGround = picgen::Color::Hex(0x4A3B30);
const float kBackgroundScale = 1.0f / 3;

}  // namespace

picgen::Canvas Shrunk(const Canvas& picture, float scale) {
  picgen::Canvas small(static_cast<int>(picture.Width() * scale), static_cast<int>(picture.Height() * scale));
  picgen::Canvas soft = picture.Clone();
  // The blur grows as the scale shrinks: at a third the radius is 1.5 pixels.
  soft.Blur(0.5f / scale);
  small.Scale(scale, scale);
  small.Draw(soft, 0, 0);
  return small;
}

bool WriteSheets(const Kit& kit, const std::string& folder) {
  std::vector<std::string> order;
  std::map<std::string, std::vector<const Canvas*>> groups;
  // Thumbnails sit behind unique_ptr so the pointers stored in groups stay valid while the vector
  // grows.
  std::vector<std::unique_ptr<Canvas>> thumbnails;
  for (const auto& item : kit.Pictures()) {
    // The map sorts its keys, so order keeps the groups in the order the kit first lists them.
    if (!groups.count(item->Group)) order.push_back(item->Group);
    const Canvas* picture = &item->Picture;
    if (item->Group == "backgrounds") {
      thumbnails.push_back(std::make_unique<Canvas>(Shrunk(item->Picture, kBackgroundScale)));
      picture = thumbnails.back().get();
    }
    groups[item->Group].push_back(picture);
  }
  bool ok = true;
  // Sheets are kept alive until the final stacked sheet has drawn them.
  std::vector<std::unique_ptr<Canvas>> sheets;
  std::vector<const Canvas*> kitSheets;
  for (const std::string& group : order) {
    sheets.push_back(std::make_unique<Canvas>(picgen::ContactSheet(groups[group], ColumnsOf(group), kGap, kGround)));
    // The write comes before && ok so every sheet is still written after one fails.
    ok = sheets.back()->Write(folder + "/ui-" + group + ".png") && ok;
    if (group != "backgrounds") kitSheets.push_back(sheets.back().get());
  }
  if (!kitSheets.empty()) ok = picgen::ContactSheet(kitSheets, 1, kGap, kGround).Write(folder + "/ui-kit.png") && ok;
  return ok;
}

}  // namespace ZEP::artui
