/*
 * Runs consistency checks over a game's content as a test suite sees it: each Check function reads
 * a prepared ContentIndex (some also a LayoutScan) and returns Faults, one message per problem,
 * naming the file, the entry and the cause. Helpers read PNG chunk headers, decode whole Ogg
 * Vorbis files, look up shown texts with localization placeholders counted as missing, and expand
 * %LOCALE% picture names per locale. The checks share no state and only read the index, so they
 * can run in any order. CheckLevelFlow alone captures standard error while it parses levels.
 */
#include "content/ContentChecker.h"

#include <cmath>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "core/ImageJPEG.h"
#include "mahjong/LevelFile.h"
#include "platform/ImageBMP.h"

namespace zeptest::content {

// Wraps a name in double quotes so it stands apart in a fault message, e.g. a.png becomes "a.png".
std::string Quote(const std::string& text) { return "\"" + text + "\""; }

// Goes through unsigned char because std::tolower is undefined for negative char values other than
// EOF; only bytes the current C locale counts as letters change.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// std::string::compare clamps its count to the text's length, so a prefix longer than the text
// never matches and an empty prefix always does.
bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// Takes the part after the last dot only when that dot lies in the last path segment:
// "images/Tile.PNG" gives "png", "a.b/file" gives "" and "file" gives "". A trailing dot also
// gives "".
std::string LowerExtension(const std::string& path) {
  size_t slash = path.rfind('/');
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return Lower(path.substr(dot + 1));
}

// Names a character for fault messages: L'A' gives "'A' (U+0041)", and a control character such as
// a tab gives only "U+0009". "%04X" is a minimum width, so codes above FFFF print more digits.
std::string DescribeCharacter(wchar_t c) {
  char code[16];
  std::snprintf(code, sizeof(code), "U+%04X", static_cast<unsigned>(c));
  if (c < 32 || c == 127) return code;
  return "'" + pugi::as_utf8(std::wstring(1, c)) + "' (" + code + ")";
}

// Reads an optionally negative decimal or 0x-prefixed hex integer after leading spaces: "  0x1F"
// gives 31 and "-0x10" gives -16, because the sign is taken off before strtol sees the digits.
long ParseLayoutInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  int base = 10;
  // The hex prefix needs both of its characters, so a lone "0" stays decimal.
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // strtol stops at the first character that is no digit of the base; with no digits at all the
  // result is 0.
  long value = std::strtol(text.c_str() + i, nullptr, base);
  return negative ? -value : value;
}

// Fails only when the file cannot be opened. On success `bytes` holds the whole file, replacing
// whatever it held before.
bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return true;
}

// The caller must make sure that at + 3 is inside `bytes`. Bytes 00 00 00 0D give 13.
uint32_t BigEndian32(const std::string& bytes, size_t at) {
  return (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
         (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
         static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

// Walks the PNG chunks from the signature to IEND and keeps the header's width, height and colour
// type, and whether a tRNS chunk comes before the image data. It stops at the first problem it
// finds, so facts.Problem holds one message or stays empty.
PngFacts ReadPng(const std::string& diskPath) {
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  PngFacts facts;
  std::string bytes;
  if (!ReadWholeFile(diskPath, bytes)) {
    facts.Problem = "cannot be read";
    return facts;
  }
  // The signature is the first 8 bytes; anything shorter cannot be a PNG.
  if (bytes.size() < 8 || bytes.compare(0, 8, kSignature, 8) != 0) {
    facts.Problem = "is not a PNG file (no PNG signature)";
    return facts;
  }
  // Each chunk is a 4-byte big-endian data length, a 4-byte type, the data and a 4-byte CRC, so 12
  // bytes surround the data. The CRC is stepped over.
  size_t at = 8;
  bool header = false;
  bool imageData = false;
  for (;;) {
    // This check also keeps the subtraction in the next length test from wrapping around.
    if (at + 12 > bytes.size()) {
      facts.Problem = "is cut short (it ends before its IEND chunk)";
      return facts;
    }
    const uint32_t length = BigEndian32(bytes, at);
    const std::string type = bytes.substr(at + 4, 4);
    // Example: a 100-byte file with a chunk at 80 has 100 - 80 - 12 = 8 bytes left for data, so a
    // declared length of 10 is cut short.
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
      // IHDR data starts at at + 8: width, height, then one byte each of bit depth (at + 16) and
      // colour type (at + 17).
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
    // Moves past length bytes of data plus the 12 framing bytes to the next chunk header.
    at += 12 + length;
  }
  // A well-formed chunk sequence still fails without IDAT or with a zero dimension.
  if (!imageData) facts.Problem = "holds no image data";
  else if (facts.Width == 0 || facts.Height == 0) facts.Problem = "has no size";
  return facts;
}

// Opens the file with libvorbisfile, checks each logical stream's rate and channel count, then
// decodes everything as 16-bit PCM and compares the decoded sample count with the count the
// headers declare. Returns "" when all agree.
std::string OggProblem(const std::string& diskPath) {
  OggVorbis_File file;
  int opened = ov_fopen(diskPath.c_str(), &file);
  // ov_fopen returns 0 on success. On failure it returns a negative code, which is put into the
  // message, and nothing is left to clear.
  if (opened != 0) return "is not an Ogg Vorbis file (the decoder answers " + std::to_string(opened) + ")";
  std::string problem;
  // Chained files have several links; the loop stops at the first link with a problem.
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
    // ov_read below asks for 2-byte samples, so one frame of a stereo file is 4 bytes and a
    // 65536-byte read holds 16384 frames.
    const long frameBytes = 2L * info->channels;
    ogg_int64_t decodedBytes = 0;
    char buffer[65536];
    int section = 0;
    for (;;) {
      // The arguments ask for little-endian, 16-bit, signed samples. The result is a byte count, 0
      // at the end of the stream, or a negative error code.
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
    // ov_pcm_total gives a negative value when the total is unknown, and then only the empty-sound
    // test applies.
    if (problem.empty() && decoded == 0) problem = "holds no sound";
    else if (problem.empty() && expected >= 0 && decoded != expected)
      problem = "decodes " + std::to_string(decoded) + " of its " + std::to_string(expected) + " samples";
  }
  // Reached on every path after a successful open, so the decoder's resources are released before
  // the problem text is returned.
  ov_clear(&file);
  return problem;
}

// Appends the text and CDATA of `node` and of all its nested elements in document order:
// <a>x<b>y</b>z</a> gives "xyz". Other node kinds, such as comments, add nothing.
void AppendText(const pugi::xml_node& node, std::string& text) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    else if (child.type() == pugi::node_element) AppendText(child, text);
  }
}

// Takes the text of the cell's first element child only: for
// <Cell><Data>a<b>c</b></Data><Data>x</Data></Cell> the result is "ac".
std::string CellText(const pugi::xml_node& cell) {
  std::string text;
  for (pugi::xml_node child = cell.first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element) {
      AppendText(child, text);
      break;
    }
  return text;
}

// Skips declarations, comments and other non-element children; returns an empty node when there is
// no element, and reading attributes from an empty node gives "".
pugi::xml_node FirstElement(const pugi::xml_node& node) {
  return node.find_child([](const pugi::xml_node& child) { return child.type() == pugi::node_element; });
}

// True when the atlas's first element has a positive, finite width and height and every image has
// u1 and v1 at least 0 and u2 and v2 at most 1. A missing attribute reads as 0, so a missing width
// fails while a missing u2 passes. NaN fails every comparison. The order u1 <= u2 is not checked
// here.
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

// Looks up this index's main string table; an empty result means a language or key is missing, or
// the stored text is a placeholder.
std::wstring ContentIndex::ShownText(const std::string& language, const std::string& key) const {
  return ShownIn(Texts, language, key);
}

// Returns the text for key in language, or L"" when the language or the key is absent or the
// stored text is a placeholder, so callers test only for emptiness.
std::wstring ShownIn(const std::map<std::string, std::map<std::string, std::wstring>>& languages,
                     const std::string& language, const std::string& key) {
  auto texts = languages.find(language);
  if (texts == languages.end()) return L"";
  auto text = texts->second.find(key);
  if (text == texts->second.end()) return L"";
  // Example: L"!!!TRANSLATE ME - Play!!!" gives L"". The size test keeps the three-character tail
  // comparison inside the string.
  const std::wstring& value = text->second;
  // The localization's stand-ins for a missing text.
  if (value == L"default_text" || value == L"!no_text!" ||
      (StartsWith(pugi::as_utf8(value), "!!!TRANSLATE ME - ") && value.size() > 3 &&
       value.compare(value.size() - 3, 3, L"!!!") == 0))
    return L"";
  return value;
}

// A name whose extension the resource manager treats as a texture, except "dds".
bool IsPictureType(const std::string& path) {
  return ZEP::CResourceManager::GetResourceType(path) == ZEP::ResourceType_Texture &&
         ZEP::GetFileExtension(path) != "dds";
}

// Returns one message per name variant that would not load as a picture. Through a widget, a
// %LOCALE% name is tried once per locale of the index, and a name that maps to an atlas image
// counts as found. Otherwise the name is checked as it stands.
std::vector<std::string> PictureProblems(const ContentIndex& index, const std::string& name, bool throughWidget) {
  std::vector<std::pair<std::string, std::string>> variants;  // locale, name
  // Example: "images/%LOCALE%/title.png" with locales en and de is checked as
  // "images/en/title.png" and "images/de/title.png", and each fault names its locale.
  if (throughWidget && name.find("%LOCALE%") != std::string::npos) {
    for (const std::string& locale : index.Locales())
      variants.push_back({locale, ZEP::ReplaceAll(name, "%LOCALE%", locale, false)});
  } else {
    variants.push_back({"", name});
  }
  std::vector<std::string> problems;
  for (const auto& [locale, variant] : variants) {
    const std::string mapped = index.Mapped(variant);
    // Atlas images are accepted only through a widget, so a direct file load, as for effects,
    // still needs a real file.
    if (throughWidget && index.AtlasImages.count(mapped)) continue;
    // The type test uses the mapped name, so a name mapped to a .dds file is refused even if the
    // name asked for is a png.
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

// Each parse error the index recorded becomes one fault, in the map's key order.
Faults CheckXmlFiles(const ContentIndex& index) {
  Faults faults;
  for (const auto& [path, error] : index.XmlErrors) faults.Add(path + ": does not parse: " + error);
  return faults;
}

// Checks the font list: unique, non-empty names; each descriptor exists, counts its glyphs right,
// matches its PNG texture's size and keeps glyphs inside it; each texture is a png; and the
// statistics font is listed.
Faults CheckFontList(const ContentIndex& index) {
  Faults faults;
  const std::string& list = index.FontsFile;
  // Without a parsed list nothing further can be checked, so a single fault is given and the
  // function returns.
  if (index.Document(list) == nullptr) {
    const std::string problem = index.FileProblem(list);
    faults.Add(list + (problem.empty() ? ": does not parse" : " " + problem) + " (the game would have no fonts)");
    return faults;
  }
  // Names go into `seen` even when empty, so a second unnamed font is also reported as listed
  // twice.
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
      // as_int gives 0 for a missing count, so a descriptor without a count attribute but with
      // glyphs is reported as a mismatch.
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
      // Missing scale attributes read as 0, which makes every glyph with a positive extent fall
      // outside.
      const double scaleW = common.attribute("scaleW").as_double();
      const double scaleH = common.attribute("scaleH").as_double();
      // The texture's size is compared only when the texture itself has no file problem and is a
      // png; other problems are reported by the texturePath check below.
      if (index.FileProblem(font.TexturePath).empty() && LowerExtension(font.TexturePath) == "png") {
        PngFacts png = ReadPng(index.DiskPath(index.Mapped(font.TexturePath)));
        if (png.Problem.empty() && (png.Width != scaleW || png.Height != scaleH))
          faults.Add(where + "descriptor " + Quote(font.DescPath) + " is made for a " + common.attribute("scaleW").value() +
                     " x " + common.attribute("scaleH").value() + " texture, but " + Quote(font.TexturePath) + " is " +
                     std::to_string(png.Width) + " x " + std::to_string(png.Height));
      }
      // Example: with scaleW 256, a glyph at x 250 and width 10 ends at 260 > 256 and is reported.
      for (pugi::xml_node glyph : chars.children("char")) {
        if (glyph.attribute("x").as_double() + glyph.attribute("width").as_double() > scaleW ||
            glyph.attribute("y").as_double() + glyph.attribute("height").as_double() > scaleH)
          faults.Add(where + "descriptor " + Quote(font.DescPath) + ": glyph " + glyph.attribute("id").value() +
                     " lies outside the texture");
      }
    }
    // Runs for every font, whether or not its descriptor loaded.
    if (std::string problem = index.FileProblem(font.TexturePath); !problem.empty())
      faults.Add(where + "texturePath " + Quote(font.TexturePath) + " " + problem);
    else if (ZEP::GetFileExtension(font.TexturePath) != "png")
      faults.Add(where + "texturePath " + Quote(font.TexturePath) + " is not a \"png\" picture (glyphs need alpha)");
  }
  // The statistics font must be among the names read from the list.
  if (!seen.count(kStatisticsFont))
    faults.Add(list + ": no font named " + Quote(kStatisticsFont) + " (the statistics overlay draws with it)");
  return faults;
}

// Checks the sound list (unique names, existing ogg files, known groups, every sound the game
// plays present) and then the in-game music playlist, whose tracks must name sounds of that list.
Faults CheckSoundList(const ContentIndex& index) {
  Faults faults;
  // A missing or unparsable list gives one fault, but the playlist check below still runs.
  if (!index.HasSoundList) {
    const std::string problem = index.FileProblem(kSoundList);
    faults.Add(std::string(kSoundList) + (problem.empty() ? ": does not parse" : " " + problem) +
               " (the game would play no sound)");
  } else {
    std::set<std::string> seen;
    for (const SoundListEntry& sound : index.Sounds) {
      const std::string where = std::string(kSoundList) + ": sound " + Quote(sound.Name) + ": ";
      if (sound.Name.empty()) faults.Add(std::string(kSoundList) + ": a sound has no name");
      // The duplicate message differs from the font list's because the later entry is ignored here
      // rather than replacing the first.
      if (!seen.insert(sound.Name).second) faults.Add(where + "is listed twice; the later one is ignored");
      if (std::string problem = index.FileProblem(sound.Path); !problem.empty())
        faults.Add(where + "path " + Quote(sound.Path) + " " + problem);
      else if (ZEP::GetFileExtension(sound.Path) != "ogg")
        faults.Add(where + "path " + Quote(sound.Path) + " is not an \"ogg\" file (the sound manager refuses it)");
      // kSoundGroups holds the accepted group names; an empty or missing group is reported like
      // any unknown one.
      if (!kSoundGroups.count(sound.Group))
        faults.Add(where + "group " + Quote(sound.Group) + " is none of \"music\", \"sounds\", \"ambience\"");
    }
    // Every name in kPlayedSounds must be in the list, whatever its file's state.
    for (const std::string& name : kPlayedSounds)
      if (!seen.count(name)) faults.Add(std::string(kSoundList) + ": no sound named " + Quote(name) + " (the game plays it)");
  }
  // The in-game playlist names sounds of the sound list.
  if (!index.MusicList.empty()) {
    // Checked only when the configuration names a playlist; its file problem is reported against
    // the configuration entry that names it.
    const std::string& list = index.MusicList;
    if (std::string problem = index.FileProblem(list); !problem.empty()) {
      faults.Add("xml/config.xml: in_game_music_xml " + Quote(list) + " " + problem);
    } else if (const pugi::xml_document* document = index.Document(list)) {
      // The first child of the root's first child is taken whatever its name; only the siblings
      // after it must be "object" elements.
      pugi::xml_node first = document->first_child().first_child();
      std::vector<pugi::xml_node> tracks;
      if (first) tracks.push_back(first);
      for (pugi::xml_node track = first.next_sibling("object"); track; track = track.next_sibling("object"))
        tracks.push_back(track);
      for (pugi::xml_node track : tracks) {
        const std::string name = track.attribute("name").value();
        // A track's name is looked up in the index's set of sound names, so an empty or missing
        // name is reported as an unknown track.
        if (!index.SoundNames.count(name))
          faults.Add(list + ": track " + Quote(name) + " is not a sound of " + kSoundList);
      }
    }
  }
  return faults;
}

// Checks each atlas file: its page size is positive and finite, each image names an existing png
// page whose real size matches the declared one, and each rectangle lies in order inside 0..1.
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
    // Holds the pages already read for this atlas file, so each page's PNG is read and compared at
    // most once per atlas.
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
        // Pages are read through the mapped name, so the file that would really load is measured.
        PngFacts png = ReadPng(index.DiskPath(index.Mapped(page)));
        if (png.Problem.empty() && (png.Width != width || png.Height != height))
          faults.Add(file + ": declares a " + atlas.attribute("width").value() + " x " + atlas.attribute("height").value() +
                     " page, but " + Quote(page) + " is " + std::to_string(png.Width) + " x " + std::to_string(png.Height));
      }
      const double u1 = std::strtod(image.attribute("u1").value(), nullptr);
      const double v1 = std::strtod(image.attribute("v1").value(), nullptr);
      const double u2 = std::strtod(image.attribute("u2").value(), nullptr);
      const double v2 = std::strtod(image.attribute("v2").value(), nullptr);
      // Example: u1 0.5 and u2 0.4 fails because the rectangle is reversed, and v2 1.2 fails
      // because it leaves the page.
      if (!(0 <= u1 && u1 <= u2 && u2 <= 1 && 0 <= v1 && v1 <= v2 && v2 <= 1))
        faults.Add(where + "its rectangle lies outside its page (the atlas loader then takes none of the file)");
    }
  }
  return faults;
}

// Reports atlas files that declare, and PNG pages that really are, larger than kMaxAtlasPage on a
// side.
Faults CheckAtlasPageSizes(const ContentIndex& index) {
  Faults faults;
  // Pages are every png under the atlas folder on disk plus every mapped page an atlas names, each
  // read once however often it appears.
  std::set<std::string> pages;
  for (const std::string& path : index.Disk.Files)
    if (StartsWith(path, index.AtlasFolder + "/") && LowerExtension(path) == "png") pages.insert(path);
  for (const std::string& file : index.AtlasFiles) {
    const pugi::xml_document* document = index.Document(file);
    if (document == nullptr) continue;
    pugi::xml_node atlas = FirstElement(*document);
    // A missing width or height reads as 0 and passes here; CheckAtlases reports it.
    if (atlas.attribute("width").as_double() > kMaxAtlasPage || atlas.attribute("height").as_double() > kMaxAtlasPage)
      faults.Add(file + ": declares a page of " + atlas.attribute("width").value() + " x " +
                 atlas.attribute("height").value() + ", more than " + std::to_string(kMaxAtlasPage) + " x " +
                 std::to_string(kMaxAtlasPage));
    for (pugi::xml_node image : atlas.children("image")) {
      // Names that have a disk problem or are not png are left out; CheckAtlases reports them.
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

namespace {

// Why the file on disk cannot be read by the loader that the extension of `path` chooses, "" when
// it can: the resource cache picks the loader by the name asked for, whatever file the name is
// mapped to.
std::string LoaderProblem(const ContentIndex& index, const std::string& path, const std::string& real) {
  const std::string disk = index.DiskPath(real);
  switch (ZEP::CResourceManager::GetResourceType(path)) {
    case ZEP::ResourceType_XML: {
      // A real file the index has already parsed or failed to parse is settled without reading it
      // again.
      if (index.Documents.count(real)) return "";
      if (auto error = index.XmlErrors.find(real); error != index.XmlErrors.end())
        return "does not parse: " + error->second;
      // A real file the index did not parse as XML is parsed here from disk.
      pugi::xml_document document;
      if (document.load_file(disk.c_str())) return "";
      return "is read as XML, which it is not";
    }
    case ZEP::ResourceType_Texture: {
      // The test uses the requested name's extension, so a png request mapped to another file must
      // still be a PNG with alpha.
      if (ZEP::GetFileExtension(path) == "png") {
        const PngFacts png = ReadPng(disk);
        if (!png.Problem.empty()) return "is read as a PNG picture and " + png.Problem;
        if (!png.HasAlpha()) return "is read as a PNG picture and carries no alpha (the texture manager refuses it)";
        return "";
      }
      std::string bytes;
      // A file that cannot be read leaves `bytes` empty, which neither test accepts.
      ReadWholeFile(disk, bytes);
      // The texture manager tells the other pictures by their first bytes.
      const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
      if (ZEP::IsJpeg(data, bytes.size()) || ZEP::platform::IsBMP(data, bytes.size())) return "";
      return "is neither a JPEG nor a BMP picture, as a picture not named \"png\" must be";
    }
    // The file is decoded in full, so each mapped sound costs a complete decode.
    case ZEP::ResourceType_OGG:
      if (std::string problem = OggProblem(disk); !problem.empty()) return "is read as a sound and " + problem;
      return "";
    // Other resource types are not checked beyond the file existing.
    default:
      return "";
  }
}

}  // namespace

// Checks the editions: at least one edition folder exists, the chosen edition has one, and each
// edition's resources_map.xml exists, parses and maps each path to a real file that the path's
// loader can read.
Faults CheckEditionMap(const ContentIndex& index) {
  Faults faults;
  const std::string folder = index.EditionMap.GetEditionsFolder();
  // Each subfolder of the editions folder counts as an edition.
  const std::vector<std::string> editions = index.Disk.Subfolders(folder);
  if (editions.empty()) faults.Add(folder + ": holds no edition");
  const std::string& chosen = index.EditionMap.GetEdition();
  // The chosen edition is checked even when no edition exists at all, so both faults can appear
  // together.
  if (std::find(editions.begin(), editions.end(), chosen) == editions.end())
    faults.Add(index.EditionFile + ": the edition " + Quote(chosen) + " has no folder in " + folder +
               " (the game would start without its map)");
  for (const std::string& edition : editions) {
    const std::string map = folder + "/" + edition + "/resources_map.xml";
    if (std::string problem = index.Disk.Problem(map); !problem.empty()) {
      faults.Add(map + " " + problem + " (the edition " + Quote(edition) + " has no map)");
      continue;
    }
    // Only maps the index has already parsed are used; a map on disk that failed to parse shows as
    // "does not parse".
    const pugi::xml_document* document = index.Documents.count(map) ? index.Documents.at(map).get() : nullptr;
    if (document == nullptr) {
      faults.Add(map + ": does not parse");
      continue;
    }
    std::set<std::string> seen;
    for (pugi::xml_node resource : document->document_element().children("resource")) {
      const std::string path = resource.attribute("path").value();
      const std::string real = resource.attribute("real_path").value();
      const std::string entry = map + ": " + Quote(path) + ": ";
      if (!seen.insert(path).second) faults.Add(entry + "is mapped twice; the later one wins");
      // A path that names a folder of the content stays a folder; any other names a file.
      const bool folderPath = index.Disk.IsFolder(path);
      // A folder path needs a folder at real_path and gets no loader check. Example: path
      // "sounds/a.ogg" with real_path "x.wav" is decoded as Ogg because the requested name chooses
      // the loader.
      std::string problem = index.Disk.Problem(real, folderPath);
      if (problem.empty() && !folderPath) problem = LoaderProblem(index, path, real);
      if (!problem.empty()) faults.Add(entry + "real_path " + Quote(real) + " " + problem);
    }
  }
  return faults;
}

// Each parsed document under xml/effects/ must name, in the texture attribute of its first child
// node, a picture file; throughWidget is false, so neither %LOCALE% nor atlas images apply.
Faults CheckEffects(const ContentIndex& index) {
  Faults faults;
  for (const auto& [path, document] : index.Documents) {
    if (!StartsWith(path, "xml/effects/")) continue;
    for (const std::string& problem : PictureProblems(index, document->first_child().attribute("texture").value(), false))
      faults.Add(path + ": texture " + problem);
  }
  return faults;
}

// Every png on disk, mapped or not, must parse and carry alpha.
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

// Every ogg on disk is fully decoded and checked.
Faults CheckOggFiles(const ContentIndex& index) {
  Faults faults;
  for (const std::string& path : index.Disk.Files) {
    if (LowerExtension(path) != "ogg") continue;
    if (std::string problem = OggProblem(index.DiskPath(path)); !problem.empty()) faults.Add(path + ": " + problem);
  }
  return faults;
}

// Reports duplicate keys of the main string table and each key without a shown text in any
// language, with placeholders counted as missing.
Faults CheckStrings(const ContentIndex& index) {
  Faults faults;
  std::set<std::string> seen;
  // index.Keys keeps repeats, so a second occurrence is found here; each occurrence is also
  // checked against every language.
  for (const std::string& key : index.Keys) {
    if (!seen.insert(key).second)
      faults.Add(index.StringsFile + ": key " + Quote(key) + " is there twice; the later row hides the first");
    for (const std::string& language : index.Languages)
      if (index.ShownText(language, key).empty())
        faults.Add(index.StringsFile + ": key " + Quote(key) + " has no " + Quote(language) + " text");
  }
  return faults;
}

// Checks each edition's own strings: the file exists, keys are unique, every key is also in the
// main table, and every main-table language has a text with correct plural markers.
Faults CheckEditionTexts(const ContentIndex& index) {
  Faults faults;
  for (const EditionTexts& edition : index.EditionStrings) {
    // A missing file is reported against the edition map that names it, and its keys are skipped.
    if (std::string problem = index.Disk.Problem(edition.File); !problem.empty()) {
      faults.Add(edition.Map + ": " + Quote(ZEP::CLocalization::kEditionStringsFile) + ": real_path " +
                 Quote(edition.File) + " " + problem);
      continue;
    }
    std::set<std::string> seen;
    for (const std::string& key : edition.Keys) {
      const std::string entry = edition.File + ": key " + Quote(key);
      if (!seen.insert(key).second) faults.Add(entry + " is there twice; the later row hides the first");
      // The game shows only keys the main table has, so an edition key absent from it is reported.
      if (!index.HasKey(key)) faults.Add(entry + " is not in " + index.StringsFile + " (the game leaves its text out)");
      // The languages come from the main index, not the edition's own list, so an edition missing
      // a whole language gets one fault per key.
      for (const std::string& language : index.Languages) {
        const std::wstring text = ShownIn(edition.Texts, language, key);
        if (text.empty()) faults.Add(entry + " has no " + Quote(language) + " text");
        for (const std::string& problem : PluralMarkerProblems(language, text))
          faults.Add(entry + " [" + language + "]: " + problem);
      }
    }
  }
  return faults;
}

// Finds each plural marker after a %s or %v placeholder and checks it has as many forms as the
// language's plural rule. Every "{" that does not begin such a marker is reported, as it would be
// shown literally.
std::vector<std::string> PluralMarkerProblems(const std::string& language, const std::wstring& text) {
  std::vector<std::string> problems;
  const size_t needed = static_cast<size_t>(ZEP::PluralFormCount(language));
  std::set<size_t> markers;
  // The loop variable is a std::wstring copy, so placeholder.size() is the placeholder's length,
  // 2.
  for (const std::wstring placeholder : {L"%s", L"%v"}) {
    for (size_t at = text.find(placeholder); at != std::wstring::npos; at = text.find(placeholder, at + 1)) {
      const ZEP::PluralMarker marker = ZEP::FindPluralMarker(text, at + placeholder.size());
      // A placeholder without a marker after it is fine; only found markers are recorded and
      // checked.
      if (marker.Begin == std::wstring::npos) continue;
      markers.insert(marker.Begin);
      if (marker.Forms.size() != needed)
        problems.push_back("the marker " + Quote(pugi::as_utf8(text.substr(marker.Begin, marker.End - marker.Begin))) +
                           " has " + std::to_string(marker.Forms.size()) + " forms, the rule of " + Quote(language) +
                           " " + std::to_string(needed));
    }
  }
  // Positions are wide-character indices, e.g. text beginning with "{" and no count before it
  // gives "the \"{\" at 0".
  for (size_t brace = text.find(L'{'); brace != std::wstring::npos; brace = text.find(L'{', brace + 1))
    if (!markers.count(brace))
      problems.push_back("the \"{\" at " + std::to_string(brace) + " is no marker right after a count and shows as it is");
  return problems;
}

// Applies PluralMarkerProblems to the shown text of every key in every language; an empty or
// placeholder text yields no problem here.
Faults CheckPluralMarkers(const ContentIndex& index) {
  Faults faults;
  for (const std::string& language : index.Languages)
    for (const std::string& key : index.Keys)
      for (const std::string& problem : PluralMarkerProblems(language, index.ShownText(language, key)))
        faults.Add(index.StringsFile + ": key " + Quote(key) + " [" + language + "]: " + problem);
  return faults;
}

// Each text key a layout names must be in the main table and shown in every language.
Faults CheckLayoutKeys(const ContentIndex& index, const LayoutScan& scan) {
  Faults faults;
  for (const NamedKey& named : scan.Keys) {
    const std::string where = named.File + ": " + named.Where + ": text key " + Quote(named.Key);
    // A key missing from the table is reported once, and its per-language checks are skipped.
    if (!index.HasKey(named.Key)) {
      faults.Add(where + " is not in " + index.StringsFile + " (the game shows \"default_text\")");
      continue;
    }
    for (const std::string& language : index.Languages)
      if (index.ShownText(language, named.Key).empty()) faults.Add(where + " has no " + Quote(language) + " text");
  }
  return faults;
}

// Checks each comic XML under xml/comics/: every page picture loads through a widget, every audio
// names a listed sound, and there is one subtitle, with a key shown in every language, per page.
Faults CheckComics(const ContentIndex& index) {
  Faults faults;
  for (const std::string& path : index.Disk.Files) {
    if (LowerExtension(path) != "xml" || !StartsWith(path, "xml/comics/")) continue;
    const pugi::xml_document* document = index.Document(path);
    if (document == nullptr) continue;  // the XML check reports it
    int pages = 0;
    // Page numbers in messages count from 1 in document order.
    for (pugi::xml_node image : document->child("images").children("image")) {
      const std::string where = path + ": page " + std::to_string(++pages) + ": ";
      for (const std::string& problem : PictureProblems(index, image.attribute("path").value(), true))
        faults.Add(where + "path " + problem);
      const std::string audio = image.attribute("audio").value();
      if (!audio.empty() && !index.SoundNames.count(audio))
        faults.Add(where + "audio " + Quote(audio) + ", which " + kSoundList + " does not list");
    }
    // A comic with no pages is reported, and the count comparison below still runs.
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
    // Example: 3 pages and 2 subtitles give "3 pages but 2 subtitles".
    if (subtitles != pages)
      faults.Add(path + ": " + std::to_string(pages) + " pages but " + std::to_string(subtitles) + " subtitles");
  }
  return faults;
}

// Returns the characters a text would draw: colour runs are removed first, and hidden characters,
// spaces and newlines are dropped.
std::vector<wchar_t> DrawnCharacters(const std::wstring& text) {
  const std::wstring shown = ZEP::ExtractColorRuns(text).Text;
  // `hidden` is indexed by position in the text after colour runs are removed, so both are read
  // with the same index.
  const std::vector<bool> hidden = ZEP::FindHiddenCharacters(shown);
  std::vector<wchar_t> drawn;
  for (size_t i = 0; i < shown.size(); ++i)
    if (!hidden[i] && shown[i] != L' ' && shown[i] != L'\n') drawn.push_back(shown[i]);
  return drawn;
}

// Every listed font must have a glyph for every character any string may draw; literal layout
// texts need glyphs only in the font their widget names.
Faults CheckFontCoverage(const ContentIndex& index, const LayoutScan& scan) {
  Faults faults;
  // Every character any text may show, with the first place that shows it.
  std::map<wchar_t, std::string> needed;
  // emplace keeps the first origin for a character, so the code's own characters take precedence,
  // then the main strings, then the edition strings.
  for (const wchar_t* c = kShownByCode; *c; ++c) needed.emplace(*c, "numbers and the caret");
  for (const std::string& language : index.Languages)
    for (const std::string& key : index.Keys)
      for (wchar_t c : DrawnCharacters(index.ShownText(language, key)))
        needed.emplace(c, index.StringsFile + " " + Quote(key) + " [" + language + "]");
  // Edition strings use the edition's own language list here, unlike CheckEditionTexts.
  for (const EditionTexts& edition : index.EditionStrings)
    for (const std::string& language : edition.Languages)
      for (const std::string& key : edition.Keys)
        for (wchar_t c : DrawnCharacters(ShownIn(edition.Texts, language, key)))
          needed.emplace(c, edition.File + " " + Quote(key) + " [" + language + "]");
  // Missing glyphs are collected per font in character order, so each font gives at most one fault
  // listing them all.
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
    // A std::set removes repeats and sorts characters by code, so a text with two missing "é"
    // reports it once.
    std::set<wchar_t> missing;
    for (wchar_t c : DrawnCharacters(pugi::as_wide(text.Text)))
      if (font->second.FindGlyph(static_cast<int>(c)) < 0) missing.insert(c);
    for (wchar_t c : missing)
      faults.Add(text.File + ": " + text.Where + ": text " + Quote(text.Text) + " needs " + DescribeCharacter(c) +
                 ", which the font " + Quote(text.Font) + " lacks");
  }
  return faults;
}

// Counts items tagged 110, 111, 112 and so on, stopping at the first number no node carries: tags
// 110, 111 and 113 give 2. A node without a tag reads as -1 and never matches.
int CountItems(const pugi::xml_document& layout) {
  int items = 0;
  while (layout.find_node([&](pugi::xml_node node) {
    return node.attribute("tag").as_int(-1) == 110 + items;
  })) {
    ++items;
  }
  return items;
}

// Checks the level flow: the level count divides into packs, the selection screens have one item
// per pack and per level, each pack has a background, each level parses to a non-empty even number
// of tiles, and no level file is left unreachable.
Faults CheckLevelFlow(const ContentIndex& index) {
  Faults faults;
  const int count = index.LevelsCount, perPack = index.LevelsInPack;
  // Example: 60 levels with 15 per pack give 4 packs; 61 or a zero value is reported and stops the
  // check.
  if (count <= 0 || perPack <= 0 || count % perPack != 0) {
    faults.Add("xml/config.xml: \"levels_count\" " + std::to_string(count) + " is no whole number of packs of " +
               "\"levels_in_pack\" " + std::to_string(perPack));
    return faults;
  }
  const int packs = count / perPack;
  // select_pack must list one item per pack and select_level one per level of a pack.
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
    // The background is looked for under its jpg name for each pack number from 1.
    if (!index.FileProblem(background).empty()) faults.Add("pack " + std::to_string(pack) + ": " + index.FileProblem(background));
    for (int level = 1; level <= perPack; ++level) {
      const std::string path = GetLevelPath(pack, level);
      reachable.insert(path);
      const pugi::xml_document* document = index.Document(path);
      if (!document) {
        faults.Add(path + ": " + (index.FileProblem(path).empty() ? "does not parse" : index.FileProblem(path)));
        continue;
      }
      // Anything the level parser writes to standard error while parsing means it dropped
      // something, so that output is captured here.
      testing::internal::CaptureStderr();
      const MahjongLevel tiles = ParseMahjongLevel(*document, path);
      const std::string dropped = testing::internal::GetCapturedStderr();
      // Tiles are removed in pairs, so an odd count, like none at all or any dropped tile, is a
      // fault.
      if (tiles.Objects.empty() || tiles.Objects.size() % 2 != 0 || !dropped.empty()) {
        faults.Add(path + ": " + std::to_string(tiles.Objects.size()) + " tiles that the game keeps" +
                   (dropped.empty() ? "" : ", some dropped"));
      }
    }
  }
  // Any xml file under xml/levels/ that no pack and level produced is reported, except the path
  // GetLevelPath gives for -1, -1.
  for (const std::string& file : index.Disk.Files) {
    if (StartsWith(file, "xml/levels/") && file != GetLevelPath(-1, -1) && LowerExtension(file) == "xml" &&
        reachable.count(file) == 0) {
      faults.Add(file + ": no pack and level of the selection reaches it");
    }
  }
  return faults;
}

}  // namespace zeptest::content
