#pragma once
// The content checker: reads a Resources folder as the engine reads it and finds every fault of
// each kind. XML files parse, every path that a list or a layout names exists with its exact
// spelling, pictures carry alpha, sounds decode, texts exist in every language and every font
// has a glyph for every character it may be asked to draw.
//
// The lists the game reads (the font list, the sound list, each edition's resources map) must be
// there: a missing one is a fault, not an empty list. Each check collects every fault of its
// kind and reports them together, one line per fault, with the file that names the path first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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

#include "support/FakeServices.h"
#include "support/TempFolder.h"
#include "ZEP/Application.h"
#include "ZEP/Font.h"
#include "ZEP/Localization.h"
#include "ZEP/ResourceManager.h"
#include "ZEP/StringUtils.h"
#include "ZEP/ui/TextFormat.h"

namespace zeptest::content {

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
std::string Quote(const std::string& text);

std::string Lower(std::string text);

bool StartsWith(const std::string& text, const std::string& prefix);

// The extension of the last path component in lower case, "" without one.
std::string LowerExtension(const std::string& path);

// A character for a message: itself and its code point.
std::string DescribeCharacter(wchar_t c);

// Integers of layouts: decimal, or hexadecimal after "0x", with an optional minus sign.
long ParseLayoutInt(const std::string& text);

bool ReadWholeFile(const std::string& path, std::string& bytes);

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

  // "" when the content path names a regular file (or with `folder` set, a folder) spelt exactly
  // so, otherwise what is wrong.
  std::string Problem(const std::string& path, bool folder = false) const {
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
    if (folder) return FolderPaths.count(current) ? "" : "is a file, not a folder";
    if (FolderPaths.count(current)) return "is a folder, not a file";
    if (!std::binary_search(Files.begin(), Files.end(), current)) return "is not a regular file";
    return "";
  }

  bool IsFolder(const std::string& path) const { return FolderPaths.count(path) != 0; }

  // The names of the folders right inside a folder ("" the root), sorted.
  std::vector<std::string> Subfolders(const std::string& folder) const {
    std::vector<std::string> names;
    auto found = Folders.find(folder);
    if (found == Folders.end()) return names;
    for (const std::string& name : found->second)
      if (IsFolder(folder.empty() ? name : folder + "/" + name)) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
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

uint32_t BigEndian32(const std::string& bytes, size_t at);

PngFacts ReadPng(const std::string& diskPath);

// "" when the Ogg Vorbis file decodes to its last sample at the game's rate, otherwise why not.
std::string OggProblem(const std::string& diskPath);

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
void AppendText(const pugi::xml_node& node, std::string& text);

std::string CellText(const pugi::xml_node& cell);

pugi::xml_node FirstElement(const pugi::xml_node& node);

// The atlas loader takes no picture from a file without a page size or with a picture whose
// texel centres lie off the page; widgets then ask for those pictures as loose files.
bool IsUsableAtlas(const pugi::xml_document& document);

// An edition's own texts: the file its map gives for the localization's edition texts path, its
// keys in row order and its texts as the engine reads the file, language -> key -> text. The
// file is read by itself, so its texts are given in full (an alias in it would name a key of its
// own file).
struct EditionTexts {
  std::string Map;  // the edition's resources map
  std::string File;
  std::vector<std::string> Keys;
  std::vector<std::string> Languages;
  std::map<std::string, std::map<std::string, std::wstring>> Texts;
};

// The key's text in the language as the game shows it, "" when it has none there.
std::wstring ShownIn(const std::map<std::string, std::map<std::string, std::wstring>>& texts,
                     const std::string& language, const std::string& key);

class ContentIndex {
 public:
  // `root` is a Resources folder ending with "/".
  explicit ContentIndex(const std::string& root) : Root(root), Disk(root) {
    testing::internal::CaptureStderr();  // the engine reports missing files as it reads
    ZEP::CGameApplication* app = zeptest::MakeTestApplication();
    app->SetFileSystem(std::make_unique<EveryLanguageFileSystem>());
    app->Environment.ResourcesPath = root;
    EditionFile = app->EditionFile;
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
    ReadEditionTexts(*app);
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
  std::string EditionFile;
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
  // The texts of their own that the editions map in, whatever the edition file names.
  std::vector<EditionTexts> EditionStrings;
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

  // The keys of a string table, in the order and by the rules the localization reads them.
  static std::vector<std::string> TableKeys(const pugi::xml_document& document) {
    std::vector<std::string> keys;
    pugi::xml_node root = document.document_element();
    if (std::string(root.attribute("version").value()) == "QLS") {
      for (pugi::xml_node entry : root.child("strings").children("s")) keys.push_back(entry.attribute("key").value());
    } else {
      int row = 0;
      for (pugi::xml_node cells : root.child("Worksheet").child("Table").children("Row")) {
        if (row++ < 2) continue;  // the title row and the language row
        pugi::xml_node first = cells.child("Cell");
        const std::string key = CellText(first);
        if (key.empty() || first.attribute("ss:MergeAcross")) continue;  // a section heading
        keys.push_back(key);
      }
    }
    return keys;
  }

  // The languages of a string table and the texts of its keys in each, read by the engine.
  static void ReadTexts(ZEP::CGameApplication& app, const std::string& path, const std::vector<std::string>& keys,
                        std::vector<std::string>& languages,
                        std::map<std::string, std::map<std::string, std::wstring>>& texts) {
    app.Environment.Locale = "en";
    app.Localization.LoadFromXML(path);
    languages = app.Localization.GetLanguages();
    for (const std::string& language : languages) {
      app.Environment.Locale = language;
      app.Localization.LoadFromXML(path);
      for (const std::string& key : keys) texts[language][key] = app.Localization.GetText(key);
    }
  }

  void ReadStrings(ZEP::CGameApplication& app) {
    const pugi::xml_document* document = Document(StringsFile);
    if (document == nullptr) return;
    Keys = TableKeys(*document);
    KeySet.insert(Keys.begin(), Keys.end());
    ReadTexts(app, StringsFile, Keys, Languages, Texts);
  }

  // Every edition's map, read for the edition texts path.
  void ReadEditionTexts(ZEP::CGameApplication& app) {
    const std::string folder = EditionMap.GetEditionsFolder() + "/";
    for (const auto& [path, document] : Documents) {
      if (!StartsWith(path, folder) || fs::path(path).filename() != "resources_map.xml" ||
          fs::path(path).parent_path().parent_path().generic_string() + "/" != folder)
        continue;
      for (pugi::xml_node resource : document->document_element().children("resource")) {
        if (std::string(resource.attribute("path").value()) != ZEP::CLocalization::kEditionStringsFile) continue;
        EditionTexts texts;
        texts.Map = path;
        texts.File = resource.attribute("real_path").value();
        if (auto file = Documents.find(texts.File); file != Documents.end()) {
          texts.Keys = TableKeys(*file->second);
          ReadTexts(app, texts.File, texts.Keys, texts.Languages, texts.Texts);
        }
        EditionStrings.push_back(texts);
      }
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

// ---------------------------------------------------------------------------------------------
// Pictures as the engine finds them

bool IsPictureType(const std::string& path);

// Why a picture name does not reach a picture, one line per failing locale; empty when it does.
// Through a widget the name gets the locale for its first "%LOCALE%", goes through the edition
// map and may be an atlas image; a resource asked for directly is a file, mapped only.
std::vector<std::string> PictureProblems(const ContentIndex& index, const std::string& name, bool throughWidget);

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

Faults CheckXmlFiles(const ContentIndex& index);

Faults CheckFontList(const ContentIndex& index);

Faults CheckSoundList(const ContentIndex& index);

Faults CheckAtlases(const ContentIndex& index);

Faults CheckAtlasPageSizes(const ContentIndex& index);

// Every edition, each folder of the editions folder, has a resources map, and the edition file
// names one of them. Each entry of a map sends its path to a real path that exists with its exact
// spelling and is of the path's kind: a folder for a folder, else a file that the loader the
// path's extension chooses can read (XML that parses, a PNG with alpha for "png", a JPEG or BMP
// for the other pictures, Ogg Vorbis for "ogg"). A path mapped twice is a fault too.
Faults CheckEditionMap(const ContentIndex& index);

Faults CheckEffects(const ContentIndex& index);

Faults CheckPngAlpha(const ContentIndex& index);

Faults CheckOggFiles(const ContentIndex& index);

// Every entry of the strings file answers a text of its own in every language.
Faults CheckStrings(const ContentIndex& index);

// The texts an edition maps in: the file exists and parses, each of its keys is a key of the
// strings file, once, with a text of its own in every language of the strings file.
Faults CheckEditionTexts(const ContentIndex& index);

// Why the plural markers of a text in a language would show wrongly, one line each: a marker
// must stand right after a count ("%s" or "%v", spaces between) and hold as many forms as the
// language's rule has; any other "{" would be shown as it is.
std::vector<std::string> PluralMarkerProblems(const std::string& language, const std::wstring& text);

Faults CheckPluralMarkers(const ContentIndex& index);

Faults CheckLayoutKeys(const ContentIndex& index, const LayoutScan& scan);

// Every comics document under xml/comics/ (its pages and subtitles are two top-level elements):
// at least one page, each page a picture the image widget finds and a sound of the sound list
// (or none), and one subtitle per page whose key has a text in every language.
Faults CheckComics(const ContentIndex& index);

// The characters a text puts on screen: colour tags and hidden stretches are not drawn, and
// spaces and line breaks are laid out without glyphs.
std::vector<wchar_t> DrawnCharacters(const std::wstring& text);

Faults CheckFontCoverage(const ContentIndex& index, const LayoutScan& scan);

// The level flow: "levels_count" levels in packs of "levels_in_pack", every one of them a level
// file with tiles that the pack and level selection can reach (one pack item per pack, one level
// item per level of a pack), every pack with its background, and no level file left unreachable.
int CountItems(const pugi::xml_document& layout);

Faults CheckLevelFlow(const ContentIndex& index);

}  // namespace zeptest::content
