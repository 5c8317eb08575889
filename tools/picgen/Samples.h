#pragma once
// The built-in sample pictures of zep-picgen: small, finished examples of the library's features
// in the game's style, meant to be read as recipes for the real art.
#include <string>
#include <vector>

#include "picgen.h"

namespace ZEP::picgen {

struct Sample {
  const char* Name;
  int Width;
  int Height;
  const char* Extension;  // the usual file type of the picture: ".png", or ".jpg" for opaque ones
  const char* Summary;
  bool (*Draw)(Canvas& canvas);  // false when a font it needs is missing
};

const std::vector<Sample>& Samples();
// The sample of that name, or null.
const Sample* FindSample(const std::string& name);

}  // namespace ZEP::picgen
