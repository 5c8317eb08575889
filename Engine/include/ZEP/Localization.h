#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ZEP/Color.h"

namespace pugi { class xml_node; }

namespace ZEP {

// Every text the player reads, by key, for the current locale. The string table holds all
// languages side by side, either as an XML spreadsheet or in the compact "QLS" form.
class CLocalization {
 public:
  // An edition's own texts: a string table in either form whose entries take the place of the
  // shared table's entries of the same keys, for the languages it lists. No file lies at this
  // path; an edition that has texts of its own maps it to its file in its resources map.
  static constexpr const char* kEditionStringsFile = "xml/edition_strings.xml";

  // Picks the locale (environment, then the configuration's "locale"; "en" when it is empty or
  // has no "localization/<locale>" folder) and reads the string table through the resource
  // cache, then the edition's own texts when the edition has them. False when the table could
  // not be read; the tables are then empty. A key of the edition's texts that the table lacks is
  // reported and left out.
  bool LoadFromXML(const std::string& path);
  // The key's text in the current locale, or "default_text". A text beginning with "#" names
  // another key, whose text replaces it for good on first use.
  std::wstring GetText(const std::string& key);
  // True only for exactly "jp" or "zh", where lines may break between any two characters.
  bool IsAsianLocale() const { return Locale == "jp" || Locale == "zh"; }
  const std::string& GetLocale() const { return Locale; }
  // The path with its first "%LOCALE%" replaced by the current locale.
  std::string ApplyLocale(const std::string& path) const;
  // The language codes of the table, in column order.
  std::vector<std::string> GetLanguages() const;

 private:
  // Reads a string table file into the (cleared) tables; false when it could not be read.
  bool ReadTable(const std::string& path);
  // The edition's texts over those of the same keys.
  void ReadEditionTexts();
  void ReadSpreadsheet(const pugi::xml_node& root);
  void ReadQLS(const pugi::xml_node& root);
  std::wstring LookUp(const std::string& key, std::set<std::string>& resolving);

  std::string Locale;
  std::wstring DefaultText = L"default_text";
  // Language code -> its texts in row order.
  std::map<std::string, std::vector<std::wstring>> Texts;
  // Key -> row number.
  std::map<std::string, int> Keys;
  // Column number -> language code.
  std::map<int, std::string> Languages;
};

// The plural rule of a locale: how many forms a counted word has in it, and which of them (from
// 0) a count takes. "ru" has three: one for 1, 21, 31, 101 ... (n % 10 == 1, n % 100 != 11), few
// for 2-4, 22-24 ... (n % 10 in 2..4, n % 100 not in 12..14) and many for the rest (0, 5-20,
// 111 ...). Every other locale, unknown ones included, takes the English rule: one for 1, other
// for everything else. A negative count takes the form of its magnitude.
int PluralFormCount(const std::string& locale);
int PluralFormIndex(const std::string& locale, int count);

// A displayed text with its "<color:AARRGGBB>" ... "</color>" tags taken out, and the colour of
// every character index (in the cleaned text) that a run covers.
struct ColoredText {
  std::wstring Text;
  std::map<int, Color> Colors;
};

// Takes the colour tags out of a text. A tag is "<color:", eight hexadecimal digits (alpha
// first) and one closing character; the run lasts until the next "</color>". A tag cut short or
// with no "</color>" after it is no tag: it and the rest of the text stay as they are. The
// digits are read by ParseHexColorW (ZEP/Color.h).
ColoredText ExtractColorRuns(const std::wstring& text);

// One flag per character: true for each "^" mark and for everything between a mark and the
// next one (an unpaired mark hides the rest of the text).
std::vector<bool> FindHiddenCharacters(const std::wstring& text);

}  // namespace ZEP
