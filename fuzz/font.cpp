// The font reader on an arbitrary descriptor, then a text laid out with the font, with and
// without a width to wrap at.
#include <pugixml.hpp>

#include "FuzzSupport.h"
#include "ZEP/Font.h"
#include "ZEP/ui/ImageWidget.h"
#include "ZEP/ui/TextWidget.h"
#include "ZEP/ui/WidgetRegistry.h"

using namespace ZEP::veldra::ui;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool prepared = [] {
    zepfuzz::MakeFolder("fonts");
    zepfuzz::MakeFolder("xml");
    zepfuzz::WriteContent("xml/fonts.xml",
                          "<fonts><font name=\"input\" descPath=\"fonts/input.xml\" texturePath=\"\"/></fonts>");
    return true;
  }();
  (void)prepared;
  ZEP::CGameApplication* app = zepfuzz::Application();
  zepfuzz::WriteContent("fonts/input.xml", data, size);
  ZEP::LoadFonts("xml/fonts.xml");
  const ZEP::CFont* font = app->Fonts["input"];
  for (const char* node : {"<text/>", "<text max_width=\"40\"/>"}) {
    pugi::xml_document document;
    document.load_string(node);
    // HS_UL, HS_MID, HS_DR and a value that is none of the kinds.
    for (int hotSpot : {0, 4, 8, 9}) {
      CTextWidget* text = CreateWidget<CTextWidget>();
      text->ReadXml(document.document_element());
      text->SetHotSpot(hotSpot);
      text->SetFontAndText(font, L"AB ab\nThe quick  brown fox jumps\n\n over");
      text->Destroy();
    }
  }
  CWidgetRegistry::Get().DeleteQueued();
  return 0;
}
