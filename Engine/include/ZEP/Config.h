#pragma once
#include <map>
#include <string>

namespace pugi { class xml_node; }

namespace ZEP {

// Typed key/value store: <elements><element id=".." type="int|float|bool|string" value=".."/></elements>.
// Getters write through the pointer only when the key exists in that type's map, so callers
// keep their defaults.
class CConfig {
 public:
  // Replaces the whole store with the file's content; false when the file could not be read.
  bool LoadFromXML(const std::string& path);
  // Why the last load failed, to follow the file's name ("is missing or cannot be read", "does not
  // parse: ... at byte N"); empty after a load that succeeded.
  const std::string& GetLoadProblem() const { return LoadProblem; }
  bool ParseElements(const pugi::xml_node& elements);

  void GetInt(const std::string& key, int* value) const;
  void GetFloat(const std::string& key, float* value) const;
  void GetBool(const std::string& key, bool* value) const;
  void GetString(const std::string& key, std::string* value) const;

 private:
  std::map<std::string, int> Ints;
  std::map<std::string, float> Floats;
  std::map<std::string, bool> Bools;
  std::map<std::string, std::string> Strings;
  std::string Path;
  std::string LoadProblem;
};

}  // namespace ZEP
