// The generated reference of the Lua interface: written from what the registrations bound, so
// that it always says what scripts really find.
#include "ZEP/script/binder/Manager.h"

#include <string>
#include <vector>

namespace ZEP::binder {

namespace {
// Pieces of a list separated by ", ".
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(", ", start);
    if (end == std::string::npos) end = text.size();
    pieces.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return pieces;
}

// "(number, Vector) -> boolean" with the argument names put after their types.
std::string Text(const Described& entry, const Manager& manager) {
  std::string text = entry.Describe != nullptr ? entry.Describe(manager) : entry.Text;
  size_t close = text.find(')');
  if (entry.Parameters.empty() || text.empty() || text[0] != '(' || close == std::string::npos) return text;
  std::vector<std::string> types = SplitList(text.substr(1, close - 1));
  std::vector<std::string> names = SplitList(entry.Parameters);
  std::string named = "(";
  for (size_t i = 0; i < types.size(); ++i) {
    if (i > 0) named += ", ";
    named += types[i];
    if (i < names.size()) named += " " + names[i];
  }
  return named + text.substr(close);
}
}  // namespace

void Manager::NoteGlobal(const std::string& name, const std::string& value) {
  for (auto& global : Globals) {
    if (global.first == name) {
      global.second = value;
      return;
    }
  }
  Globals.emplace_back(name, value);
}

std::string Manager::Describe() const {
  std::string out;
  out += "# The Lua interface\n\n";
  out += "Generated from the engine's class registrations (Engine/script); do not edit by hand.\n";
  out += "Written again by `ZEP_WRITE_LUA_REFERENCE=1 build/tests/test_script` (the script tests\n";
  out += "fail while it differs from the registrations).\n\n";
  out += "Every class is the table `SLB.<name>`: call it to construct (`SLB.Vector(3, 4)`), call\n";
  out += "methods on objects with a colon (`w:SetTag(5)`). Widgets and actions belong to the engine;\n";
  out += "a handle to a widget or action the engine has deleted raises an error when used. Wrong\n";
  out += "argument counts or types raise Lua errors. An object result is nil when there is none\n";
  out += "(`GetChildByTag` without a match, a cast of a widget of another class).\n\n";
  out += "## Globals\n\n| global | value |\n|---|---|\n";
  for (const auto& [name, value] : Globals) out += "| `" + name + "` | " + value + " |\n";
  out += "\n## Classes\n";
  for (const auto& cls : Classes) {
    out += "\n### " + cls->Name + "\n\n";
    out += "- constructor: ";
    out += cls->HasConstructor ? "`SLB." + cls->Name + Text(cls->ConstructorDoc, *this) + "`" : "none";
    out += "\n- base: " + (cls->Base != nullptr ? cls->Base->Name : std::string("none")) + "\n";
    out += std::string("- values: ") + (cls->Destroy != nullptr ? "copies owned by the script" : "engine objects") +
           "\n";
    for (const Described& property : cls->PropertyDocs) {
      out += "- property `" + property.Name + "`: " + Text(property, *this) + "\n";
    }
    if (!cls->MethodDocs.empty()) {
      out += "\n| method | arguments -> result |\n|---|---|\n";
      for (const Described& method : cls->MethodDocs) {
        out += "| `" + method.Name + "` | `" + Text(method, *this) + "` |\n";
      }
    }
  }
  return out;
}

}  // namespace ZEP::binder
