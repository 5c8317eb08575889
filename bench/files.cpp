// Content access cost: whole-file reads (loose file and game pack entry), the same files through
// the resource cache as parsed XML (a real read each time, and a cached hit), and a text looked
// up in the localization. The content is generated into a temporary folder at start.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../tools/pack/PackWriter.h"
#include "ZEP/Application.h"

using namespace ZEP;
namespace fs = std::filesystem;

namespace {

// An XML document of about `bytes` bytes, shaped like a layout: many small elements with attributes.
std::string Layout(size_t bytes) {
  std::string text = "<layout>\n";
  for (int i = 0; text.size() < bytes; ++i) {
    text += "  <widget name=\"w" + std::to_string(i) + "\" type=\"image\" x=\"" + std::to_string(i * 7 % 1024) +
            "\" y=\"" + std::to_string(i * 13 % 768) + "\" texture=\"pictures/button.png\"/>\n";
  }
  return text + "</layout>\n";
}

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Content for the sizes measured, loose in Resources/ and packed in game.pack beside it (under
// other names, so each path is served from exactly one place), and a string table of 1000 keys.
struct Content {
  Content() {
    std::string pattern = (fs::temp_directory_path() / "zep-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    Root = pattern;
    for (size_t size : {1u << 10, 16u << 10, 256u << 10}) {
      std::string name = std::to_string(size / 1024) + "k.xml";
      Write(Root / "Resources/xml/loose" / name, Layout(size));
      Write(Root / "content/xml/packed" / name, Layout(size));
    }
    std::string strings = "<strings_table version=\"QLS\"><languages><language name=\"en\"/></languages><strings>\n";
    for (int i = 0; i < 1000; ++i)
      strings += "<s key=\"key_" + std::to_string(i) + "\" en=\"Text number " + std::to_string(i) + "\"/>\n";
    strings += "<s key=\"alias\" en=\"#key_500\"/>\n</strings></strings_table>\n";
    Write(Root / "Resources/xml/strings.xml", strings);
    Write(Root / "Resources/localization/en/placeholder.txt", "");
    std::string error;
    if (!pack::WritePack((Root / "content").string(), (Root / "game.pack").string(), &error)) {
      std::fprintf(stderr, "cannot write the pack: %s\n", error.c_str());
      std::abort();
    }

    g_Application = new CGameApplication();
    g_Application->Environment.ResourcesPath = (Root / "Resources").string() + "/";
    g_Application->Environment.Locale = "en";
    g_Application->FileSystem->Init();
    g_Application->Localization.LoadFromXML("xml/strings.xml");
  }
  ~Content() {
    std::error_code ignored;
    fs::remove_all(Root, ignored);
  }
  fs::path Root;
};

Content& Files() {
  static Content content;
  return content;
}

std::string PathFor(bool packed, int64_t kilobytes) {
  return std::string(packed ? "xml/packed/" : "xml/loose/") + std::to_string(kilobytes) + "k.xml";
}

void BM_ReadFile(benchmark::State& state, bool packed) {
  Files();
  const std::string path = PathFor(packed, state.range(0));
  for (auto _ : state) {
    FileData data = g_Application->FileSystem->ReadFile(path);
    if (data.NotFound) {
      state.SkipWithError("file not found");
      break;
    }
    benchmark::DoNotOptimize(data.Data.get());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0) * 1024);
}

// Request, release and free: every iteration reads and parses the file again.
void BM_CacheLoad(benchmark::State& state, bool packed) {
  Files();
  const std::string path = PathFor(packed, state.range(0));
  for (auto _ : state) {
    CXMLResource* xml = g_Application->Resources.GetXML(path);
    if (xml == nullptr || !xml->Document.document_element()) {
      state.SkipWithError("document not loaded");
      break;
    }
    xml->Release();
    g_Application->Resources.ReleaseUnused();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0) * 1024);
}

// The document is already cached: a request costs one lookup.
void BM_CacheHit(benchmark::State& state) {
  Files();
  const std::string path = PathFor(true, 16);
  CXMLResource* held = g_Application->Resources.GetXML(path);
  for (auto _ : state) {
    CXMLResource* xml = g_Application->Resources.GetXML(path);
    benchmark::DoNotOptimize(xml);
    xml->Release();
  }
  held->Release();
  g_Application->Resources.ReleaseUnused();
}

void BM_GetText(benchmark::State& state, const char* key) {
  Files();
  for (auto _ : state) {
    std::wstring text = g_Application->Localization.GetText(key);
    benchmark::DoNotOptimize(text.data());
  }
}

}  // namespace

BENCHMARK_CAPTURE(BM_ReadFile, loose, false)->Arg(1)->Arg(16)->Arg(256);
BENCHMARK_CAPTURE(BM_ReadFile, packed, true)->Arg(1)->Arg(16)->Arg(256);
BENCHMARK_CAPTURE(BM_CacheLoad, loose, false)->Arg(1)->Arg(16)->Arg(256);
BENCHMARK_CAPTURE(BM_CacheLoad, packed, true)->Arg(1)->Arg(16)->Arg(256);
BENCHMARK(BM_CacheHit);
BENCHMARK_CAPTURE(BM_GetText, key, "key_500");
BENCHMARK_CAPTURE(BM_GetText, alias, "alias");
BENCHMARK_CAPTURE(BM_GetText, missing, "no_such_key");

BENCHMARK_MAIN();
