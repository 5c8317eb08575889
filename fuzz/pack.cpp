// The game pack's index and its entries on an arbitrary file.
#include "FuzzSupport.h"
#include "ZEP/GamePack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zepfuzz::Application();
  zepfuzz::WriteContent("input.pack", data, size);
  ZEP::CGamePack pack;
  if (!pack.OpenAt(zepfuzz::ResourcesFolder() + "input.pack")) return 0;
  for (const std::string& name : pack.GetFolderFiles("")) {
    pack.ReadEntry(name);
  }
  for (const char* key : {"xml/config.xml", "a", ""}) {
    pack.ReadEntry(key);
  }
  return 0;
}
