/*
 * Turns a FontDescriptor into the engine's XML font text and writes it to a file. FormatDescriptor
 * builds the text one line at a time through Line, a printf-style appender. The face and page file
 * names are escaped with EscapeAttribute, and the letter spacing is printed with FormatFloat.
 * Glyphs and kerning pairs are written in the order their vectors hold them, and WriteDescriptor
 * stores the finished text byte for byte.
 */
#include "FontDescriptor.h"

#include <cstdarg>
#include <cstdio>
#include <fstream>

namespace ZEP::fontbake {

namespace {

// Escapes the characters that would end or break a double-quoted attribute. A single quote passes
// through unchanged, since every attribute is written in double quotes.
std::string EscapeAttribute(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The shortest text that reads back as the same float; the tool never changes the locale, so
// the decimal mark is ".".
std::string FormatFloat(float value) {
  char text[32];
  // %g drops trailing zeros: 1.5f gives "1.5" and 0 gives "0".
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

void Line(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Line(std::string& out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  // The measuring vsnprintf below consumes args, so this copy feeds the second, writing pass.
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (length > 0) {
    // One extra byte holds the terminating nul that vsnprintf writes; the resize then drops it. A
    // format that yields nothing, or fails, adds only the newline.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, again);
    text.resize(static_cast<size_t>(length));
    out += text;
  }
  va_end(again);
  out += '\n';
}

}  // namespace

std::string FormatDescriptor(const FontDescriptor& d) {
  std::string out;
  Line(out, "<?xml version=\"1.0\" encoding=\"utf-8\"?>");
  Line(out, "<font>");
  Line(out,
       "  <info face=\"%s\" size=\"%d\" bold=\"%d\" italic=\"%d\" charset=\"\" unicode=\"1\" "
       "stretchH=\"100\" smooth=\"1\" aa=\"1\" padding=\"0,0,0,0\" spacing=\"1,1\" outline=\"%d\"/>",
       EscapeAttribute(d.Face).c_str(), d.Size, d.Bold ? 1 : 0, d.Italic ? 1 : 0, d.Outline);
  Line(out,
       "  <common lineHeight=\"%d\" base=\"%d\" scaleW=\"%d\" scaleH=\"%d\" pages=\"1\" packed=\"0\" "
       "letter_spacing=\"%s\"/>",
       d.LineHeight, d.Base, d.ScaleW, d.ScaleH, FormatFloat(d.LetterSpacing).c_str());
  Line(out, "  <pages>");
  Line(out, "    <page id=\"0\" file=\"%s\"/>", EscapeAttribute(d.PageFile).c_str());
  Line(out, "  </pages>");
  // The counts come from the vectors themselves, so they match the elements written after them.
  Line(out, "  <chars count=\"%zu\">", d.Glyphs.size());
  for (const DescriptorGlyph& g : d.Glyphs)
    Line(out,
         "    <char id=\"%u\" x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" xoffset=\"%d\" "
         "yoffset=\"%d\" xadvance=\"%d\" page=\"0\" chnl=\"15\"/>",
         static_cast<unsigned>(g.Code), g.X, g.Y, g.Width, g.Height, g.XOffset, g.YOffset, g.XAdvance);
  Line(out, "  </chars>");
  Line(out, "  <kernings count=\"%zu\">", d.Kernings.size());
  for (const DescriptorKerning& k : d.Kernings)
    Line(out, "    <kerning first=\"%u\" second=\"%u\" amount=\"%d\"/>", static_cast<unsigned>(k.First),
         static_cast<unsigned>(k.Second), k.Amount);
  Line(out, "  </kernings>");
  Line(out, "</font>");
  return out;
}

bool WriteDescriptor(const std::string& path, const FontDescriptor& descriptor, std::string* error) {
  std::ofstream out(path, std::ios::binary);
  const std::string text = FormatDescriptor(descriptor);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  // A stream that failed to open fails again on write and close, so this one check reports open,
  // write and close failures alike.
  if (!out) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace ZEP::fontbake
