// The string table reader on an arbitrary file, then a few look-ups.
#include "FuzzSupport.h"
#include "ZEP/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Made once, on the first input: WriteContent needs the xml folder to exist.
  static bool prepared = [] {
    zepfuzz::MakeFolder("xml");
    zepfuzz::MakeFolder("localization/en");
    return true;
  }();
  (void)prepared;
  ZEP::CGameApplication* app = zepfuzz::Application();
  zepfuzz::WriteContent("xml/strings.xml", data, size);
  // A fresh table for each input, so nothing read from an earlier input remains.
  ZEP::CLocalization localization;
  localization.LoadFromXML("xml/strings.xml");
  // Keys that the input may or may not define, the empty key among them.
  for (const char* key : {"a", "b", "common_ok", ""}) {
    const std::wstring text = localization.GetText(key);
    ZEP::FindHiddenCharacters(text);
  }
  localization.GetLanguages();
  (void)app;
  return 0;
}
