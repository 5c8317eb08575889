#pragma once
#include <string>

namespace ZEP::platform {

// Opens an http or https link with the desktop's default handler (xdg-open, no shell, not waited
// for). Anything else is refused; false when refused or when the handler could not be started.
bool OpenLink(const std::string& link);

}  // namespace ZEP::platform
