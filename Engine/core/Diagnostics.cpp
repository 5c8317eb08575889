/*
 * Formats printf-style messages and writes them, each ending in a newline, to the console in an
 * error, default or success colour; error messages also get an "ERROR: " prefix. Format measures
 * the text first and then fills a string of exactly that length.
 */
#include "ZEP/Diagnostics.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/Console.h"

namespace ZEP {

namespace {
std::string Format(const char* format, va_list args) {
  va_list copy;
  // The measuring call consumes a va_list, so it runs on a copy and the original stays usable for
  // the second pass.
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  // A length of zero or an encoding error both yield an empty string.
  if (length <= 0) return std::string();
  std::string text(static_cast<size_t>(length), '\0');
  // The buffer size counts the terminator, which lands in the std::string's own terminating slot.
  std::vsnprintf(text.data(), text.size() + 1, format, args);
  return text;
}
}  // namespace

void PrintError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = "ERROR: " + Format(format, args) + "\n";
  va_end(args);
  platform::WriteConsole(platform::ConsoleColor::Error, text);
}

void PrintNotice(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = Format(format, args) + "\n";
  va_end(args);
  platform::WriteConsole(platform::ConsoleColor::Default, text);
}

void PrintSuccess(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = Format(format, args) + "\n";
  va_end(args);
  platform::WriteConsole(platform::ConsoleColor::Success, text);
}

}  // namespace ZEP
