#pragma once
// The short sounds of the interface and the board, rendered as mono clips.
#include <string>

#include "AudioBuffer.h"

namespace ZEP::soundgen {

// Renders the interface sound of the name; false for a name that is not one of them.
bool RenderInterfaceSound(const std::string& name, CAudioBuffer& out);

}  // namespace ZEP::soundgen
