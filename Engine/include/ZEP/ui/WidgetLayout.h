#pragma once
// Value rules of layout attributes, shared by CBaseWidget::ReadXml (WidgetLayout.cpp) and the
// ReadXmlAttributes of every widget class, so that all of them read numbers alike.
//
// Layout files: the document element is the node of the widget that loads the file (its element
// name is free); each child element named exactly "object" is a child widget whose class its
// "type" attribute names (WidgetFactory.h). A "template" attribute reads another layout file
// into the same widget first; the node's own attributes then apply over it.
#include <cstddef>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace ZEP::veldra::ui {

// A float read in the "C" locale whatever the process locale is; 0 for a text that does not
// start with a number (the empty text included).
float ParseLayoutFloat(const char* text);
// Leading white space skipped, an optional sign, then hexadecimal digits after "0x" or "0X" or
// decimal digits otherwise; 0 when no digit follows. Decimal values beyond the int range are
// clamped to it; hexadecimal ones keep their low 32 bits as a bit pattern ("0xFFFFFFFF" is -1).
int ParseLayoutInt(const char* text);
// A float truncated toward zero to an int; values beyond the int range are clamped to it, and
// one that is not a number gives 0 (a plain conversion of those is undefined).
int TruncateToInt(float value);

// The attribute's value by the rules above, or the fallback when the node has no such attribute.
// A present but empty attribute counts as present (it reads as 0, or false).
float ReadLayoutFloat(pugi::xml_node node, const char* name, float fallback);
int ReadLayoutInt(pugi::xml_node node, const char* name, int fallback);
// True when the value's first character is 1, t, T, y or Y.
bool ReadLayoutFlag(pugi::xml_node node, const char* name, bool fallback);

// Template chains deeper than this are cut off with an error: a chain that names the same file
// under two spellings would otherwise never end.
constexpr std::size_t kMaxLayoutNesting = 32;

// The layout files being read on the calling thread, outermost first (each thread reads its own).
const std::vector<std::string>& GetLayoutsBeingRead();

}  // namespace ZEP::veldra::ui
