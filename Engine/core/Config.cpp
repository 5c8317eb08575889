#include "ZEP/Config.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <pugixml.hpp>

#include "ZEP/Application.h"
#include "ZEP/Flags.h"

namespace ZEP {

namespace {
// Leading white space and a sign, then decimal digits up to the first other character; no digits
// give 0. Values beyond the int range are clamped instead of overflowing.
int ParseInt(const char* text) {
  long value = std::strtol(text, nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// A decimal (or any strtod) number read in the "C" locale, whatever the process locale is.
float ParseFloat(const char* text) {
  static locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
  double value = cLocale ? strtod_l(text, nullptr, cLocale) : std::strtod(text, nullptr);
  // Out-of-range values become infinities rather than an undefined narrowing.
  if (std::isfinite(value) && std::fabs(value) > FLT_MAX) return value > 0 ? INFINITY : -INFINITY;
  return static_cast<float>(value);
}
}  // namespace

bool CConfig::LoadFromXML(const std::string& path) {
  Path = path;
  // The cache reports a missing or malformed file itself and hands out an empty document then.
  CXMLResource* resource = g_Application ? g_Application->Resources.GetXML(path) : nullptr;
  // A layout document may hold "elements" beside its own root, so it is looked up among all roots.
  // No resource or an empty document yields an empty node, which empties the store.
  ParseElements(resource ? resource->Document.child("elements") : pugi::xml_node());
  bool loaded = resource && resource->Loaded;
  LoadProblem = loaded ? std::string() : resource ? resource->LoadProblem : "is missing or cannot be read";
  if (resource) resource->Release();
  return loaded;
}

bool CConfig::ParseElements(const pugi::xml_node& elements) {
  Ints.clear();
  Floats.clear();
  Bools.clear();
  Strings.clear();
  for (pugi::xml_node element : elements.children("element")) {
    std::string id = element.attribute("id").value();
    std::string type = element.attribute("type").value();
    const char* value = element.attribute("value").value();
    if (type == "int") {
      Ints[id] = ParseInt(value);
    } else if (type == "float") {
      Floats[id] = ParseFloat(value);
    } else if (type == "bool") {
      Bools[id] = ParseConfigFlag(value);
    } else if (type == "string") {
      Strings[id] = value;
    }
  }
  return true;
}

void CConfig::GetInt(const std::string& key, int* value) const {
  auto it = Ints.find(key);
  if (it != Ints.end() && value) *value = it->second;
}

void CConfig::GetFloat(const std::string& key, float* value) const {
  auto it = Floats.find(key);
  if (it != Floats.end() && value) *value = it->second;
}

void CConfig::GetBool(const std::string& key, bool* value) const {
  auto it = Bools.find(key);
  if (it != Bools.end() && value) *value = it->second;
}

void CConfig::GetString(const std::string& key, std::string* value) const {
  auto it = Strings.find(key);
  if (it != Strings.end() && value) *value = it->second;
}

}  // namespace ZEP
