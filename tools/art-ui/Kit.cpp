#include "Kit.h"

#include "ZEP/Diagnostics.h"

namespace ZEP::artui {

bool Kit::Add(const std::string& contentPath, const std::string& group, picgen::Canvas picture) {
  if (!picture.Valid()) {
    ZEP::PrintError("zep-art-ui: %s could not be drawn", contentPath.c_str());
    return false;
  }
  if (Find(contentPath) != nullptr) {
    ZEP::PrintError("zep-art-ui: %s is drawn twice", contentPath.c_str());
    return false;
  }
  Items.push_back(std::make_unique<KitPicture>(KitPicture{contentPath, group, std::move(picture)}));
  return true;
}

const picgen::Canvas* Kit::Find(const std::string& contentPath) const {
  for (const auto& item : Items) {
    if (item->ContentPath == contentPath) return &item->Picture;
  }
  return nullptr;
}

bool Kit::WriteAll(const std::string& resourcesFolder) const {
  bool ok = true;
  for (const auto& item : Items) {
    // Backgrounds are photographs of a kind: a little below the writer's default quality keeps
    // them small without visible blocks in their soft gradients.
    ok = item->Picture.Write(resourcesFolder + "/" + item->ContentPath, 86) && ok;
  }
  return ok;
}

}  // namespace ZEP::artui
