// A text widget read from an arbitrary layout node over the test font (its metrics, font, text
// and width come from the input), laid out again at every hot spot.
#include <pugixml.hpp>

#include "FuzzSupport.h"
#include "ZEP/Font.h"
#include "ZEP/ui/ImageWidget.h"
#include "ZEP/ui/TextWidget.h"
#include "ZEP/ui/WidgetFactory.h"
#include "ZEP/ui/WidgetRegistry.h"

using namespace ZEP::veldra::ui;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool prepared = [] {
    ZEP::CGameApplication* app = zepfuzz::Application();
    app->Environment.ResourcesPath = std::string(ZEP_SOURCE_DIR) + "/tests/fixtures/text/";
    app->Localization.LoadFromXML("xml/strings.xml");
    ZEP::LoadFonts("xml/fonts.xml");
    CWidgetTypeFactory::Get().RegisterType<CImageWidget>("image");
    return true;
  }();
  (void)prepared;
  pugi::xml_document document;
  if (!document.load_buffer(data, size) || !document.document_element()) return 0;
  CTextWidget* text = CreateWidget<CTextWidget>();
  text->ReadXml(document.document_element());
  // HS_UL, HS_MU, HS_MID, HS_MD, HS_DR and a value that is none of the kinds.
  for (int hotSpot : {0, 1, 4, 7, 8, 9}) {
    text->SetHotSpot(hotSpot);
    text->SetText(L"Wrap this line\nand this one too");
  }
  text->Destroy();
  CWidgetRegistry::Get().DeleteQueued();
  return 0;
}
