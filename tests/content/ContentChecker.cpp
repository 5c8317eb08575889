// The content test: every file in Resources/ that the game reads must be usable as the engine
// reads it. XML files parse, every path that a list or a layout names exists with its exact
// spelling, pictures carry alpha, sounds decode, texts exist in every language and every font
// has a glyph for every character it may be asked to draw.
//
// The checks read whatever exists when they run: a list that is not there yet is nothing to
// check, but a layout that names a font, a sound or a text that no list has is a fault. Each
// check collects every fault of its kind and reports them together, one line per fault, with
// the file that names the path first.
//
// The "ContentChecks" suite plants faults in a small Resources folder of its own, to show that
// each check finds what it is meant to find and lets good content pass.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "engine/FakeServices.h"
#include "support/TempFolder.h"
#include "ZEP/Application.h"
#include "ZEP/Font.h"
#include "ZEP/Localization.h"
#include "ZEP/ResourceManager.h"
#include "ZEP/StringUtils.h"
#include "ZEP/ui/TextFormat.h"
#include "mahjong/LevelFile.h"

namespace {

namespace fs = std::filesystem;

const char kSoundList[] = "xml/sounds.xml";
const char kStatisticsFont[] = "text";
const uint32_t kMaxAtlasPage = 2048;
const long kSampleRate = 44100;
// No real animation has more frames; a larger count is reported instead of walked.
const int kMaxFrames = 4096;
// Deeper template chains than this are taken for a loop that the stack check missed.
const int kMaxTemplateDepth = 64;

// The widget type names that the layout reader knows.
const std::set<std::string> kWidgetTypes = {
    "container", "area",  "button", "clip",   "checkbox",         "image",       "list",
    "input_text", "particle", "slider", "sprite_animation", "text_button", "text", "video"};
// The groups whose volume the player's settings control.
const std::set<std::string> kSoundGroups = {"music", "sounds", "ambience"};
// Sounds that the engine's widgets and the game play by name.
const std::vector<std::string> kPlayedSounds = {
    "button_click", "checkbox_click", "open_window", "close_window", "tile_select",
    "tile_take",    "tile_fly",       "shuffle_ready", "shuffle_use", "error",
    "trophy",       "level_1",        "level_2",     "level_3",     "title"};
// Characters that the game shows beside the strings file: numbers, percentages, the caret.
const wchar_t kShownByCode[] = L"0123456789%|";

// ---------------------------------------------------------------------------------------------
// Small helpers

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// The extension of the last path component in lower case, "" without one.
std::string LowerExtension(const std::string& path) {
  size_t slash = path.rfind('/');
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return Lower(path.substr(dot + 1));
}

// A character for a message: itself and its code point.
std::string DescribeCharacter(wchar_t c) {
  char code[16];
  std::snprintf(code, sizeof(code), "U+%04X", static_cast<unsigned>(c));
  if (c < 32 || c == 127) return code;
  return "'" + pugi::as_utf8(std::wstring(1, c)) + "' (" + code + ")";
}

// Integers of layouts: decimal, or hexadecimal after "0x", with an optional minus sign.
long ParseLayoutInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  int base = 10;
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  long value = std::strtol(text.c_str() + i, nullptr, base);
  return negative ? -value : value;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return true;
}

// Every fault of one kind, sorted and without repeats.
class Faults {
 public:
  void Add(const std::string& line) { Lines.insert(line); }
  bool Empty() const { return Lines.empty(); }
  std::string Report() const {
    std::string text = std::to_string(Lines.size()) + " fault(s):\n";
    for (const std::string& line : Lines) text += "  " + line + "\n";
    return text;
  }
  std::set<std::string> Lines;
};

// ---------------------------------------------------------------------------------------------
// The disk as it spells its names

// The files of a Resources folder, for look-ups that must match the letter case exactly on any
// file system: each level of a path is compared with the names the folder lists.
class DiskTree {
 public:
  explicit DiskTree(const std::string& root) {
    Folders[""];
    std::error_code error;
    const fs::path base = fs::path(root).lexically_normal().parent_path();  // without the final "/"
    for (fs::recursive_directory_iterator it(base, error), end; !error && it != end; it.increment(error)) {
      const std::string relative = it->path().lexically_relative(base).generic_string();
      const std::string parent = fs::path(relative).parent_path().generic_string();
      Folders[parent].push_back(it->path().filename().string());
      if (it->is_directory()) {
        Folders[relative];
        FolderPaths.insert(relative);
      } else if (it->is_regular_file()) {
        Files.push_back(relative);
      }
    }
    std::sort(Files.begin(), Files.end());
  }

  // "" when the content path names a regular file spelt exactly so, otherwise what is wrong.
  std::string Problem(const std::string& path) const {
    if (path.empty()) return "is an empty path";
    if (path.find('\\') != std::string::npos) return "holds a backslash (content paths use \"/\")";
    if (path[0] == '/') return "is not a path inside Resources/";
    std::string current;
    bool caseDiffers = false;
    size_t start = 0;
    for (;;) {
      size_t slash = path.find('/', start);
      const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      if (part.empty() || part == "." || part == "..") return "is not a plain path inside Resources/";
      auto folder = Folders.find(current);
      if (folder == Folders.end()) return "does not exist";
      const std::vector<std::string>& names = folder->second;
      std::string spelt;
      if (std::find(names.begin(), names.end(), part) != names.end()) {
        spelt = part;
      } else {
        for (const std::string& name : names)
          if (Lower(name) == Lower(part)) spelt = name;
        if (spelt.empty()) return "does not exist";
        caseDiffers = true;
      }
      current = current.empty() ? spelt : current + "/" + spelt;
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    if (caseDiffers) return "does not exist in this letter case (the disk has " + Quote(current) + ")";
    if (FolderPaths.count(current)) return "is a folder, not a file";
    if (!std::binary_search(Files.begin(), Files.end(), current)) return "is not a regular file";
    return "";
  }

  std::vector<std::string> Files;  // content paths of every regular file, sorted

 private:
  std::map<std::string, std::vector<std::string>> Folders;  // folder ("" the root) -> its names
  std::set<std::string> FolderPaths;
};

// ---------------------------------------------------------------------------------------------
// File formats read directly

// What the chunks of a PNG file say: its size, its colour type and whether it has transparency.
struct PngFacts {
  std::string Problem;  // empty for a well-formed chunk sequence
  uint32_t Width = 0;
  uint32_t Height = 0;
  int ColorType = -1;
  bool Transparency = false;  // a tRNS chunk before the image data

  bool HasAlpha() const { return ColorType == 4 || ColorType == 6 || Transparency; }
};

uint32_t BigEndian32(const std::string& bytes, size_t at) {
  return (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
         (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
         static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

PngFacts ReadPng(const std::string& diskPath) {
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  PngFacts facts;
  std::string bytes;
  if (!ReadWholeFile(diskPath, bytes)) {
    facts.Problem = "cannot be read";
    return facts;
  }
  if (bytes.size() < 8 || bytes.compare(0, 8, kSignature, 8) != 0) {
    facts.Problem = "is not a PNG file (no PNG signature)";
    return facts;
  }
  size_t at = 8;
  bool header = false;
  bool imageData = false;
  for (;;) {
    if (at + 12 > bytes.size()) {
      facts.Problem = "is cut short (it ends before its IEND chunk)";
      return facts;
    }
    const uint32_t length = BigEndian32(bytes, at);
    const std::string type = bytes.substr(at + 4, 4);
    if (length > bytes.size() - at - 12) {
      facts.Problem = "is cut short (its " + type + " chunk runs past the end of the file)";
      return facts;
    }
    if (!header && type != "IHDR") {
      facts.Problem = "does not begin with an IHDR chunk";
      return facts;
    }
    if (type == "IHDR") {
      if (length != 13) {
        facts.Problem = "has an IHDR chunk of a wrong length";
        return facts;
      }
      header = true;
      facts.Width = BigEndian32(bytes, at + 8);
      facts.Height = BigEndian32(bytes, at + 12);
      facts.ColorType = static_cast<unsigned char>(bytes[at + 17]);
    } else if (type == "tRNS" && !imageData) {
      facts.Transparency = true;
    } else if (type == "IDAT") {
      imageData = true;
    } else if (type == "IEND") {
      break;
    }
    at += 12 + length;
  }
  if (!imageData) facts.Problem = "holds no image data";
  else if (facts.Width == 0 || facts.Height == 0) facts.Problem = "has no size";
  return facts;
}

// "" when the Ogg Vorbis file decodes to its last sample at the game's rate, otherwise why not.
std::string OggProblem(const std::string& diskPath) {
  OggVorbis_File file;
  int opened = ov_fopen(diskPath.c_str(), &file);
  if (opened != 0) return "is not an Ogg Vorbis file (the decoder answers " + std::to_string(opened) + ")";
  std::string problem;
  for (long link = 0; link < ov_streams(&file) && problem.empty(); ++link) {
    const vorbis_info* info = ov_info(&file, static_cast<int>(link));
    if (info == nullptr) problem = "has no stream information";
    else if (info->rate != kSampleRate)
      problem = "plays at " + std::to_string(info->rate) + " Hz, not " + std::to_string(kSampleRate) + " Hz";
    else if (info->channels != 1 && info->channels != 2)
      problem = "has " + std::to_string(info->channels) + " channels (the sound manager plays mono or stereo)";
  }
  if (problem.empty()) {
    const ogg_int64_t expected = ov_pcm_total(&file, -1);
    const vorbis_info* info = ov_info(&file, -1);
    const long frameBytes = 2L * info->channels;
    ogg_int64_t decodedBytes = 0;
    char buffer[65536];
    int section = 0;
    for (;;) {
      long read = ov_read(&file, buffer, sizeof(buffer), 0, 2, 1, &section);
      if (read == 0) break;
      if (read < 0) {
        problem = "fails to decode after " + std::to_string(decodedBytes / frameBytes) + " samples (decoder error " +
                  std::to_string(read) + ")";
        break;
      }
      decodedBytes += read;
    }
    const ogg_int64_t decoded = decodedBytes / frameBytes;
    if (problem.empty() && decoded == 0) problem = "holds no sound";
    else if (problem.empty() && expected >= 0 && decoded != expected)
      problem = "decodes " + std::to_string(decoded) + " of its " + std::to_string(expected) + " samples";
  }
  ov_clear(&file);
  return problem;
}

// ---------------------------------------------------------------------------------------------
// What the content holds, read once through the engine where the engine reads it

// Answers every localization folder as present, so that each language column of the strings
// file can be read as the current locale.
class EveryLanguageFileSystem : public ZEP::CFileSystem {
 public:
  bool IsFolderExists(const std::string& folder) override {
    return StartsWith(folder, "localization/") || ZEP::CFileSystem::IsFolderExists(folder);
  }
};

struct FontListEntry {
  std::string Name;
  std::string DescPath;
  std::string TexturePath;
};

struct SoundListEntry {
  std::string Name;
  std::string Path;
  std::string Group;
};

// A spreadsheet cell's text: all text below its first child element (the "Data").
void AppendText(const pugi::xml_node& node, std::string& text) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    else if (child.type() == pugi::node_element) AppendText(child, text);
  }
}

std::string CellText(const pugi::xml_node& cell) {
  std::string text;
  for (pugi::xml_node child = cell.first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element) {
      AppendText(child, text);
      break;
    }
  return text;
}

pugi::xml_node FirstElement(const pugi::xml_node& node) {
  return node.find_child([](const pugi::xml_node& child) { return child.type() == pugi::node_element; });
}

// The atlas loader takes no picture from a file without a page size or with a picture whose
// texel centres lie off the page; widgets then ask for those pictures as loose files.
bool IsUsableAtlas(const pugi::xml_document& document) {
  pugi::xml_node atlas = FirstElement(document);
  const double width = std::strtod(atlas.attribute("width").value(), nullptr);
  const double height = std::strtod(atlas.attribute("height").value(), nullptr);
  if (!(width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height))) return false;
  for (pugi::xml_node image : atlas.children("image")) {
    if (!(std::strtod(image.attribute("u1").value(), nullptr) >= 0 && std::strtod(image.attribute("v1").value(), nullptr) >= 0 &&
          std::strtod(image.attribute("u2").value(), nullptr) <= 1 && std::strtod(image.attribute("v2").value(), nullptr) <= 1))
      return false;
  }
  return true;
}

class ContentIndex {
 public:
  // `root` is a Resources folder ending with "/".
  explicit ContentIndex(const std::string& root) : Root(root), Disk(root) {
    testing::internal::CaptureStderr();  // the engine reports missing files as it reads
    ZEP::CGameApplication* app = zeptest::MakeTestApplication();
    app->SetFileSystem(std::make_unique<EveryLanguageFileSystem>());
    app->Environment.ResourcesPath = root;
    FontsFile = app->FontsFile;
    StringsFile = app->StringsFile;
    AtlasFolder = app->AtlasFolder;
    ParseXmlFiles();
    app->ResourcesMap.Init(app->EditionFile, app->EditionsFolder);
    EditionMap = app->ResourcesMap;
    app->Config.LoadFromXML(app->ResourcesMap.GetRealPath(app->ConfigFile));
    app->Config.GetString("in_game_music_xml", &MusicList);
    app->Config.GetInt("levels_count", &LevelsCount);
    app->Config.GetInt("levels_in_pack", &LevelsInPack);
    ReadStrings(*app);
    ReadFonts(*app);
    ReadSounds();
    ReadAtlases(*app);
    testing::internal::GetCapturedStderr();
  }

  std::string Mapped(const std::string& path) const { return EditionMap.GetRealPath(path); }
  // Why the content path, taken through the edition map as the file system takes it, names no file.
  std::string FileProblem(const std::string& path) const { return Disk.Problem(Mapped(path)); }
  std::string DiskPath(const std::string& contentPath) const { return Root + contentPath; }
  // The parsed document the file system would read for the path; null when there is none.
  const pugi::xml_document* Document(const std::string& path) const {
    auto found = Documents.find(Mapped(path));
    return found == Documents.end() ? nullptr : found->second.get();
  }
  std::vector<std::string> Locales() const {
    return Languages.empty() ? std::vector<std::string>{"en"} : Languages;
  }
  bool HasKey(const std::string& key) const { return KeySet.count(key) != 0; }
  // The key's text in the language as the game shows it, "" when it has none there.
  std::wstring ShownText(const std::string& language, const std::string& key) const;

  std::string Root;
  DiskTree Disk;
  std::string FontsFile;
  std::string StringsFile;
  std::string AtlasFolder;
  std::string MusicList;
  // The configuration's number of levels and levels per pack (0 when it has none).
  int LevelsCount = 0;
  int LevelsInPack = 0;
  ZEP::CResourcesMap EditionMap;
  // Every XML file under Resources/ that parses, by content path, and why the others do not.
  std::map<std::string, std::unique_ptr<pugi::xml_document>> Documents;
  std::map<std::string, std::string> XmlErrors;
  // The strings file: keys in row order, languages in column order, texts as the engine answers.
  std::vector<std::string> Keys;
  std::set<std::string> KeySet;
  std::vector<std::string> Languages;
  std::map<std::string, std::map<std::string, std::wstring>> Texts;  // language -> key -> text
  // The font list and the fonts as the engine read them (fonts whose descriptor parsed).
  std::vector<FontListEntry> FontList;
  std::map<std::string, ZEP::CFont> Fonts;
  std::set<std::string> FontNames;
  std::vector<SoundListEntry> Sounds;
  std::set<std::string> SoundNames;
  bool HasSoundList = false;
  std::vector<std::string> AtlasFiles;
  std::map<std::string, std::string> AtlasImages;  // image id -> atlas file

 private:
  void ParseXmlFiles() {
    for (const std::string& path : Disk.Files) {
      if (LowerExtension(path) != "xml") continue;
      std::string bytes;
      if (!ReadWholeFile(DiskPath(path), bytes)) {
        XmlErrors[path] = "cannot be read";
        continue;
      }
      auto document = std::make_unique<pugi::xml_document>();
      pugi::xml_parse_result result = document->load_buffer(bytes.data(), bytes.size(), pugi::parse_default);
      if (result.status == pugi::status_ok)
        Documents[path] = std::move(document);
      else
        XmlErrors[path] = std::string(result.description()) + " at byte " + std::to_string(result.offset);
    }
  }

  void ReadStrings(ZEP::CGameApplication& app) {
    const pugi::xml_document* document = Document(StringsFile);
    if (document == nullptr) return;
    // The keys, in the order and by the rules the localization reads them.
    pugi::xml_node root = document->document_element();
    if (std::string(root.attribute("version").value()) == "QLS") {
      for (pugi::xml_node entry : root.child("strings").children("s")) Keys.push_back(entry.attribute("key").value());
    } else {
      int row = 0;
      for (pugi::xml_node cells : root.child("Worksheet").child("Table").children("Row")) {
        if (row++ < 2) continue;  // the title row and the language row
        pugi::xml_node first = cells.child("Cell");
        const std::string key = CellText(first);
        if (key.empty() || first.attribute("ss:MergeAcross")) continue;  // a section heading
        Keys.push_back(key);
      }
    }
    KeySet.insert(Keys.begin(), Keys.end());
    app.Environment.Locale = "en";
    app.Localization.LoadFromXML(StringsFile);
    Languages = app.Localization.GetLanguages();
    for (const std::string& language : Languages) {
      app.Environment.Locale = language;
      app.Localization.LoadFromXML(StringsFile);
      for (const std::string& key : Keys) Texts[language][key] = app.Localization.GetText(key);
    }
  }

  void ReadFonts(ZEP::CGameApplication& app) {
    const pugi::xml_document* document = Document(FontsFile);
    if (document == nullptr) return;
    for (pugi::xml_node font : document->document_element().children("font")) {
      FontList.push_back({font.attribute("name").value(), font.attribute("descPath").value(),
                          font.attribute("texturePath").value()});
      FontNames.insert(FontList.back().Name);
    }
    ZEP::LoadFonts(FontsFile);
    for (const FontListEntry& entry : FontList) {
      auto loaded = app.Fonts.find(entry.Name);
      if (loaded != app.Fonts.end() && loaded->second && Document(entry.DescPath)) Fonts[entry.Name] = *loaded->second;
    }
    ZEP::ClearFonts(app.Fonts);
  }

  void ReadSounds() {
    const pugi::xml_document* document = Document(kSoundList);
    if (document == nullptr) return;
    HasSoundList = true;
    for (pugi::xml_node sound : document->document_element().children("sound")) {
      Sounds.push_back({sound.attribute("name").value(), sound.attribute("path").value(),
                        sound.attribute("group").value()});
      SoundNames.insert(Sounds.back().Name);
    }
  }

  void ReadAtlases(ZEP::CGameApplication& app) {
    // Listed and filtered as the atlas loader does: exactly the extension "xml".
    for (const std::string& name : app.FileSystem->GetFilesInFolder(AtlasFolder)) {
      if (ZEP::GetFileExtension(name) != "xml") continue;
      const std::string path = AtlasFolder + "/" + name;
      AtlasFiles.push_back(path);
      const pugi::xml_document* document = Document(path);
      if (document == nullptr || !IsUsableAtlas(*document)) continue;
      for (pugi::xml_node image : FirstElement(*document).children("image"))
        AtlasImages[image.attribute("id").value()] = path;
    }
  }
};

std::wstring ContentIndex::ShownText(const std::string& language, const std::string& key) const {
  auto texts = Texts.find(language);
  if (texts == Texts.end()) return L"";
  auto text = texts->second.find(key);
  if (text == texts->second.end()) return L"";
  const std::wstring& value = text->second;
  // The localization's stand-ins for a missing text.
  if (value == L"default_text" || value == L"!no_text!" ||
      (StartsWith(pugi::as_utf8(value), "!!!TRANSLATE ME - ") && value.size() > 3 &&
       value.compare(value.size() - 3, 3, L"!!!") == 0))
    return L"";
  return value;
}

// ---------------------------------------------------------------------------------------------
// Pictures as the engine finds them

bool IsPictureType(const std::string& path) {
  return ZEP::CResourceManager::GetResourceType(path) == ZEP::ResourceType_Texture &&
         ZEP::GetFileExtension(path) != "dds";
}

// Why a picture name does not reach a picture, one line per failing locale; empty when it does.
// Through a widget the name gets the locale for its first "%LOCALE%", goes through the edition
// map and may be an atlas image; a resource asked for directly is a file, mapped only.
std::vector<std::string> PictureProblems(const ContentIndex& index, const std::string& name, bool throughWidget) {
  std::vector<std::pair<std::string, std::string>> variants;  // locale, name
  if (throughWidget && name.find("%LOCALE%") != std::string::npos) {
    for (const std::string& locale : index.Locales())
      variants.push_back({locale, ZEP::ReplaceAll(name, "%LOCALE%", locale, false)});
  } else {
    variants.push_back({"", name});
  }
  std::vector<std::string> problems;
  for (const auto& [locale, variant] : variants) {
    const std::string mapped = index.Mapped(variant);
    if (throughWidget && index.AtlasImages.count(mapped)) continue;
    std::string problem = IsPictureType(mapped) ? index.Disk.Problem(mapped)
                                                : "is not a picture the resource cache reads (png, jpg or bmp)";
    if (problem.empty()) continue;
    std::string line = Quote(variant);
    if (mapped != variant) line += " (mapped to " + Quote(mapped) + ")";
    if (!locale.empty()) line += " for the locale " + Quote(locale);
    problems.push_back(line + " " + problem);
  }
  return problems;
}

// ---------------------------------------------------------------------------------------------
// Layouts

struct NamedKey {
  std::string File;
  std::string Where;
  std::string Key;
};

struct LiteralText {
  std::string File;
  std::string Where;
  std::string Font;
  std::string Text;
};

// Walks every layout under xml/screens/ and xml/templates/ as the layout reader would, and
// collects the faults of the paths and names it meets, the text keys and the literal texts.
class LayoutScan {
 public:
  explicit LayoutScan(const ContentIndex& index) : Index(index) {
    for (const std::string& path : Index.Disk.Files) {
      if (LowerExtension(path) != "xml") continue;
      if (!StartsWith(path, "xml/screens/") && !StartsWith(path, "xml/templates/")) continue;
      auto document = Index.Documents.find(path);
      if (document == Index.Documents.end()) continue;  // the XML check reports it
      // The reader takes the document's first node; a second top-level element holds settings.
      pugi::xml_node root = document->second->first_child();
      if (root.type() != pugi::node_element) continue;
      std::vector<std::string> templates = {path};
      Widget(path, root.name(), root, "", true, templates);
    }
  }

  Faults PathFaults;
  std::vector<NamedKey> Keys;
  std::vector<LiteralText> Texts;

 private:
  void Fault(const std::string& file, const std::string& where, const std::string& what) {
    PathFaults.Add(file + ": " + where + ": " + what);
  }

  void Picture(const std::string& file, const std::string& where, const std::string& attribute,
               const std::string& name, bool throughWidget = true) {
    for (const std::string& problem : PictureProblems(Index, name, throughWidget))
      Fault(file, where, attribute + " " + problem);
  }

  void PictureFolder(const std::string& file, const std::string& where, const std::string& attribute,
                     std::string folder, bool checkbox) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    std::vector<std::string> pictures = {"normal.png", "over.png", "clicked.png"};
    if (checkbox) pictures.push_back("clicked_over.png");
    for (const std::string& picture : pictures) Picture(file, where, attribute, folder + picture);
  }

  // A file the widget reads whole (clip, effect, video); the parsed document when it is XML.
  const pugi::xml_document* NamedFile(const std::string& file, const std::string& where, const std::string& attribute,
                                      const std::string& path, bool xml) {
    std::string problem = Index.FileProblem(path);
    if (problem.empty() && xml && ZEP::GetFileExtension(path) != "xml")
      problem = "is not an XML file (the resource cache reads only \"xml\")";
    if (!problem.empty()) {
      Fault(file, where, attribute + " " + Quote(path) + " " + problem);
      return nullptr;
    }
    if (!xml) return nullptr;
    const pugi::xml_document* document = Index.Document(path);
    if (document == nullptr) Fault(file, where, attribute + " " + Quote(path) + " does not parse");
    return document;
  }

  void Key(const std::string& file, const std::string& where, const std::string& key) {
    Keys.push_back({file, where, key});
  }

  void Sound(const std::string& file, const std::string& where, const std::string& name, bool byDefault) {
    if (Index.SoundNames.count(name)) return;
    Fault(file, where,
          std::string(byDefault ? "plays the sound " : "sound ") + Quote(name) + ", which " + kSoundList +
              " does not list");
  }

  // The value of an attribute on the node, or on the templates it starts from; null when none has it.
  const char* Effective(const pugi::xml_node& node, const char* name, int depth = 0) {
    if (pugi::xml_attribute own = node.attribute(name)) return own.value();
    pugi::xml_attribute path = node.attribute("template");
    if (!path || depth > kMaxTemplateDepth) return nullptr;
    const pugi::xml_document* document = Index.Document(path.value());
    if (document == nullptr) return nullptr;
    return Effective(document->first_child(), name, depth + 1);
  }

  // What the node's own attributes name, read as a widget of the type (empty for a layout root).
  void OwnAttributes(const std::string& file, const std::string& where, const pugi::xml_node& node,
                     const std::string& type) {
    if (pugi::xml_attribute font = node.attribute("font")) {
      if (!Index.FontNames.count(font.value()))
        Fault(file, where, "font " + Quote(font.value()) + ", which " + Index.FontsFile + " does not list");
    }
    if (pugi::xml_attribute sound = node.attribute("sound")) Sound(file, where, sound.value(), false);
    const std::string text = node.attribute("text").value();
    if (type == "text_button" && node.attribute("text")) Key(file, where, text);  // always a key
    if ((type == "text" || type.empty()) && StartsWith(text, "#")) Key(file, where, text.substr(1));
    const std::string mask = node.attribute("mask").value();
    if ((type == "input_text" || type.empty()) && StartsWith(mask, "#")) Key(file, where, mask.substr(1));

    if (type == "image" && node.attribute("texture")) Picture(file, where, "texture", node.attribute("texture").value());
    if ((type == "button" || type == "checkbox") && node.attribute("texture"))
      PictureFolder(file, where, "texture", node.attribute("texture").value(), type == "checkbox");
    if (type == "slider") {
      for (const char* attribute : {"base", "fill"})
        if (node.attribute(attribute)) Picture(file, where, attribute, node.attribute(attribute).value());
      const std::string knob = node.attribute("button").value();
      if (!knob.empty()) PictureFolder(file, where, "button", knob, false);
    }
    if (type == "clip" && node.attribute("path")) Clip(file, where, node);
    if (type == "particle" && node.attribute("path")) {
      if (const pugi::xml_document* effect = NamedFile(file, where, "path", node.attribute("path").value(), true))
        EffectTexture(file, where, *effect);
    }
    if (type == "video" && node.attribute("video")) NamedFile(file, where, "video", node.attribute("video").value(), false);
  }

  void Clip(const std::string& file, const std::string& where, const pugi::xml_node& node) {
    const std::string path = node.attribute("path").value();
    const pugi::xml_document* clip = NamedFile(file, where, "path", path, true);
    if (clip == nullptr) return;
    const std::string animation = node.attribute("animation").value();
    pugi::xml_node root = clip->first_child();
    if (!animation.empty() && !root.child(animation.c_str()))
      Fault(file, where, "animation " + Quote(animation) + ", which " + Quote(path) + " does not hold");
    ClipParts(file, where, path, root);
  }

  // Every part of a clip names its picture; key frames name none.
  void ClipParts(const std::string& file, const std::string& where, const std::string& path, const pugi::xml_node& node) {
    for (pugi::xml_node part = node.first_child(); part; part = part.next_sibling()) {
      if (part.type() != pugi::node_element) continue;
      if (pugi::xml_attribute texture = part.attribute("texture")) {
        for (const std::string& problem : PictureProblems(Index, ZEP::ReplaceAll(texture.value(), "\\", "/"), true))
          Fault(file, where, "clip " + Quote(path) + " part texture " + problem);
      }
      ClipParts(file, where, path, part);
    }
  }

  void EffectTexture(const std::string& file, const std::string& where, const pugi::xml_document& effect) {
    // The emitter asks the resource cache for this file itself: no atlas, no locale.
    for (const std::string& problem : PictureProblems(Index, effect.first_child().attribute("texture").value(), false))
      Fault(file, where, "effect texture " + problem);
  }

  // What only the widget's final attributes decide: default sounds, required pictures, frames.
  void FinalAttributes(const std::string& file, const std::string& where, const pugi::xml_node& node,
                       const std::string& type) {
    if ((type == "button" || type == "text_button") && !Effective(node, "sound")) Sound(file, where, "button_click", true);
    if (type == "checkbox" && !Effective(node, "sound")) Sound(file, where, "checkbox_click", true);
    if (type == "slider") {
      for (const char* attribute : {"base", "fill"})
        if (!Effective(node, attribute)) Fault(file, where, std::string("names no ") + attribute + " picture");
    }
    if (type == "text") {
      const char* text = Effective(node, "text");
      const char* font = Effective(node, "font");
      if (text && font && !StartsWith(text, "#")) Texts.push_back({file, where, font, text});
    }
    if (type == "sprite_animation") Frames(file, where, node);
  }

  void Frames(const std::string& file, const std::string& where, const pugi::xml_node& node) {
    const char* nameValue = Effective(node, "texture");
    const std::string name = nameValue ? nameValue : "";
    if (name.empty()) {
      Fault(file, where, "names no frames (no texture)");
      return;
    }
    std::vector<long> frames;
    if (const char* map = Effective(node, "frames_map")) {
      for (const std::string& piece : ZEP::SplitString(map, ',')) frames.push_back(ParseLayoutInt(piece));
    } else {
      const char* countValue = Effective(node, "frames_count");
      const char* startValue = Effective(node, "start_frame");
      const long count = ParseLayoutInt(countValue ? countValue : "");
      const long start = ParseLayoutInt(startValue ? startValue : "");
      if (count > kMaxFrames) {
        Fault(file, where, "frames_count " + std::to_string(count) + " is more than any animation has");
        return;
      }
      for (long i = 0; i < count; ++i) frames.push_back(start + i);
    }
    if (frames.empty()) Fault(file, where, "texture " + Quote(name) + " has no frames");
    const std::string base = ZEP::GetFileStem(name);
    const std::string extension = "." + ZEP::GetFileExtension(name);
    const bool repeated = Effective(node, "repeated") != nullptr;
    for (long frame : frames) {
      const std::string picture = base + "/" + std::to_string(frame) + extension;
      Picture(file, where, "frame", picture);
      // Repeated frames are also taken from the resource cache as files.
      if (repeated) Picture(file, where, "repeated frame", picture, false);
    }
  }

  // One widget node: its attributes, its template, then its "object" children in order.
  void Widget(const std::string& file, const std::string& where, const pugi::xml_node& node, const std::string& type,
              bool outermost, std::vector<std::string>& templates) {
    OwnAttributes(file, where, node, type);
    if (pugi::xml_attribute templateAttribute = node.attribute("template")) {
      const std::string path = templateAttribute.value();
      if (std::find(templates.begin(), templates.end(), path) != templates.end()) {
        Fault(file, where, "template " + Quote(path) + " closes a loop of templates (the reader would never end)");
      } else if (const pugi::xml_document* document = NamedFile(file, where, "template", path, true)) {
        pugi::xml_node root = document->first_child();
        templates.push_back(path);
        const std::string label = std::string(root.name()) + (type.empty() ? "" : " (read as a " + type + ")");
        Widget(path, label, root, type, false, templates);
        templates.pop_back();
      }
    }
    if (outermost) FinalAttributes(file, where, node, type);
    for (pugi::xml_node child : node.children("object")) {
      const std::string childType = child.attribute("type").value();
      const std::string name = child.attribute("name").value();
      const std::string childWhere = where + "/" + (name.empty() ? childType : childType + " " + Quote(name));
      if (!kWidgetTypes.count(childType)) {
        Fault(file, childWhere, "type " + Quote(childType) + " is not a widget type (the object is skipped)");
        continue;
      }
      Widget(file, childWhere, child, childType, true, templates);
    }
  }

  const ContentIndex& Index;
};

// ---------------------------------------------------------------------------------------------
// The checks; each returns every fault of its kind

Faults CheckXmlFiles(const ContentIndex& index) {
  Faults faults;
  for (const auto& [path, error] : index.XmlErrors) faults.Add(path + ": does not parse: " + error);
  return faults;
}

Faults CheckFontList(const ContentIndex& index) {
  Faults faults;
  const std::string& list = index.FontsFile;
  if (index.Document(list) == nullptr) return faults;
  std::set<std::string> seen;
  for (const FontListEntry& font : index.FontList) {
    const std::string where = list + ": font " + Quote(font.Name) + ": ";
    if (font.Name.empty()) faults.Add(list + ": a font has no name");
    if (!seen.insert(font.Name).second) faults.Add(where + "is listed twice; the later one replaces the first");
    if (std::string problem = index.FileProblem(font.DescPath); !problem.empty()) {
      faults.Add(where + "descPath " + Quote(font.DescPath) + " " + problem);
    } else if (const pugi::xml_document* descriptor = index.Document(font.DescPath)) {
      pugi::xml_node root = descriptor->child("font");
      pugi::xml_node chars = root.child("chars");
      const long count = chars.attribute("count").as_int();
      long elements = 0;
      for (pugi::xml_node glyph : chars.children("char")) {
        (void)glyph;
        ++elements;
      }
      if (!root) faults.Add(where + "descriptor " + Quote(font.DescPath) + " has no \"font\" element");
      else if (count != elements)
        faults.Add(where + "descriptor " + Quote(font.DescPath) + " counts " + std::to_string(count) + " glyphs but holds " +
                   std::to_string(elements));
      // The glyph rectangles are fractions of this size, which must be the texture's.
      pugi::xml_node common = root.child("common");
      const double scaleW = common.attribute("scaleW").as_double();
      const double scaleH = common.attribute("scaleH").as_double();
      if (index.FileProblem(font.TexturePath).empty() && LowerExtension(font.TexturePath) == "png") {
        PngFacts png = ReadPng(index.DiskPath(index.Mapped(font.TexturePath)));
        if (png.Problem.empty() && (png.Width != scaleW || png.Height != scaleH))
          faults.Add(where + "descriptor " + Quote(font.DescPath) + " is made for a " + common.attribute("scaleW").value() +
                     " x " + common.attribute("scaleH").value() + " texture, but " + Quote(font.TexturePath) + " is " +
                     std::to_string(png.Width) + " x " + std::to_string(png.Height));
      }
      for (pugi::xml_node glyph : chars.children("char")) {
        if (glyph.attribute("x").as_double() + glyph.attribute("width").as_double() > scaleW ||
            glyph.attribute("y").as_double() + glyph.attribute("height").as_double() > scaleH)
          faults.Add(where + "descriptor " + Quote(font.DescPath) + ": glyph " + glyph.attribute("id").value() +
                     " lies outside the texture");
      }
    }
    if (std::string problem = index.FileProblem(font.TexturePath); !problem.empty())
      faults.Add(where + "texturePath " + Quote(font.TexturePath) + " " + problem);
    else if (ZEP::GetFileExtension(font.TexturePath) != "png")
      faults.Add(where + "texturePath " + Quote(font.TexturePath) + " is not a \"png\" picture (glyphs need alpha)");
  }
  if (!seen.count(kStatisticsFont))
    faults.Add(list + ": no font named " + Quote(kStatisticsFont) + " (the statistics overlay draws with it)");
  return faults;
}

Faults CheckSoundList(const ContentIndex& index) {
  Faults faults;
  if (index.HasSoundList) {
    std::set<std::string> seen;
    for (const SoundListEntry& sound : index.Sounds) {
      const std::string where = std::string(kSoundList) + ": sound " + Quote(sound.Name) + ": ";
      if (sound.Name.empty()) faults.Add(std::string(kSoundList) + ": a sound has no name");
      if (!seen.insert(sound.Name).second) faults.Add(where + "is listed twice; the later one is ignored");
      if (std::string problem = index.FileProblem(sound.Path); !problem.empty())
        faults.Add(where + "path " + Quote(sound.Path) + " " + problem);
      else if (ZEP::GetFileExtension(sound.Path) != "ogg")
        faults.Add(where + "path " + Quote(sound.Path) + " is not an \"ogg\" file (the sound manager refuses it)");
      if (!kSoundGroups.count(sound.Group))
        faults.Add(where + "group " + Quote(sound.Group) + " is none of \"music\", \"sounds\", \"ambience\"");
    }
    for (const std::string& name : kPlayedSounds)
      if (!seen.count(name)) faults.Add(std::string(kSoundList) + ": no sound named " + Quote(name) + " (the game plays it)");
  }
  // The in-game playlist names sounds of the sound list.
  if (!index.MusicList.empty()) {
    const std::string& list = index.MusicList;
    if (std::string problem = index.FileProblem(list); !problem.empty()) {
      faults.Add("xml/config.xml: in_game_music_xml " + Quote(list) + " " + problem);
    } else if (const pugi::xml_document* document = index.Document(list)) {
      pugi::xml_node first = document->first_child().first_child();
      std::vector<pugi::xml_node> tracks;
      if (first) tracks.push_back(first);
      for (pugi::xml_node track = first.next_sibling("object"); track; track = track.next_sibling("object"))
        tracks.push_back(track);
      for (pugi::xml_node track : tracks) {
        const std::string name = track.attribute("name").value();
        if (!index.SoundNames.count(name))
          faults.Add(list + ": track " + Quote(name) + " is not a sound of " + kSoundList);
      }
    }
  }
  return faults;
}

Faults CheckAtlases(const ContentIndex& index) {
  Faults faults;
  for (const std::string& file : index.AtlasFiles) {
    const pugi::xml_document* document = index.Document(file);
    if (document == nullptr) continue;  // the XML check reports it
    pugi::xml_node atlas = FirstElement(*document);
    const double width = std::strtod(atlas.attribute("width").value(), nullptr);
    const double height = std::strtod(atlas.attribute("height").value(), nullptr);
    if (!(width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height))) {
      faults.Add(file + ": has no page size (\"width\" and \"height\" of its first element)");
      continue;
    }
    std::set<std::string> pages;
    for (pugi::xml_node image : atlas.children("image")) {
      const std::string id = image.attribute("id").value();
      const std::string where = file + ": image " + Quote(id) + ": ";
      if (id.empty()) faults.Add(file + ": an image has no id");
      const std::string page = index.AtlasFolder + "/" + image.attribute("atlas").value();
      if (std::string problem = index.FileProblem(page); !problem.empty()) {
        faults.Add(where + "atlas page " + Quote(page) + " " + problem);
      } else if (ZEP::GetFileExtension(page) != "png") {
        faults.Add(where + "atlas page " + Quote(page) + " is not a \"png\" picture");
      } else if (pages.insert(page).second) {
        PngFacts png = ReadPng(index.DiskPath(index.Mapped(page)));
        if (png.Problem.empty() && (png.Width != width || png.Height != height))
          faults.Add(file + ": declares a " + atlas.attribute("width").value() + " x " + atlas.attribute("height").value() +
                     " page, but " + Quote(page) + " is " + std::to_string(png.Width) + " x " + std::to_string(png.Height));
      }
      const double u1 = std::strtod(image.attribute("u1").value(), nullptr);
      const double v1 = std::strtod(image.attribute("v1").value(), nullptr);
      const double u2 = std::strtod(image.attribute("u2").value(), nullptr);
      const double v2 = std::strtod(image.attribute("v2").value(), nullptr);
      if (!(0 <= u1 && u1 <= u2 && u2 <= 1 && 0 <= v1 && v1 <= v2 && v2 <= 1))
        faults.Add(where + "its rectangle lies outside its page (the atlas loader then takes none of the file)");
    }
  }
  return faults;
}

Faults CheckAtlasPageSizes(const ContentIndex& index) {
  Faults faults;
  std::set<std::string> pages;
  for (const std::string& path : index.Disk.Files)
    if (StartsWith(path, index.AtlasFolder + "/") && LowerExtension(path) == "png") pages.insert(path);
  for (const std::string& file : index.AtlasFiles) {
    const pugi::xml_document* document = index.Document(file);
    if (document == nullptr) continue;
    pugi::xml_node atlas = FirstElement(*document);
    if (atlas.attribute("width").as_double() > kMaxAtlasPage || atlas.attribute("height").as_double() > kMaxAtlasPage)
      faults.Add(file + ": declares a page of " + atlas.attribute("width").value() + " x " +
                 atlas.attribute("height").value() + ", more than " + std::to_string(kMaxAtlasPage) + " x " +
                 std::to_string(kMaxAtlasPage));
    for (pugi::xml_node image : atlas.children("image")) {
      const std::string page = index.Mapped(index.AtlasFolder + "/" + image.attribute("atlas").value());
      if (index.Disk.Problem(page).empty() && LowerExtension(page) == "png") pages.insert(page);
    }
  }
  for (const std::string& page : pages) {
    PngFacts png = ReadPng(index.DiskPath(page));
    if (png.Problem.empty() && (png.Width > kMaxAtlasPage || png.Height > kMaxAtlasPage))
      faults.Add(page + ": atlas page of " + std::to_string(png.Width) + " x " + std::to_string(png.Height) + ", more than " +
                 std::to_string(kMaxAtlasPage) + " x " + std::to_string(kMaxAtlasPage));
  }
  return faults;
}

Faults CheckEditionMap(const ContentIndex& index) {
  Faults faults;
  const std::string map =
      index.EditionMap.GetEditionsFolder() + "/" + index.EditionMap.GetEdition() + "/resources_map.xml";
  auto document = index.Documents.find(map);
  if (document == index.Documents.end()) return faults;
  for (pugi::xml_node resource : document->second->document_element().children("resource")) {
    const std::string path = resource.attribute("path").value();
    const std::string real = resource.attribute("real_path").value();
    if (std::string problem = index.Disk.Problem(real); !problem.empty())
      faults.Add(map + ": " + Quote(path) + ": real_path " + Quote(real) + " " + problem);
  }
  return faults;
}

Faults CheckEffects(const ContentIndex& index) {
  Faults faults;
  for (const auto& [path, document] : index.Documents) {
    if (!StartsWith(path, "xml/effects/")) continue;
    for (const std::string& problem : PictureProblems(index, document->first_child().attribute("texture").value(), false))
      faults.Add(path + ": texture " + problem);
  }
  return faults;
}

Faults CheckPngAlpha(const ContentIndex& index) {
  Faults faults;
  for (const std::string& path : index.Disk.Files) {
    if (LowerExtension(path) != "png") continue;
    PngFacts png = ReadPng(index.DiskPath(path));
    if (!png.Problem.empty())
      faults.Add(path + ": " + png.Problem);
    else if (!png.HasAlpha())
      faults.Add(path + ": carries no alpha (colour type " + std::to_string(png.ColorType) +
                 " without a tRNS chunk); the texture manager refuses it");
  }
  return faults;
}

Faults CheckOggFiles(const ContentIndex& index) {
  Faults faults;
  for (const std::string& path : index.Disk.Files) {
    if (LowerExtension(path) != "ogg") continue;
    if (std::string problem = OggProblem(index.DiskPath(path)); !problem.empty()) faults.Add(path + ": " + problem);
  }
  return faults;
}

// Every entry of the strings file answers a text of its own in every language.
Faults CheckStrings(const ContentIndex& index) {
  Faults faults;
  std::set<std::string> seen;
  for (const std::string& key : index.Keys) {
    if (!seen.insert(key).second)
      faults.Add(index.StringsFile + ": key " + Quote(key) + " is there twice; the later row hides the first");
    for (const std::string& language : index.Languages)
      if (index.ShownText(language, key).empty())
        faults.Add(index.StringsFile + ": key " + Quote(key) + " has no " + Quote(language) + " text");
  }
  return faults;
}

// Why the plural markers of a text in a language would show wrongly, one line each: a marker
// must stand right after a count ("%s" or "%v", spaces between) and hold as many forms as the
// language's rule has; any other "{" would be shown as it is.
std::vector<std::string> PluralMarkerProblems(const std::string& language, const std::wstring& text) {
  std::vector<std::string> problems;
  const size_t needed = static_cast<size_t>(ZEP::PluralFormCount(language));
  std::set<size_t> markers;
  for (const std::wstring placeholder : {L"%s", L"%v"}) {
    for (size_t at = text.find(placeholder); at != std::wstring::npos; at = text.find(placeholder, at + 1)) {
      const ZEP::PluralMarker marker = ZEP::FindPluralMarker(text, at + placeholder.size());
      if (marker.Begin == std::wstring::npos) continue;
      markers.insert(marker.Begin);
      if (marker.Forms.size() != needed)
        problems.push_back("the marker " + Quote(pugi::as_utf8(text.substr(marker.Begin, marker.End - marker.Begin))) +
                           " has " + std::to_string(marker.Forms.size()) + " forms, the rule of " + Quote(language) +
                           " " + std::to_string(needed));
    }
  }
  for (size_t brace = text.find(L'{'); brace != std::wstring::npos; brace = text.find(L'{', brace + 1))
    if (!markers.count(brace))
      problems.push_back("the \"{\" at " + std::to_string(brace) + " is no marker right after a count and shows as it is");
  return problems;
}

Faults CheckPluralMarkers(const ContentIndex& index) {
  Faults faults;
  for (const std::string& language : index.Languages)
    for (const std::string& key : index.Keys)
      for (const std::string& problem : PluralMarkerProblems(language, index.ShownText(language, key)))
        faults.Add(index.StringsFile + ": key " + Quote(key) + " [" + language + "]: " + problem);
  return faults;
}

Faults CheckLayoutKeys(const ContentIndex& index, const LayoutScan& scan) {
  Faults faults;
  for (const NamedKey& named : scan.Keys) {
    const std::string where = named.File + ": " + named.Where + ": text key " + Quote(named.Key);
    if (!index.HasKey(named.Key)) {
      faults.Add(where + " is not in " + index.StringsFile + " (the game shows \"default_text\")");
      continue;
    }
    for (const std::string& language : index.Languages)
      if (index.ShownText(language, named.Key).empty()) faults.Add(where + " has no " + Quote(language) + " text");
  }
  return faults;
}

// Every comics document under xml/comics/ (its pages and subtitles are two top-level elements):
// at least one page, each page a picture the image widget finds and a sound of the sound list
// (or none), and one subtitle per page whose key has a text in every language.
Faults CheckComics(const ContentIndex& index) {
  Faults faults;
  for (const std::string& path : index.Disk.Files) {
    if (LowerExtension(path) != "xml" || !StartsWith(path, "xml/comics/")) continue;
    const pugi::xml_document* document = index.Document(path);
    if (document == nullptr) continue;  // the XML check reports it
    int pages = 0;
    for (pugi::xml_node image : document->child("images").children("image")) {
      const std::string where = path + ": page " + std::to_string(++pages) + ": ";
      for (const std::string& problem : PictureProblems(index, image.attribute("path").value(), true))
        faults.Add(where + "path " + problem);
      const std::string audio = image.attribute("audio").value();
      if (!audio.empty() && !index.SoundNames.count(audio))
        faults.Add(where + "audio " + Quote(audio) + ", which " + kSoundList + " does not list");
    }
    if (pages == 0) faults.Add(path + ": lists no pages (\"images\"/\"image\")");
    int subtitles = 0;
    for (pugi::xml_node subtitle : document->child("subtitles").children("subtitle")) {
      const std::string key = subtitle.attribute("id").value();
      const std::string where = path + ": subtitle " + std::to_string(++subtitles) + ": key " + Quote(key);
      if (!index.HasKey(key)) {
        faults.Add(where + " is not in " + index.StringsFile);
        continue;
      }
      for (const std::string& language : index.Languages)
        if (index.ShownText(language, key).empty()) faults.Add(where + " has no " + Quote(language) + " text");
    }
    if (subtitles != pages)
      faults.Add(path + ": " + std::to_string(pages) + " pages but " + std::to_string(subtitles) + " subtitles");
  }
  return faults;
}

// The characters a text puts on screen: colour tags and hidden stretches are not drawn, and
// spaces and line breaks are laid out without glyphs.
std::vector<wchar_t> DrawnCharacters(const std::wstring& text) {
  const std::wstring shown = ZEP::ExtractColorRuns(text).Text;
  const std::vector<bool> hidden = ZEP::FindHiddenCharacters(shown);
  std::vector<wchar_t> drawn;
  for (size_t i = 0; i < shown.size(); ++i)
    if (!hidden[i] && shown[i] != L' ' && shown[i] != L'\n') drawn.push_back(shown[i]);
  return drawn;
}

Faults CheckFontCoverage(const ContentIndex& index, const LayoutScan& scan) {
  Faults faults;
  // Every character any text may show, with the first place that shows it.
  std::map<wchar_t, std::string> needed;
  for (const wchar_t* c = kShownByCode; *c; ++c) needed.emplace(*c, "numbers and the caret");
  for (const std::string& language : index.Languages)
    for (const std::string& key : index.Keys)
      for (wchar_t c : DrawnCharacters(index.ShownText(language, key)))
        needed.emplace(c, index.StringsFile + " " + Quote(key) + " [" + language + "]");
  for (const auto& [name, font] : index.Fonts) {
    std::string missing;
    for (const auto& [c, origin] : needed)
      if (font.FindGlyph(static_cast<int>(c)) < 0) missing += "\n      " + DescribeCharacter(c) + " from " + origin;
    if (!missing.empty()) faults.Add(index.FontsFile + ": font " + Quote(name) + " has no glyph for:" + missing);
  }
  // A literal layout text in the font its widget names.
  for (const LiteralText& text : scan.Texts) {
    auto font = index.Fonts.find(text.Font);
    if (font == index.Fonts.end()) continue;  // the layout check reports an unlisted font
    std::set<wchar_t> missing;
    for (wchar_t c : DrawnCharacters(pugi::as_wide(text.Text)))
      if (font->second.FindGlyph(static_cast<int>(c)) < 0) missing.insert(c);
    for (wchar_t c : missing)
      faults.Add(text.File + ": " + text.Where + ": text " + Quote(text.Text) + " needs " + DescribeCharacter(c) +
                 ", which the font " + Quote(text.Font) + " lacks");
  }
  return faults;
}

// The level flow: "levels_count" levels in packs of "levels_in_pack", every one of them a level
// file with tiles that the pack and level selection can reach (one pack item per pack, one level
// item per level of a pack), every pack with its background, and no level file left unreachable.
int CountItems(const pugi::xml_document& layout) {
  int items = 0;
  while (layout.find_node([&](pugi::xml_node node) {
    return node.attribute("tag").as_int(-1) == 110 + items;
  })) {
    ++items;
  }
  return items;
}

Faults CheckLevelFlow(const ContentIndex& index) {
  Faults faults;
  const int count = index.LevelsCount, perPack = index.LevelsInPack;
  if (count <= 0 || perPack <= 0 || count % perPack != 0) {
    faults.Add("xml/config.xml: \"levels_count\" " + std::to_string(count) + " is no whole number of packs of " +
               "\"levels_in_pack\" " + std::to_string(perPack));
    return faults;
  }
  const int packs = count / perPack;
  const struct {
    const char* Path;
    int Items;
  } selections[] = {{"xml/screens/common/select_pack.xml", packs}, {"xml/screens/common/select_level.xml", perPack}};
  for (const auto& selection : selections) {
    const pugi::xml_document* layout = index.Document(selection.Path);
    if (!layout) {
      faults.Add(std::string(selection.Path) + ": missing");
    } else if (CountItems(*layout) != selection.Items) {
      faults.Add(std::string(selection.Path) + ": " + std::to_string(CountItems(*layout)) + " items (tags from 110), not " +
                 std::to_string(selection.Items));
    }
  }
  std::set<std::string> reachable;
  for (int pack = 1; pack <= packs; ++pack) {
    const std::string background = "images/game/backgrounds/" + std::to_string(pack) + ".jpg";
    if (!index.FileProblem(background).empty()) faults.Add("pack " + std::to_string(pack) + ": " + index.FileProblem(background));
    for (int level = 1; level <= perPack; ++level) {
      const std::string path = GetLevelPath(pack, level);
      reachable.insert(path);
      const pugi::xml_document* document = index.Document(path);
      if (!document) {
        faults.Add(path + ": " + (index.FileProblem(path).empty() ? "does not parse" : index.FileProblem(path)));
        continue;
      }
      testing::internal::CaptureStderr();
      const MahjongLevel tiles = ParseMahjongLevel(*document, path);
      const std::string dropped = testing::internal::GetCapturedStderr();
      if (tiles.Objects.empty() || tiles.Objects.size() % 2 != 0 || !dropped.empty()) {
        faults.Add(path + ": " + std::to_string(tiles.Objects.size()) + " tiles that the game keeps" +
                   (dropped.empty() ? "" : ", some dropped"));
      }
    }
  }
  for (const std::string& file : index.Disk.Files) {
    if (StartsWith(file, "xml/levels/") && file != GetLevelPath(-1, -1) && LowerExtension(file) == "xml" &&
        reachable.count(file) == 0) {
      faults.Add(file + ": no pack and level of the selection reaches it");
    }
  }
  return faults;
}

// ---------------------------------------------------------------------------------------------
// The game's own content

class Content : public testing::Test {
 protected:
  static void SetUpTestSuite() { Index = new ContentIndex(std::string(ZEP_SOURCE_DIR) + "/Resources/"); }
  static void TearDownTestSuite() {
    delete Index;
    Index = nullptr;
  }
  static ContentIndex* Index;
};

ContentIndex* Content::Index = nullptr;

TEST_F(Content, ComicsNameExistingPicturesSoundsAndTexts) {
  Faults faults = CheckComics(*Index);
  EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(Content, EveryXmlFileParses) {
  Faults faults = CheckXmlFiles(*Index);
  EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(Content, FontListNamesExistingDescriptorsAndTextures) {
  Faults faults = CheckFontList(*Index);
  EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(Content, SoundListNamesExistingOggFiles) {
  Faults faults = CheckSoundList(*Index);
  EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(Content, AtlasesNameExistingPages) {
  Faults faults = CheckAtlases(*Index);
  EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(Content, NoAtlasPageExceeds2048Square) {
  Faults faults = CheckAtlasPageSizes(*Index);
  EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(Content, EditionMapPointsAtExistingFiles) {
  Faults faults = CheckEditionMap(*Index);
  EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(Content, LayoutsNameExistingPicturesFontsSoundsAndLayouts) {
  LayoutScan scan(*Index);
  EXPECT_TRUE(scan.PathFaults.Empty()) << scan.PathFaults.Report();
}

TEST_F(Content, EffectFilesNameExistingPictures) {
  Faults faults = CheckEffects(*Index);
  EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(Content, EveryPngCarriesAlpha) {
  Faults faults = CheckPngAlpha(*Index);
  EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(Content, EveryOggDecodesFullyAt44100Hz) {
  Faults faults = CheckOggFiles(*Index);
  EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(Content, EveryStringHasATextInEveryLanguage) {
  Faults faults = CheckStrings(*Index);
  EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(Content, PluralMarkersFollowACountWithTheFormsOfTheirLanguage) {
  Faults faults = CheckPluralMarkers(*Index);
  EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(Content, LayoutTextKeysExistInEveryLanguage) {
  LayoutScan scan(*Index);
  Faults faults = CheckLayoutKeys(*Index, scan);
  EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(Content, EveryLevelIsAFileTheSelectionReaches) {
  Faults faults = CheckLevelFlow(*Index);
  EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(Content, FontsHaveEveryCharacterTheyShow) {
  LayoutScan scan(*Index);
  Faults faults = CheckFontCoverage(*Index, scan);
  EXPECT_TRUE(faults.Empty()) << faults.Report();
}

// ---------------------------------------------------------------------------------------------
// The checks against planted faults

void Write(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string BigEndian(uint32_t value) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
  return bytes;
}

// The chunk sequence of a PNG (the checks read chunks, not pixels, so the image data is a stub
// and the checksums are left at 0).
std::string Png(uint32_t width, uint32_t height, int colorType, bool transparency, bool complete = true) {
  auto chunk = [](const std::string& type, const std::string& data) {
    return BigEndian(static_cast<uint32_t>(data.size())) + type + data + BigEndian(0);
  };
  std::string header = BigEndian(width) + BigEndian(height) + std::string(1, 8) +
                       std::string(1, static_cast<char>(colorType)) + std::string(3, '\0');
  std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header);
  if (!complete) return png;
  if (transparency) png += chunk("tRNS", std::string(1, '\0'));
  return png + chunk("IDAT", std::string(4, '\0')) + chunk("IEND", "");
}

// A descriptor with one 4 x 4 glyph per character of `characters`, for a 64 x 64 texture.
std::string Descriptor(const std::wstring& characters) {
  std::string glyphs;
  for (size_t i = 0; i < characters.size(); ++i) {
    glyphs += "<char id=\"" + std::to_string(static_cast<int>(characters[i])) + "\" x=\"" + std::to_string(i % 16 * 4) +
              "\" y=\"" + std::to_string(i / 16 * 4) + "\" width=\"4\" height=\"4\" xoffset=\"0\" yoffset=\"0\" xadvance=\"5\"/>";
  }
  return "<font><info size=\"8\"/><common lineHeight=\"8\" scaleW=\"64\" scaleH=\"64\"/><chars count=\"" +
         std::to_string(characters.size()) + "\">" + glyphs + "</chars><kernings count=\"0\"/></font>";
}

class ContentChecks : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    Folder = new zeptest::TempFolder();
    const zeptest::TempFolder& r = *Folder;
    fs::create_directories(r / "localization/en");
    fs::create_directories(r / "localization/ru");
    Write(r / "edition.xml", R"(<elements><element id="edition" type="string" value="desktop_paid"/></elements>)");
    Write(r / "xml/config.xml", R"(<elements><element id="locale" type="string" value="en"/></elements>)");
    Write(r / "xml/editions/desktop_paid/resources_map.xml",
          R"(<resources><resource path="images/old.png" real_path="images/keyed.png"/>)"
          R"(<resource path="images/x.png" real_path="images/gone.png"/></resources>)");
    Write(r / "xml/broken.xml", "<a><b></a>");
    Write(r / "xml/strings.xml", R"(<t version="QLS"><languages><language name="en"/><language name="ru"/></languages>
      <strings><s key="hello" en="Hello" ru="Привет"/><s key="half" en="Half"/><s key="alias" en="#hello" ru="#gone"/></strings></t>)");

    Write(r / "xml/fonts.xml", R"(<fonts><font name="text" descPath="fonts/text.xml" texturePath="fonts/text.png"/>)"
                               R"(<font name="title" descPath="fonts/Title.xml" texturePath="fonts/title.png"/></fonts>)");
    Write(r / "fonts/text.xml", Descriptor(L"Helofa0123456789%|"));
    Write(r / "fonts/text.png", Png(64, 64, 6, false));
    Write(r / "fonts/title.xml", Descriptor(L"Helofa0123456789%|"));
    Write(r / "fonts/title.png", Png(64, 64, 6, false));

    Write(r / "images/opaque.png", Png(8, 8, 2, false));
    Write(r / "images/keyed.png", Png(8, 8, 3, true));
    Write(r / "images/cut.png", Png(8, 8, 6, false, false));
    Write(r / "images/en/flag.png", Png(8, 8, 6, false));
    for (const char* state : {"normal", "over", "clicked"}) Write(r / ("images/button/" + std::string(state) + ".png"), Png(8, 8, 6, false));
    Write(r / "images/box/normal.png", Png(8, 8, 6, false));

    Write(r / "sounds/noise.ogg", "not a sound");
    Write(r / "sounds/noise.wav", "RIFF");
    Write(r / "xml/sounds.xml", R"(<sounds>
      <sound name="button_click" path="sounds/noise.ogg" group="sounds"/>
      <sound name="button_click" path="sounds/noise.ogg" group="sounds"/>
      <sound name="boom" path="sounds/Boom.ogg" group="loud"/>
      <sound name="wave" path="sounds/noise.wav" group="sounds"/></sounds>)");

    Write(r / "atlases/ui.xml", R"(<atlas width="64" height="64">
      <image id="images/packed.png" atlas="ui_0.png" u1="0.1" v1="0.1" u2="0.5" v2="0.5"/></atlas>)");
    Write(r / "atlases/far.xml", R"(<atlas width="64" height="64">
      <image id="images/kept.png" atlas="ui_0.png" u1="0.1" v1="0.1" u2="0.5" v2="0.5"/>
      <image id="images/far.png" atlas="ui_0.png" u1="0.5" v1="0.5" u2="1.5" v2="0.9"/></atlas>)");
    Write(r / "atlases/ui_0.png", Png(64, 64, 6, false));
    Write(r / "atlases/big.xml", R"(<atlas width="4096" height="4096"><image id="images/huge.png" atlas="big_0.png" u1="0" v1="0" u2="1" v2="1"/></atlas>)");
    Write(r / "atlases/big_0.png", Png(4096, 4096, 6, false));

    Write(r / "xml/screens/menu.xml", R"(<screen>
      <object type="image" name="logo" texture="images/Keyed.png"/>
      <object type="image" name="packed" texture="images/packed.png"/>
      <object type="image" name="rejected" texture="images/kept.png"/>
      <object type="image" name="mapped" texture="images/old.png"/>
      <object type="image" name="flag" texture="images/%LOCALE%/flag.png"/>
      <object type="text" name="greeting" font="text" text="#hello"/>
      <object type="text" name="half" font="text" text="#half"/>
      <object type="text" name="lost_key" font="text" text="#nothing"/>
      <object type="text" name="literal" font="text" text="Hex"/>
      <object type="text" name="lost_font" font="nofont" text="Hello"/>
      <object type="button" name="ok" texture="images/button"/>
      <object type="checkbox" name="box" texture="images/box" sound="nosuch"/>
      <object type="checkbox" name="plain"/>
      <object type="text_button" name="go" font="text" text="hello"/>
      <object type="widget" name="odd"/>
      <object type="container" name="loop" template="xml/templates/a.xml"/>
    </screen>
    <elements/>)");
    Write(r / "xml/comics/story.xml", R"(<images>
      <image path="images/keyed.png" audio="button_click"/>
      <image path="images/lost.jpg" audio="nosuch"/>
      <image path="images/packed.png" audio=""/></images>
    <subtitles><subtitle id="hello"/><subtitle id="half"/></subtitles>)");
    Write(r / "xml/comics/blank.xml", R"(<images/><subtitles/>)");
    Write(r / "xml/templates/a.xml", R"(<a template="xml/templates/b.xml"/>)");
    Write(r / "xml/templates/b.xml", R"(<b template="xml/templates/a.xml"/>)");
  }
  static void TearDownTestSuite() {
    delete Folder;
    Folder = nullptr;
  }

  void SetUp() override { Index = std::make_unique<ContentIndex>(Folder->Path + "/"); }

  static zeptest::TempFolder* Folder;
  std::unique_ptr<ContentIndex> Index;
};

zeptest::TempFolder* ContentChecks::Folder = nullptr;

using testing::HasSubstr;
using testing::Not;

TEST_F(ContentChecks, XmlThatDoesNotParse) {
  Faults faults = CheckXmlFiles(*Index);
  EXPECT_THAT(faults.Report(), HasSubstr("xml/broken.xml: does not parse"));
  EXPECT_EQ(faults.Lines.size(), 1u) << faults.Report();  // two top-level elements are fine
}

TEST_F(ContentChecks, FontListPathInAnotherLetterCase) {
  const std::string report = CheckFontList(*Index).Report();
  EXPECT_THAT(report, HasSubstr(R"(font "title": descPath "fonts/Title.xml" does not exist in this letter case)"));
  EXPECT_THAT(report, Not(HasSubstr(R"(font "text")")));
}

TEST_F(ContentChecks, SoundListFaults) {
  const std::string report = CheckSoundList(*Index).Report();
  EXPECT_THAT(report, HasSubstr(R"(sound "button_click": is listed twice)"));
  EXPECT_THAT(report, HasSubstr(R"(path "sounds/Boom.ogg" does not exist)"));
  EXPECT_THAT(report, HasSubstr(R"(group "loud" is none of)"));
  EXPECT_THAT(report, HasSubstr(R"(path "sounds/noise.wav" is not an "ogg" file)"));
  EXPECT_THAT(report, HasSubstr(R"(no sound named "tile_fly")"));
  EXPECT_THAT(report, Not(HasSubstr(R"(no sound named "button_click")")));
}

TEST_F(ContentChecks, ComicsFaults) {
  const std::string report = CheckComics(*Index).Report();
  EXPECT_THAT(report, HasSubstr(R"(xml/comics/story.xml: page 2: path "images/lost.jpg" does not exist)"));
  EXPECT_THAT(report, HasSubstr(R"(xml/comics/story.xml: page 2: audio "nosuch", which)"));
  EXPECT_THAT(report, HasSubstr(R"(xml/comics/story.xml: subtitle 2: key "half" has no "ru" text)"));
  EXPECT_THAT(report, HasSubstr("xml/comics/story.xml: 3 pages but 2 subtitles"));
  EXPECT_THAT(report, HasSubstr("xml/comics/blank.xml: lists no pages"));
  EXPECT_THAT(report, Not(HasSubstr("page 1:")));
  EXPECT_THAT(report, Not(HasSubstr("page 3:")));
}

TEST_F(ContentChecks, AtlasImageOutsideItsPageAndOversizedPage) {
  const std::string atlases = CheckAtlases(*Index).Report();
  EXPECT_THAT(atlases, HasSubstr(R"(atlases/far.xml: image "images/far.png": its rectangle lies outside its page)"));
  EXPECT_THAT(atlases, Not(HasSubstr("images/packed.png")));
  const std::string sizes = CheckAtlasPageSizes(*Index).Report();
  EXPECT_THAT(sizes, HasSubstr("atlases/big_0.png: atlas page of 4096 x 4096"));
  EXPECT_THAT(sizes, HasSubstr("atlases/big.xml: declares a page of 4096 x 4096"));
  EXPECT_THAT(sizes, Not(HasSubstr("ui_0.png")));
}

TEST_F(ContentChecks, EditionMapToAMissingFile) {
  Faults faults = CheckEditionMap(*Index);
  EXPECT_THAT(faults.Report(), HasSubstr(R"(real_path "images/gone.png" does not exist)"));
  EXPECT_EQ(faults.Lines.size(), 1u) << faults.Report();
}

TEST_F(ContentChecks, PngWithoutAlphaOrCutShort) {
  const std::string report = CheckPngAlpha(*Index).Report();
  EXPECT_THAT(report, HasSubstr("images/opaque.png: carries no alpha (colour type 2"));
  EXPECT_THAT(report, HasSubstr("images/cut.png: is cut short"));
  EXPECT_THAT(report, Not(HasSubstr("images/keyed.png")));  // palette with tRNS
}

TEST_F(ContentChecks, OggThatDoesNotDecode) {
  EXPECT_THAT(CheckOggFiles(*Index).Report(), HasSubstr("sounds/noise.ogg: is not an Ogg Vorbis file"));
}

TEST_F(ContentChecks, LayoutReferences) {
  const std::string report = LayoutScan(*Index).PathFaults.Report();
  EXPECT_THAT(report, HasSubstr(R"(image "logo": texture "images/Keyed.png" does not exist in this letter case)"));
  EXPECT_THAT(report, HasSubstr(R"(texture "images/ru/flag.png" for the locale "ru" does not exist)"));
  EXPECT_THAT(report, Not(HasSubstr(R"("images/en/flag.png")")));
  EXPECT_THAT(report, Not(HasSubstr(R"(image "packed")")));  // an atlas image
  // A file the atlas loader refuses lends none of its pictures.
  EXPECT_THAT(report, HasSubstr(R"(image "rejected": texture "images/kept.png" does not exist)"));
  EXPECT_THAT(report, Not(HasSubstr(R"(image "mapped")")));  // through the edition map
  EXPECT_THAT(report, HasSubstr(R"(text "lost_font": font "nofont", which xml/fonts.xml does not list)"));
  EXPECT_THAT(report, Not(HasSubstr(R"(button "ok")")));
  EXPECT_THAT(report, HasSubstr(R"(checkbox "box": texture "images/box/over.png" does not exist)"));
  EXPECT_THAT(report, HasSubstr(R"(checkbox "box": texture "images/box/clicked_over.png" does not exist)"));
  EXPECT_THAT(report, HasSubstr(R"(checkbox "box": sound "nosuch", which xml/sounds.xml does not list)"));
  EXPECT_THAT(report, HasSubstr(R"(checkbox "plain": plays the sound "checkbox_click", which xml/sounds.xml)"));
  EXPECT_THAT(report, Not(HasSubstr(R"(text_button "go")")));
  EXPECT_THAT(report, HasSubstr(R"(type "widget" is not a widget type)"));
  EXPECT_THAT(report, HasSubstr(R"(template "xml/templates/a.xml" closes a loop of templates)"));
}

TEST_F(ContentChecks, TextKeysMissingOrUntranslated) {
  const std::string layouts = CheckLayoutKeys(*Index, LayoutScan(*Index)).Report();
  EXPECT_THAT(layouts, HasSubstr(R"(text key "nothing" is not in xml/strings.xml)"));
  EXPECT_THAT(layouts, HasSubstr(R"(text key "half" has no "ru" text)"));
  EXPECT_THAT(layouts, Not(HasSubstr(R"("hello")")));
  const std::string strings = CheckStrings(*Index).Report();
  EXPECT_THAT(strings, HasSubstr(R"(key "half" has no "ru" text)"));
  EXPECT_THAT(strings, HasSubstr(R"(key "alias" has no "ru" text)"));  // an alias to no key
  EXPECT_THAT(strings, Not(HasSubstr(R"(key "hello")")));
}

TEST_F(ContentChecks, CharactersMissingFromFonts) {
  const std::string report = CheckFontCoverage(*Index, LayoutScan(*Index)).Report();
  EXPECT_THAT(report, HasSubstr(R"(font "text" has no glyph for:)"));
  EXPECT_THAT(report, HasSubstr(R"('П' (U+041F) from xml/strings.xml "hello" [ru])"));
  EXPECT_THAT(report, Not(HasSubstr("(U+0048)")));  // "H" is there
  EXPECT_THAT(report, HasSubstr(R"(text "Hex" needs 'x' (U+0078), which the font "text" lacks)"));
  EXPECT_THAT(report, Not(HasSubstr(R"(font "title")")));  // its descriptor is not found at all
}

TEST(PluralMarkerCheck, FindsWrongFormCountsAndMarkersAwayFromACount) {
  const struct {
    const char* language;
    const wchar_t* text;
    const char* problem;  // null: none
  } cases[] = {
      {"ru", L"за %s {ход|хода|ходов}", nullptr},
      {"en", L"%s {step|steps} of %v {try|tries}", nullptr},
      {"de", L"%s {Zug|Züge}", nullptr},  // the English rule
      {"en", L"no count at all", nullptr},
      {"ru", L"за %s {ход|ходов}", R"(the marker "{ход|ходов}" has 2 forms, the rule of "ru" 3)"},
      {"en", L"%v {a|b|c}", R"(the marker "{a|b|c}" has 3 forms, the rule of "en" 2)"},
      {"en", L"all %s gold {tile|tiles}", R"(the "{" at 12 is no marker)"},
      {"en", L"%s {step|steps", R"(the "{" at 3 is no marker)"},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> problems = PluralMarkerProblems(c.language, c.text);
    SCOPED_TRACE(pugi::as_utf8(c.text));
    if (c.problem == nullptr) {
      EXPECT_TRUE(problems.empty()) << problems.front();
    } else {
      ASSERT_EQ(problems.size(), 1u);
      EXPECT_THAT(problems.front(), HasSubstr(c.problem));
    }
  }
}

TEST(LevelFlowCheck, FindsUnreachableMissingAndBrokenLevels) {
  zeptest::TempFolder r;
  auto level = [](int tiles) {
    std::string text = "<tiles>";
    for (int i = 0; i < tiles; ++i) text += "<object x=\"" + std::to_string(i * 2) + "\" y=\"0\" floor=\"0\" type=\"1\"/>";
    return text + "</tiles>";
  };
  Write(r / "edition.xml", R"(<elements><element id="edition" type="string" value="desktop_paid"/></elements>)");
  Write(r / "xml/editions/desktop_paid/resources_map.xml", "<resources/>");
  Write(r / "xml/config.xml", R"(<elements><element id="levels_count" type="int" value="4"/>)"
                              R"(<element id="levels_in_pack" type="int" value="2"/></elements>)");
  Write(r / "xml/screens/common/select_pack.xml", R"(<screen><object type="image" tag="110"/></screen>)");
  Write(r / "xml/screens/common/select_level.xml",
        R"(<screen><object type="image" tag="110"/><object type="image" tag="111"/></screen>)");
  Write(r / "images/game/backgrounds/1.jpg", "jpeg");
  Write(r / "xml/levels/1/1.xml", level(4));
  Write(r / "xml/levels/1/2.xml", level(3));
  Write(r / "xml/levels/2/2.xml", level(2));
  Write(r / "xml/levels/3/1.xml", level(2));
  Write(r / "xml/levels/temp.xml", level(0));
  const Faults faults = CheckLevelFlow(ContentIndex(r.Path + "/"));
  const std::string report = faults.Report();
  EXPECT_EQ(faults.Lines.size(), 5u) << report;
  EXPECT_THAT(report, HasSubstr("select_pack.xml: 1 items (tags from 110), not 2"));
  EXPECT_THAT(report, HasSubstr("pack 2: "));
  EXPECT_THAT(report, HasSubstr("xml/levels/1/2.xml: 3 tiles"));
  EXPECT_THAT(report, HasSubstr("xml/levels/2/1.xml: "));
  EXPECT_THAT(report, HasSubstr("xml/levels/3/1.xml: no pack and level of the selection reaches it"));
}

}  // namespace
