#include "platform/Shell.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "ZEP/Diagnostics.h"

extern char** environ;

namespace ZEP::platform {

namespace {
bool StartsWithIgnoringCase(const std::string& text, const char* prefix) {
  for (size_t i = 0; prefix[i] != '\0'; ++i) {
    if (i >= text.size()) return false;
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

bool HasControlCharacter(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

// The link as it may be shown on the console: control characters become "?".
std::string Printable(const std::string& text) {
  std::string shown = text;
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return shown;
}
}  // namespace

bool OpenLink(const std::string& link) {
  bool web = StartsWithIgnoringCase(link, "http://") || StartsWithIgnoringCase(link, "https://");
  if (!web || HasControlCharacter(link)) {
    PrintNotice("Not opening the link \"%s\": only http and https links are opened", Printable(link).c_str());
    return false;
  }

  // The handler starts with default signal handling and no blocked signals, whatever this
  // process has set up.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGCHLD);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  // The link is one argument of its own: no shell ever sees it.
  std::string program = "xdg-open";
  char* arguments[] = {program.data(), const_cast<char*>(link.c_str()), nullptr};
  pid_t child = -1;
  int error = posix_spawnp(&child, "xdg-open", nullptr, &attributes, arguments, environ);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) return false;  // no handler installed: nothing to open it with

  // Not waited for; a detached thread reaps the handler whenever it ends.
  std::thread([child] {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace ZEP::platform
