#pragma once
#include <string>

namespace ZEP::platform {

// The three console colours the engine uses (the numbers are the classic console attributes).
enum class ConsoleColor { Success = 10, Error = 12, Default = 15 };

// Writes text to standard error, coloured with ANSI sequences only when standard error is a terminal.
void WriteConsole(ConsoleColor color, const std::string& text);

}  // namespace ZEP::platform
