/*
 * Writes text to standard error under one mutex, so that concurrent writers do not interleave, and
 * wraps it in an ANSI colour code and a reset when standard error is a terminal.
 */
#include "platform/Console.h"

#include <cstdio>
#include <mutex>
#include <unistd.h>

namespace ZEP::platform {

namespace {
std::mutex g_ConsoleLock;

const char* AnsiFor(ConsoleColor color) {
  switch (color) {
    case ConsoleColor::Success: return "\033[92m";
    case ConsoleColor::Error: return "\033[91m";
    case ConsoleColor::Default: break;
  }
  return "";
}
}  // namespace

void WriteConsole(ConsoleColor color, const std::string& text) {
  // Checked once, on the first call, so a later redirect of standard error is not seen.
  static const bool terminal = isatty(fileno(stderr)) != 0;
  std::lock_guard<std::mutex> lock(g_ConsoleLock);
  if (terminal && color != ConsoleColor::Default) {
    std::fputs(AnsiFor(color), stderr);
    std::fputs(text.c_str(), stderr);
    std::fputs("\033[0m", stderr);
  } else {
    std::fputs(text.c_str(), stderr);
  }
  std::fflush(stderr);
}

}  // namespace ZEP::platform
