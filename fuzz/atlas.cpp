// The atlas reader on an arbitrary file.
#include "FuzzSupport.h"
#include "ZEP/Atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Made once, on the first input: WriteContent needs the atlases folder to exist.
  static bool prepared = [] {
    zepfuzz::MakeFolder("atlases");
    return true;
  }();
  (void)prepared;
  ZEP::CGameApplication* app = zepfuzz::Application();
  zepfuzz::WriteContent("atlases/input.xml", data, size);
  ZEP::LoadAtlasFile("atlases", "atlases/input.xml", "input");
  // Released after each load, so no atlas carries over to the next input.
  ZEP::ReleaseAtlases(app->Atlases);
  return 0;
}
