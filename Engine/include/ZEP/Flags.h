#pragma once
#include <string>

namespace ZEP {

// Configuration flags are true only for the exact text "true".
bool ParseConfigFlag(const std::string& text);

// Widget, sound, video and profile flags are true when the first character is 1, T, t, Y or y.
bool ParseFlag(const char* text);
inline bool ParseFlag(const std::string& text) { return ParseFlag(text.c_str()); }

}  // namespace ZEP
