#pragma once
// Reads the baker's command line into bake options.
#include <string>

#include "FontBaker.h"

namespace ZEP::fontbake {

extern const char* const kUsage;

// False with a reason when an argument is unknown, lacks its value, is out of range or a required
// one is missing.
bool ParseBakeArguments(int argc, char** argv, BakeOptions& options, std::string* error);

}  // namespace ZEP::fontbake
