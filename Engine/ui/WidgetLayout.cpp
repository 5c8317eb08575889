#include "ZEP/ui/WidgetLayout.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include "ZEP/Application.h"
#include "ZEP/Color.h"
#include "ZEP/Diagnostics.h"
#include "ZEP/Flags.h"
#include "ZEP/HotSpot.h"
#include "ZEP/ResourceManager.h"
#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/WidgetFactory.h"

namespace ZEP::veldra::ui {

namespace {

// Per thread, so that layouts read on two threads at once keep their own stacks.
std::vector<std::string>& LayoutStack() {
  thread_local std::vector<std::string> stack;
  return stack;
}

// Keeps a path on the stack for the time its file is read.
class LayoutStackEntry {
 public:
  explicit LayoutStackEntry(const std::string& path) { LayoutStack().push_back(path); }
  ~LayoutStackEntry() { LayoutStack().pop_back(); }
  LayoutStackEntry(const LayoutStackEntry&) = delete;
  LayoutStackEntry& operator=(const LayoutStackEntry&) = delete;
};

// "a.xml -> b.xml -> a.xml" for the message of a cycle.
std::string DescribeChain(const std::string& next) {
  std::string chain;
  for (const std::string& path : LayoutStack()) chain += path + " -> ";
  return chain + next;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The blend modes a layout can name; any other name keeps the widget's mode.
bool BlendModeByName(const char* name, int& mode) {
  if (std::strcmp(name, "add") == 0) mode = BlendMode_Add;
  else if (std::strcmp(name, "mod") == 0) mode = BlendMode_Mod;
  else if (std::strcmp(name, "screen") == 0) mode = BlendMode_Screen;
  else return false;
  return true;
}

}  // namespace

float ParseLayoutFloat(const char* text) {
  if (text == nullptr) return 0.0f;
  // strtod follows LC_NUMERIC; a private "C" locale keeps "0.5" a half under any process locale.
  static locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
  double value = cLocale ? strtod_l(text, nullptr, cLocale) : std::strtod(text, nullptr);
  return static_cast<float>(value);
}

int ParseLayoutInt(const char* text) {
  if (text == nullptr) return 0;
  const char* c = text;
  while (*c != '\0' && std::isspace(static_cast<unsigned char>(*c))) ++c;
  bool negative = false;
  if (*c == '-' || *c == '+') {
    negative = *c == '-';
    ++c;
  }
  if (c[0] == '0' && (c[1] == 'x' || c[1] == 'X') && HexDigit(c[2]) >= 0) {
    uint32_t bits = 0;
    for (c += 2; HexDigit(*c) >= 0; ++c) bits = (bits << 4) | static_cast<uint32_t>(HexDigit(*c));
    if (negative) bits = 0u - bits;
    return static_cast<int32_t>(bits);
  }
  // Accumulated past the int range only as far as needed to know that it is out of range.
  int64_t value = 0;
  for (; *c >= '0' && *c <= '9'; ++c) {
    if (value <= static_cast<int64_t>(INT_MAX) + 1) value = value * 10 + (*c - '0');
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

int TruncateToInt(float value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0f) return INT_MAX;
  if (value <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(value);
}

float ReadLayoutFloat(pugi::xml_node node, const char* name, float fallback) {
  pugi::xml_attribute attribute = node.attribute(name);
  return attribute ? ParseLayoutFloat(attribute.value()) : fallback;
}

int ReadLayoutInt(pugi::xml_node node, const char* name, int fallback) {
  pugi::xml_attribute attribute = node.attribute(name);
  return attribute ? ParseLayoutInt(attribute.value()) : fallback;
}

bool ReadLayoutFlag(pugi::xml_node node, const char* name, bool fallback) {
  pugi::xml_attribute attribute = node.attribute(name);
  return attribute ? ParseFlag(attribute.value()) : fallback;
}

const std::vector<std::string>& GetLayoutsBeingRead() { return LayoutStack(); }

void CBaseWidget::LoadFromXmlFile(const std::string& path) {
  const std::vector<std::string>& reading = LayoutStack();
  // A file that is read again inside its own reading (its template, or a template of its
  // template, names it) would recurse until the stack overflows.
  if (std::find(reading.begin(), reading.end(), path) != reading.end()) {
    PrintError("Layout template cycle, \"%s\" is skipped: %s", path.c_str(), DescribeChain(path).c_str());
    return;
  }
  if (reading.size() >= kMaxLayoutNesting) {
    PrintError("Layout templates nested deeper than %zu, \"%s\" is skipped: %s", kMaxLayoutNesting,
               path.c_str(), DescribeChain(path).c_str());
    return;
  }
  if (g_Application == nullptr) return;
  CXMLResource* xml = g_Application->Resources.GetXML(path);
  if (xml == nullptr) return;
  {
    LayoutStackEntry entry(path);
    // The document element, so that a declaration or a comment never becomes the widget node.
    pugi::xml_node root = xml->Document.document_element();
    if (root) ReadXml(root);
  }
  xml->Release();
}

void CBaseWidget::ReadXml(pugi::xml_node node) {
  if (!node) return;

  // Many properties change below; anchoring and the quad wait for the unlock.
  SetLayoutLocked(true);
  SetTransformLocked(true);

  // The template's node is read into this widget first; it unlocks the widget at its own
  // unlock step, so this node's attributes then apply unlocked.
  if (pugi::xml_attribute base = node.attribute("template")) LoadFromXmlFile(base.value());

  if (pugi::xml_attribute name = node.attribute("name")) SetName(name.value());
  if (pugi::xml_attribute tag = node.attribute("tag")) SetTag(ParseLayoutInt(tag.value()));
  if (pugi::xml_attribute color = node.attribute("color")) {
    Color parsed;
    parsed.FromString(color.value());
    SetColor(parsed, true);
  }
  if (pugi::xml_attribute blend = node.attribute("blend")) {
    int mode = GetBlendMode();
    if (BlendModeByName(blend.value(), mode)) SetBlendMode(mode);
    OnBlendChanged();
  }
  if (pugi::xml_attribute hide = node.attribute("hide")) SetVisible(!ParseFlag(hide.value()));

  // Placement is always applied, with its defaults when absent: a node over a template
  // repeats what it wants to keep of the template's placement.
  SetPositionF(ReadLayoutFloat(node, "x", 0.0f), ReadLayoutFloat(node, "y", 0.0f),
               ReadLayoutFloat(node, "z", 0.0f));
  SetSizeF(ReadLayoutFloat(node, "width", 0.0f), ReadLayoutFloat(node, "height", 0.0f), 0.0f);
  if (pugi::xml_attribute scale = node.attribute("scale")) {
    const float s = ParseLayoutFloat(scale.value());
    SetScaleF(s, s, s);
  } else {
    SetScaleF(ReadLayoutFloat(node, "sx", 1.0f), ReadLayoutFloat(node, "sy", 1.0f),
              ReadLayoutFloat(node, "sz", 1.0f));
  }
  SetRotation(ReadLayoutFloat(node, "angle", 0.0f));
  SetLayer(ReadLayoutInt(node, "layer", 0));
  if (pugi::xml_attribute scale9 = node.attribute("scale9")) SetScale9(ParseFlag(scale9.value()));
  SetHotSpot(GetHotSpotByName(node.attribute("hot_spot").value()), Vector());
  SetAnchor(GetHotSpotByName(node.attribute("anchor").value()));

  SetLayoutLocked(false);
  SetTransformLocked(false);
  UpdateAnchor();

  ReadXmlAttributes(node);
  if (pugi::xml_attribute disable = node.attribute("disable")) SetDisabled(ParseFlag(disable.value()));
  if (pugi::xml_attribute touch = node.attribute("touch")) SetCatchTouch(ParseFlag(touch.value()));
  if (pugi::xml_attribute updatable = node.attribute("updatable")) SetUpdatable(ParseFlag(updatable.value()));
  if (pugi::xml_attribute cascade = node.attribute("cascade_opacity")) {
    SetCascadeOpacity(ParseFlag(cascade.value()));
  }
  SetDebug(ParseFlag(node.attribute("debug").value()));

  CWidgetTypeFactory& factory = CWidgetTypeFactory::Get();
  for (pugi::xml_node object = node.child("object"); object; object = object.next_sibling("object")) {
    const char* type = object.attribute("type").value();
    CBaseWidget* child = factory.Create(type);
    if (child == nullptr) {
      // The object and everything below it are left out; the rest of the layout still loads.
      const std::vector<std::string>& reading = LayoutStack();
      PrintError("Unknown widget type \"%s\" in layout \"%s\", the object is skipped", type,
                 reading.empty() ? "" : reading.back().c_str());
      continue;
    }
    // Read before it is added: the child anchors against this widget when AddChild runs.
    child->ReadXml(object);
    AddChild(child);
  }

  UpdateAnchor();
  OnXmlLoaded();
  if (GetChildrenSortMode() == 1) SortChildrenByLayer();
  UpdateAnchor();
}

}  // namespace ZEP::veldra::ui
