#pragma once
// The pictures this tool makes, kept in memory until they are written: each under its content
// path (the path the game names it by, relative to Resources/) and in a contact-sheet group.
#include <memory>
#include <string>
#include <vector>

#include "picgen.h"

namespace ZEP::artui {

struct KitPicture {
  std::string ContentPath;  // "images/ui/buttons/large/normal.png"
  std::string Group;        // the contact sheet it goes on
  picgen::Canvas Picture;
};

class Kit {
 public:
  // Takes the picture; a picture drawn on an invalid canvas is refused with an error.
  bool Add(const std::string& contentPath, const std::string& group, picgen::Canvas picture);
  // The picture stored under the path, or null.
  const picgen::Canvas* Find(const std::string& contentPath) const;
  const std::vector<std::unique_ptr<KitPicture>>& Pictures() const { return Items; }

  // Writes every picture below the Resources folder (".png" with alpha, ".jpg" opaque).
  bool WriteAll(const std::string& resourcesFolder) const;

 private:
  std::vector<std::unique_ptr<KitPicture>> Items;
};

}  // namespace ZEP::artui
