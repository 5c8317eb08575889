/*
 * Turns text into booleans: a configuration flag is true only for exactly "true", while ParseFlag
 * looks at the first character alone.
 */
#include "ZEP/Flags.h"

namespace ZEP {

bool ParseConfigFlag(const std::string& text) { return text == "true"; }

bool ParseFlag(const char* text) {
  if (text == nullptr) return false;
  switch (text[0]) {
    case '1': case 'T': case 't': case 'Y': case 'y': return true;
    default: return false;
  }
}

}  // namespace ZEP
