// Cost of texts in the game's body font (Resources/fonts): laying out a dialog message of about
// 300 characters wrapped at 400 units again (glyph images reused, as when a label is filled
// anew), making, laying out and destroying a short label (a screen's worth of labels is read this
// way), and one render walk over a laid-out message on the recording device. Window titles in the
// header font, whose typeface kerns most pairs of letters, are laid out again as well.
#include <benchmark/benchmark.h>

#include <string>

#include "ZEP/Application.h"
#include "ZEP/Font.h"
#include "ZEP/ui/TextWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "support/EngineSetup.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

// The source tree's Resources folder, found from this file's own path.
std::string ResourcesFolder() {
  std::string path = __FILE__;
  path = path.substr(0, path.rfind('/'));  // bench
  path = path.substr(0, path.rfind('/'));  // the source tree
  return path + "/Resources/";
}

const std::wstring kMessage =
    L"The level is not finished yet. If you leave it now, the tiles you have removed, the steps you "
    L"have taken and the shuffles you have used are lost, and the next time you open it the board "
    L"starts again from the beginning. Do you really want to leave the level and go back to the menu?";
const std::wstring kOtherMessage =
    L"You have no pairs left to remove. The board can be shuffled once the charge is full, or you can "
    L"start the level again from the beginning. Your stars for this level are kept whatever you do, "
    L"and the trophies you have won stay yours. Do you want to start the level again from the top?";

CFont* g_Body = nullptr;
CFont* g_Header = nullptr;

void SetUpApplication() {
  if (g_Application != nullptr) return;
  zeptest::PrepareWidgetProcess();
  g_Application = new CGameApplication();
  g_Application->Environment.ResourcesPath = ResourcesFolder();
  zeptest::UseRecordingDevice(g_Application);
  g_Application->TextureManager->Init();
  LoadFonts("xml/fonts.xml");
  auto found = g_Application->Fonts.find("body");
  g_Body = found != g_Application->Fonts.end() ? found->second : nullptr;
  found = g_Application->Fonts.find("header");
  g_Header = found != g_Application->Fonts.end() ? found->second : nullptr;
}

CTextWidget* Message() {
  CTextWidget* text = CreateWidget<CTextWidget>();
  pugi::xml_document document;
  document.append_child("object").append_attribute("max_width") = 400;
  text->ReadXmlAttributes(document.document_element());
  text->SetFontAndText(g_Body, kMessage);
  return text;
}

void BM_RelayOutMessage(benchmark::State& state) {
  SetUpApplication();
  if (g_Body == nullptr) {
    state.SkipWithError("no body font");
    return;
  }
  CTextWidget* text = Message();
  bool other = false;
  for (auto _ : state) {
    other = !other;
    text->SetText(other ? kOtherMessage : kMessage);
    benchmark::DoNotOptimize(text->GetSize());
  }
  state.counters["glyphs"] = text->GetUsedGlyphs();
  text->Destroy();
  CWidgetRegistry::Get().DeleteQueued();
}
BENCHMARK(BM_RelayOutMessage)->Unit(benchmark::kMicrosecond);

void BM_MakeShortLabel(benchmark::State& state) {
  SetUpApplication();
  if (g_Body == nullptr) {
    state.SkipWithError("no body font");
    return;
  }
  // Another label keeps the font texture cached, as the rest of a screen does.
  CTextWidget* keeper = CreateWidget<CTextWidget>();
  keeper->SetFontAndText(g_Body, L"");
  for (auto _ : state) {
    CTextWidget* text = CreateWidget<CTextWidget>();
    text->SetFontAndText(g_Body, L"Level 12 of 40");
    text->Destroy();
    CWidgetRegistry::Get().DeleteQueued();
  }
  keeper->Destroy();
  CWidgetRegistry::Get().DeleteQueued();
}
BENCHMARK(BM_MakeShortLabel)->Unit(benchmark::kMicrosecond);

void BM_RelayOutTitles(benchmark::State& state) {
  SetUpApplication();
  if (g_Header == nullptr) {
    state.SkipWithError("no header font");
    return;
  }
  const std::wstring titles[] = {L"Choose a level", L"Trophies", L"Выберите уровень", L"Главное меню"};
  CTextWidget* text = CreateWidget<CTextWidget>();
  text->SetFontAndText(g_Header, titles[0]);
  size_t next = 0;
  for (auto _ : state) {
    next = (next + 1) % 4;
    text->SetText(titles[next]);
    benchmark::DoNotOptimize(text->GetSize());
  }
  text->Destroy();
  CWidgetRegistry::Get().DeleteQueued();
}
BENCHMARK(BM_RelayOutTitles)->Unit(benchmark::kMicrosecond);

void BM_RenderMessage(benchmark::State& state) {
  SetUpApplication();
  if (g_Body == nullptr) {
    state.SkipWithError("no body font");
    return;
  }
  CTextWidget* text = Message();
  CRender& render = g_Application->Renderer;
  for (auto _ : state) {
    render.BeginFrame();
    text->Render();
    render.EndFrame();
  }
  state.counters["glyphs"] = text->GetUsedGlyphs();
  text->Destroy();
  CWidgetRegistry::Get().DeleteQueued();
}
BENCHMARK(BM_RenderMessage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
